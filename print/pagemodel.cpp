#include "pagemodel.h"

#include <algorithm>

namespace tovak::print {

namespace {

// The rules between days, as fractions of the font size: a hairline for '-'
// and two of them a little apart for '=' (after a Sunday); never thinner
// than a printer draws evenly at small sizes.
constexpr double ruleWidthEm = 0.04;
constexpr double thinnestRulePt = 0.25;
constexpr double doubleRuleGapEm = 0.2;

// The page check: a black outline on the trim and the cells in light grey.
constexpr double outlineWidthPt = 0.3;
constexpr double cellLineWidthPt = 0.15;
constexpr double cellGrey = 0.7;

// Crop marks beside the cut lines of a sheet, clear of the pages.
constexpr double cropMarkGapMm = 1;
constexpr double cropMarkLengthMm = 5;
constexpr double cropMarkWidthPt = 0.25;

// A rule line across the line's columns, centred in its line box: one
// stroke for '-', two for '='.
void addRule(const RefillLine& line, const CellGrid& grid, Point origin, double top, std::vector<Stroke>& rules) {
    const double width = std::max(ruleWidthEm * grid.fontSizePt, thinnestRulePt);
    const double middle = top + grid.linePitchPt / 2;
    const double right = origin.x + line.columns * grid.cellWidthPt;
    const double gap = doubleRuleGapEm * grid.fontSizePt;
    if (line.kind == LineKind::doubleRule) {
        rules.push_back({{origin.x, middle - gap / 2}, {right, middle - gap / 2}, width});
        rules.push_back({{origin.x, middle + gap / 2}, {right, middle + gap / 2}, width});
    } else {
        rules.push_back({{origin.x, middle}, {right, middle}, width});
    }
}

// The outline on the trim (drawn inside it) and a line on every cell edge
// of the text block, over the free rows too.
std::vector<Stroke> pageCheck(const PageFrame& frame, const CellGrid& grid, Point origin) {
    std::vector<Stroke> check;
    const double right = origin.x + grid.columns * grid.cellWidthPt;
    const double bottom = origin.y + grid.lines * grid.linePitchPt;
    for (int column = 0; column <= grid.columns; ++column) {
        const double x = origin.x + column * grid.cellWidthPt;
        check.push_back({{x, origin.y}, {x, bottom}, cellLineWidthPt, cellGrey});
    }
    for (int line = 0; line <= grid.lines; ++line) {
        const double y = origin.y + line * grid.linePitchPt;
        check.push_back({{origin.x, y}, {right, y}, cellLineWidthPt, cellGrey});
    }
    const double in = outlineWidthPt / 2;
    const Point corners[] = {{in, in}, {frame.widthPt - in, in}, {frame.widthPt - in, frame.heightPt - in},
                             {in, frame.heightPt - in}};
    for (std::size_t i = 0; i < 4; ++i) check.push_back({corners[i], corners[(i + 1) % 4], outlineWidthPt});
    return check;
}

// Marks along the grid's cut lines, outside the block of pages.
std::vector<Stroke> cropMarks(const SheetPlan& plan) {
    const double left = toPoints(plan.leftMm);
    const double top = toPoints(plan.topMm);
    const double width = toPoints(plan.slotWidthMm());
    const double height = toPoints(plan.slotHeightMm());
    const double right = left + plan.across * width;
    const double bottom = top + plan.down * height;
    const double gap = toPoints(cropMarkGapMm);
    const double length = toPoints(cropMarkLengthMm);
    std::vector<Stroke> marks;
    for (int i = 0; i <= plan.across; ++i) {
        const double x = left + i * width;
        marks.push_back({{x, top - gap}, {x, top - gap - length}, cropMarkWidthPt});
        marks.push_back({{x, bottom + gap}, {x, bottom + gap + length}, cropMarkWidthPt});
    }
    for (int i = 0; i <= plan.down; ++i) {
        const double y = top + i * height;
        marks.push_back({{left - gap, y}, {left - gap - length, y}, cropMarkWidthPt});
        marks.push_back({{right + gap, y}, {right + gap + length, y}, cropMarkWidthPt});
    }
    return marks;
}

// A page standing in its slot with its top left corner at (x, y), turned
// as the imposition says.
PageTransform slotTransform(const PlacedPage& placed, const PageFrame& frame) {
    const double x = toPoints(placed.xMm);
    const double y = toPoints(placed.yMm);
    if (placed.quarterTurns == 1) return {0, -1, 1, 0, x, y + frame.widthPt};   // its top to the left
    if (placed.quarterTurns == -1) return {0, 1, -1, 0, x + frame.heightPt, y};  // its top to the right
    return {1, 0, 0, 1, x, y};
}

}  // namespace

std::vector<PrintedSide> printedSides(const PrintModel& model) {
    std::vector<PrintedSide> sides;
    const int pages = static_cast<int>(model.document.pages.size());
    if (!model.sheet) {
        for (int page = 0; page < pages; ++page)
            sides.push_back({model.frame.widthPt, model.frame.heightPt, {{page, {}}}, {}});
        return sides;
    }
    const SheetPlan& plan = *model.sheet;
    for (const SheetSide& side : imposePages(plan, pages, model.frame.alternate)) {
        PrintedSide printed{toPoints(plan.sheet.widthMm), toPoints(plan.sheet.heightMm), {}, {}};
        if (!side.back) printed.marks = cropMarks(plan);
        for (const PlacedPage& placed : side.pages)
            printed.pages.push_back({placed.page, slotTransform(placed, model.frame)});
        sides.push_back(std::move(printed));
    }
    return sides;
}

RefillDrawing drawingOf(const PrintModel& model, int page) {
    const int number = page + 1;
    RefillDrawing drawing;
    drawing.origin = textOrigin(model.frame, model.grid, number);
    drawing.bindingOnRight = bindingOnRight(model.frame, number);
    if (model.check) drawing.check = pageCheck(model.frame, model.grid, drawing.origin);
    const RefillPage& refill = model.document.pages[static_cast<std::size_t>(page)];
    for (std::size_t row = 0; row < refill.lines.size(); ++row) {
        const RefillLine& line = refill.lines[row];
        const double top = drawing.origin.y + static_cast<double>(row) * model.grid.linePitchPt;
        if (model.rules == RuleStyle::drawn && line.kind != LineKind::text) {
            addRule(line, model.grid, drawing.origin, top, drawing.rules);
        } else if (!line.chars.empty()) {
            drawing.text.push_back({&line, top});
        }
    }
    return drawing;
}

}  // namespace tovak::print
