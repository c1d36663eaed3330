#include "pagemodel.h"

#include <algorithm>

#include "cropmarks.h"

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

constexpr double cropMarkWidthPt = 0.25;

// Writing lines: light enough to write over, dark enough to see.
constexpr double writingLineWidthPt = 0.3;
constexpr double writingLineGrey = 0.65;

// The hole marks: a cross within the hole, punched away with it.
constexpr double holeMarkArmMm = 1.5;
constexpr double holeMarkWidthPt = 0.3;
constexpr double holeMarkGrey = 0.4;

// Lengths within this of each other are taken as one.
constexpr double samePt = 1e-6;

// A rule line across the line's columns, centred in its line box: one
// stroke for '-', two for '='.
void addRule(const RefillLine& line, const CellGrid& grid, Point origin, double top,
             std::vector<Stroke>& rules) {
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
    const Point corners[] = {{in, in},
                             {frame.widthPt - in, in},
                             {frame.widthPt - in, frame.heightPt - in},
                             {in, frame.heightPt - in}};
    for (std::size_t i = 0; i < 4; ++i)
        check.push_back({corners[i], corners[(i + 1) % 4], outlineWidthPt});
    return check;
}

// Ruled lines at the line pitch across the text block, each at the foot of
// a line box, from the box below the free-memo heading down to the bottom
// margin.
void addWritingLines(const PrintModel& model, Point origin, std::size_t headingRow,
                     std::vector<Stroke>& lines) {
    const double right = origin.x + model.grid.columns * model.grid.cellWidthPt;
    const double bottom = model.frame.heightPt - model.frame.marginPt;
    for (std::size_t row = headingRow + 2;; ++row) {
        const double y = origin.y + static_cast<double>(row) * model.grid.linePitchPt;
        if (y > bottom + samePt) break;
        lines.push_back(writingLine(origin.x, right, y));
    }
}

// A cross at each hole's centre, on the binding edge of the page.
std::vector<Stroke> holeMarks(const PunchLayout& layout, const PageFrame& frame,
                              bool bindingOnRight) {
    const double inset = toPoints(holeInsetMm);
    const double x = bindingOnRight ? frame.widthPt - inset : inset;
    const double arm = toPoints(holeMarkArmMm);
    std::vector<Stroke> marks;
    for (const double centreMm : holeCentresMm(layout)) {
        const double y = toPoints(centreMm);
        marks.push_back({{x - arm, y}, {x + arm, y}, holeMarkWidthPt, holeMarkGrey});
        marks.push_back({{x, y - arm}, {x, y + arm}, holeMarkWidthPt, holeMarkGrey});
    }
    return marks;
}

// The crop marks as strokes.
std::vector<Stroke> cropMarkStrokes(const SheetPlan& plan) {
    const std::vector<CropMark> marks = cropMarks(plan);
    std::vector<Stroke> strokes(marks.size());
    std::transform(marks.begin(), marks.end(), strokes.begin(), [](const CropMark& mark) {
        return Stroke{{toPoints(mark.x1Mm), toPoints(mark.y1Mm)},
                      {toPoints(mark.x2Mm), toPoints(mark.y2Mm)},
                      cropMarkWidthPt};
    });
    return strokes;
}

// A page standing in its slot with its top left corner at (x, y), turned
// as the imposition says.
PageTransform slotTransform(const PlacedPage& placed, const PageFrame& frame) {
    const double x = toPoints(placed.xMm);
    const double y = toPoints(placed.yMm);
    if (placed.quarterTurns == 1)
        return {0, -1, 1, 0, x, y + frame.widthPt};  // its top to the left
    if (placed.quarterTurns == -1)
        return {0, 1, -1, 0, x + frame.heightPt, y};  // its top to the right
    return {1, 0, 0, 1, x, y};
}

}  // namespace

std::vector<PrintedSide> printedSides(const PrintModel& model) {
    std::vector<PrintedSide> sides;
    const int pages = pageCount(model);
    if (!model.sheet) {
        for (int page = 0; page < pages; ++page)
            sides.push_back({model.frame.widthPt, model.frame.heightPt, {{page, {}}}, {}});
        return sides;
    }
    const SheetPlan& plan = *model.sheet;
    for (const SheetSide& side : imposePages(plan, pages, model.frame.alternate)) {
        PrintedSide printed{toPoints(plan.sheet.widthMm), toPoints(plan.sheet.heightMm), {}, {}};
        if (!side.back) printed.marks = cropMarkStrokes(plan);
        for (const PlacedPage& placed : side.pages)
            printed.pages.push_back({placed.page, slotTransform(placed, model.frame)});
        sides.push_back(std::move(printed));
    }
    return sides;
}

std::array<const std::vector<Stroke>*, 5> strokeLayers(const RefillDrawing& drawing) {
    return {&drawing.check, &drawing.holes, &drawing.writing, &drawing.frames, &drawing.rules};
}

Stroke writingLine(double x1, double x2, double y) {
    return {{x1, y}, {x2, y}, writingLineWidthPt, writingLineGrey};
}

int pageCount(const PrintModel& model) {
    return model.diary.pages.empty() ? static_cast<int>(model.document.pages.size())
                                     : static_cast<int>(model.diary.pages.size());
}

PageReader pageReaderOf(const PrintModel& model) {
    PageReader reader;
    reader.bytes = model.inMemory;
    reader.name = model.inMemory.empty() ? model.input : std::string();
    return reader;
}

RefillDrawing drawingOf(const PrintModel& model, int page, const RefillPage& refill) {
    const int number = page + 1;
    RefillDrawing drawing;
    drawing.origin = textOrigin(model.frame, model.grid, number);
    drawing.bindingOnRight = bindingOnRight(model.frame, number);
    if (model.check) drawing.check = pageCheck(model.frame, model.grid, drawing.origin);
    if (model.holes) drawing.holes = holeMarks(*model.holes, model.frame, drawing.bindingOnRight);
    for (std::size_t row = 0; row < refill.lines.size(); ++row) {
        const RefillLine& line = refill.lines[row];
        const double top = drawing.origin.y + static_cast<double>(row) * model.grid.linePitchPt;
        if (model.rules == RuleStyle::drawn && line.kind != LineKind::text) {
            addRule(line, model.grid, drawing.origin, top, drawing.rules);
        } else if (!line.chars.empty()) {
            TextLine text{&line, top, 0, blackInk};
            const Ink ink = inkOfDay(line.day.kind, false);
            if (!model.mono && line.day.headingColumns > 0 && ink != blackInk) {
                text.inkColumns = line.day.headingColumns;
                text.ink = ink;
            }
            drawing.text.push_back(text);
        }
        if (line.memoHeading && model.writingLines)
            addWritingLines(model, drawing.origin, row, drawing.writing);
    }
    return drawing;
}

Ink inkOfDay(DayKind kind, bool mono) {
    if (mono) return blackInk;
    switch (kind) {
        case DayKind::sunday:
        case DayKind::holiday:
            return holidayRed;
        case DayKind::saturday:
            return saturdayBlue;
        case DayKind::weekday:
            break;
    }
    return blackInk;
}

}  // namespace tovak::print
