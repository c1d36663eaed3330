// The page model: the sides of paper and where each refill page lands on
// them, and what a refill page's drawing holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model.h"
#include "support.h"

namespace tovak::print {
namespace {

using testing::modelOf;
using testing::sjis;

const std::string rule(58, '-');
const std::string doubleRule(58, '=');

// `count` pages of a rule, a day, a wrapped line, a double rule.
std::string pages(int count) {
    std::string file;
    for (int page = 0; page < count; ++page) {
        if (page > 0) file += "\x0C\r\n";
        file += rule + "\r\n" + sjis("1995/04/03(MON) 09:00 会議") + "\r\n" + std::string(22, ' ') +
                "more\r\n\r\n" + doubleRule + "\r\n";
    }
    return file;
}

Point apply(const PageTransform& t, Point p) {
    return {t.a * p.x + t.c * p.y + t.e, t.b * p.x + t.d * p.y + t.f};
}

TEST(PageModel, EachRefillPageIsASideOfItsOwnUnlessImposed) {
    const PrintModel model = modelOf(pages(3));
    ASSERT_EQ(model.sides.size(), 3u);
    for (std::size_t i = 0; i < model.sides.size(); ++i) {
        const PrintedSide& side = model.sides[i];
        EXPECT_DOUBLE_EQ(side.widthPt, toPoints(95));
        EXPECT_DOUBLE_EQ(side.heightPt, toPoints(170));
        ASSERT_EQ(side.pages.size(), 1u);
        EXPECT_EQ(side.pages[0].page, static_cast<int>(i));
        const Point corner = apply(side.pages[0].transform, {10, 20});
        EXPECT_DOUBLE_EQ(corner.x, 10);
        EXPECT_DOUBLE_EQ(corner.y, 20);
        EXPECT_TRUE(side.marks.empty());
    }
}

TEST(PageModel, AnImposedPageFillsItsSlotTurnedAsTheImpositionSays) {
    const struct {
        const char* name;
        PaperSize paper;
        bool simplex;
    } cases[] = {{"m5 on a4, upright", {62, 105}, false},
                 {"bible on a4, turned", {95, 170}, false},
                 {"bible on a4, turned, one-sided", {95, 170}, true}};
    constexpr PaperSize a4{210, 297};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ModelSettings settings;
        settings.paper = c.paper;
        settings.sheet = a4;
        settings.simplex = c.simplex;
        const PrintModel model = modelOf(pages(9), settings);
        ASSERT_TRUE(model.sheet.has_value());
        const std::vector<SheetSide> imposed = imposePages(*model.sheet, 9, !c.simplex);
        ASSERT_EQ(model.sides.size(), imposed.size());
        for (std::size_t s = 0; s < imposed.size(); ++s) {
            const PrintedSide& side = model.sides[s];
            EXPECT_DOUBLE_EQ(side.widthPt, toPoints(210));
            EXPECT_EQ(side.marks.empty(), imposed[s].back);
            ASSERT_EQ(side.pages.size(), imposed[s].pages.size());
            for (std::size_t p = 0; p < side.pages.size(); ++p) {
                const PlacedPage& slot = imposed[s].pages[p];
                EXPECT_EQ(side.pages[p].page, slot.page);
                // The page's corners land on the slot's.
                const PageTransform& t = side.pages[p].transform;
                const double w = model.frame.widthPt;
                const double h = model.frame.heightPt;
                double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
                for (const Point corner : {Point{0, 0}, Point{w, 0}, Point{0, h}, Point{w, h}}) {
                    const Point q = apply(t, corner);
                    left = std::min(left, q.x);
                    right = std::max(right, q.x);
                    top = std::min(top, q.y);
                    bottom = std::max(bottom, q.y);
                }
                EXPECT_NEAR(left, toPoints(slot.xMm), 1e-9);
                EXPECT_NEAR(top, toPoints(slot.yMm), 1e-9);
                EXPECT_NEAR(right - left, toPoints(model.sheet->slotWidthMm()), 1e-9);
                EXPECT_NEAR(bottom - top, toPoints(model.sheet->slotHeightMm()), 1e-9);
                // Its top edge: along the slot's top, or its left side when
                // turned anticlockwise, its right side when clockwise.
                const Point origin = apply(t, {0, 0});
                const Point topRight = apply(t, {w, 0});
                if (slot.quarterTurns == 0) {
                    EXPECT_NEAR(origin.y, top, 1e-9);
                    EXPECT_NEAR(topRight.y, top, 1e-9);
                } else {
                    const double edge = slot.quarterTurns == 1 ? left : right;
                    EXPECT_NEAR(origin.x, edge, 1e-9);
                    EXPECT_NEAR(topRight.x, edge, 1e-9);
                }
            }
        }
    }
}

TEST(PageModel, ADrawingHoldsTheTextLinesTheRulesAndThePageCheck) {
    const struct {
        const char* name;
        RuleStyle rules;
        bool check;
        std::size_t textLines;
        std::size_t ruleStrokes;
    } cases[] = {{"drawn rules", RuleStyle::drawn, false, 2, 3},
                 {"rules as characters, with the page check", RuleStyle::characters, true, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ModelSettings settings;
        settings.rules = c.rules;
        settings.check = c.check;
        const PrintModel model = modelOf(pages(2), settings);
        for (int page = 0; page < 2; ++page) {
            const RefillPage refill = testing::pageOf(model, page);
            const RefillDrawing drawing = drawingOf(model, page, refill);
            // Against the binding: on the left of page 1, the right of page 2.
            EXPECT_EQ(drawing.bindingOnRight, page == 1);
            const double blockWidth = 58 * model.grid.cellWidthPt;
            EXPECT_DOUBLE_EQ(
                drawing.origin.x,
                page == 0 ? toPoints(12) : model.frame.widthPt - toPoints(12) - blockWidth);
            EXPECT_DOUBLE_EQ(drawing.origin.y, toPoints(5));
            // The empty line has nothing to draw.
            ASSERT_EQ(drawing.text.size(), c.textLines);
            for (const TextLine& line : drawing.text) {
                const double row = (line.topPt - drawing.origin.y) / model.grid.linePitchPt;
                EXPECT_NEAR(row, std::round(row), 1e-9);
                EXPECT_EQ(line.line, &refill.lines[static_cast<std::size_t>(std::lround(row))]);
            }
            // A single rule in the middle of line 1, a double one about the
            // middle of line 5, across the 58 columns.
            ASSERT_EQ(drawing.rules.size(), c.ruleStrokes);
            if (c.ruleStrokes != 0) {
                const double pitch = model.grid.linePitchPt;
                EXPECT_DOUBLE_EQ(drawing.rules[0].from.y, drawing.origin.y + pitch / 2);
                EXPECT_DOUBLE_EQ(drawing.rules[1].from.y + drawing.rules[2].from.y,
                                 2 * (drawing.origin.y + 4.5 * pitch));
                for (const Stroke& stroke : drawing.rules) {
                    EXPECT_DOUBLE_EQ(stroke.from.x, drawing.origin.x);
                    EXPECT_DOUBLE_EQ(stroke.to.x - stroke.from.x, blockWidth);
                    EXPECT_DOUBLE_EQ(stroke.from.y, stroke.to.y);
                }
            }
            // The check: a line on each cell edge, and the outline.
            EXPECT_EQ(drawing.check.size(), c.check ? (58 + 1) + (5 + 1) + 4 : 0u);
        }
    }
}

}  // namespace
}  // namespace tovak::print
