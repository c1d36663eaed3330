#include "layout.h"

#include <algorithm>
#include <cmath>

namespace tovak::print {

PageFrame pageFrame(const PaperSize& paper, double bindingMm, double marginMm, bool alternate) {
    return {toPoints(paper.widthMm), toPoints(paper.heightMm), toPoints(bindingMm),
            toPoints(marginMm), alternate};
}

double printableWidthPt(const PageFrame& frame) {
    return frame.widthPt - frame.bindingPt - frame.marginPt;
}
double printableHeightPt(const PageFrame& frame) { return frame.heightPt - 2 * frame.marginPt; }

double largestFittingSize(const PageFrame& frame, int columns, int lines) {
    const double byWidth = printableWidthPt(frame) / (std::max(columns, 1) * cellWidthEm);
    const double byHeight = printableHeightPt(frame) / (std::max(lines, 1) * linePitchEm);
    const double steps = std::floor(std::min(byWidth, byHeight) / fontSizeStepPt + 1e-9);
    return steps > 0 ? steps * fontSizeStepPt : 0;
}

CellGrid cellGrid(double fontSizePt, int columns, int lines) {
    return {fontSizePt, fontSizePt * cellWidthEm, fontSizePt * linePitchEm, columns, lines};
}

int columnsThatFit(const PageFrame& frame, const CellGrid& grid) {
    return static_cast<int>(std::floor(printableWidthPt(frame) / grid.cellWidthPt + 1e-9));
}

int linesThatFit(const PageFrame& frame, const CellGrid& grid) {
    return static_cast<int>(std::floor(printableHeightPt(frame) / grid.linePitchPt + 1e-9));
}

bool bindingOnRight(const PageFrame& frame, int number) {
    return frame.alternate && number % 2 == 0;
}

Point textOrigin(const PageFrame& frame, const CellGrid& grid, int number) {
    const double blockWidth = grid.columns * grid.cellWidthPt;
    const double x = bindingOnRight(frame, number) ? frame.widthPt - frame.bindingPt - blockWidth
                                                   : frame.bindingPt;
    return {x, frame.marginPt};
}

}  // namespace tovak::print
