#include "typesize.h"

#include <algorithm>
#include <cmath>

#include "papers.h"

namespace tovak::print {

namespace {

// The most columns, or lines, that fit at the easy size.
int columnsAtEasySize(const PageFrame& frame) {
    return static_cast<int>(
        std::floor(printableWidthPt(frame) / (smallestEasySizePt * cellWidthEm) + 1e-9));
}

int linesAtEasySize(const PageFrame& frame) {
    return static_cast<int>(
        std::floor(printableHeightPt(frame) / (smallestEasySizePt * linePitchEm) + 1e-9));
}

}  // namespace

TypeSize steadyTypeSize(const PageFrame& frame, int columns, int lines, int widestLine,
                        int longestPage) {
    TypeSize size;
    size.columns = std::max(columns, widestLine);
    size.lines = std::max(lines, longestPage);
    size.sizePt = largestFittingSize(frame, size.columns, size.lines);
    return size;
}

std::string smallTypeRemedy(const TypeSize& size, double bindingMm, double marginMm, bool alternate,
                            const PaperSize& paper) {
    // The converter's options that make the page fit at the easy size, when
    // it can write such a page.
    const PageFrame frame = pageFrame(paper, bindingMm, marginMm, alternate);
    const int columns = columnsAtEasySize(frame);
    // The page breaks' two lines come on top of /L.
    const int lines = linesAtEasySize(frame) - pageBreakLines;
    const bool narrower = columns < size.columns;
    const bool shorter = lines + pageBreakLines < size.lines;
    std::string remedy;
    if ((!narrower || columns >= narrowestConverterLine) &&
        (!shorter || lines >= shortestConverterPage)) {
        remedy = "convert with tovak";
        if (narrower) remedy += " /H" + std::to_string(columns);
        if (shorter) remedy += " /L" + std::to_string(lines);
    }
    // The smallest named size on which these pages print at the easy size.
    const std::string_view larger = smallestLargerPaper(paper, [&](const PaperSize& named) {
        const PageFrame candidate = pageFrame(named, bindingMm, marginMm, alternate);
        return largestFittingSize(candidate, size.columns, size.lines) >= smallestEasySizePt;
    });
    if (!larger.empty()) {
        if (!remedy.empty()) remedy += " or ";
        remedy += "print on larger paper (--paper " + std::string(larger) + ")";
    }
    return remedy;
}

std::string unlikeARefillFile(int pages, int longestPage, int ruleLines, int pageLines) {
    if (pages == 1 && longestPage > pageLines)
        return "it has no page breaks and " + std::to_string(longestPage) +
               " lines, more than a page of " + std::to_string(pageLines);
    if (ruleLines == 0) return "it has no rule lines between days";
    return {};
}

}  // namespace tovak::print
