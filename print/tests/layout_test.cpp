// The printable area, the one font size of a document and where the text
// block stands on odd and even pages.
#include "layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovak::print {
namespace {

constexpr PaperSize bible{95, 170};

TEST(Layout, TheFontSizeIsTheLargestStepAtWhichTheWidestLineAndTheLongestPageFit) {
    const struct {
        PaperSize paper;
        int columns;
        int lines;
    } cases[] = {
        {bible, 58, 47},         // the examples: the width decides
        {bible, 58, 52},         // a full page of 52 lines: the height decides
        {bible, 40, 20},         // /H40 /L20
        {{62, 105}, 58, 47},     // m5
        {{148, 210}, 255, 255},  // the widest and longest tovak writes, on a5
        {{210, 297}, 58, 9},     // a short page on a4: the width decides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paper.widthMm << "x" << c.paper.heightMm << " "
                                        << c.columns << "/" << c.lines);
        const PageFrame frame = pageFrame(c.paper, 12, 5, true);
        const double size = largestFittingSize(frame, c.columns, c.lines);
        ASSERT_GT(size, 0);
        const CellGrid fits = cellGrid(size, c.columns, c.lines);
        EXPECT_LE(c.columns * fits.cellWidthPt, printableWidthPt(frame) + 1e-9);
        EXPECT_LE(c.lines * fits.linePitchPt, printableHeightPt(frame) + 1e-9);
        EXPECT_GE(columnsThatFit(frame, fits), c.columns);
        EXPECT_GE(linesThatFit(frame, fits), c.lines);
        const CellGrid larger = cellGrid(size + fontSizeStepPt, c.columns, c.lines);
        EXPECT_TRUE(columnsThatFit(frame, larger) < c.columns ||
                    linesThatFit(frame, larger) < c.lines);
        // A step: a whole number of tenths.
        EXPECT_NEAR(size * 10, std::round(size * 10), 1e-6);
    }
}

TEST(Layout, TheBindingMarginAlternatesUnlessOneSided) {
    const PageFrame twoSided = pageFrame(bible, 12, 5, true);
    const PageFrame oneSided = pageFrame(bible, 12, 5, false);
    for (int page = 1; page <= 6; ++page) {
        EXPECT_EQ(bindingOnRight(twoSided, page), page % 2 == 0) << page;
        EXPECT_FALSE(bindingOnRight(oneSided, page)) << page;
    }
}

TEST(Layout, TheTextBlockStandsAgainstTheBindingSoThatBackAndFrontLineUp) {
    const PageFrame frame = pageFrame(bible, 12, 5, true);
    // A block narrower than the printable width (the height decided the size).
    const CellGrid grid = cellGrid(7.0, 58, 52);
    const double blockWidth = 58 * grid.cellWidthPt;
    ASSERT_LT(blockWidth, printableWidthPt(frame));
    const Point front = textOrigin(frame, grid, 1);
    const Point back = textOrigin(frame, grid, 2);
    EXPECT_NEAR(front.x, toPoints(12), 1e-9);
    EXPECT_NEAR(back.x + blockWidth, frame.widthPt - toPoints(12), 1e-9);
    // Turned over about the long edge, the back's block lies on the front's.
    EXPECT_NEAR(frame.widthPt - (back.x + blockWidth), front.x, 1e-9);
    EXPECT_NEAR(front.y, toPoints(5), 1e-9);
    EXPECT_NEAR(back.y, toPoints(5), 1e-9);
    const PageFrame simplex = pageFrame(bible, 12, 5, false);
    EXPECT_NEAR(textOrigin(simplex, grid, 2).x, toPoints(12), 1e-9);
}

}  // namespace
}  // namespace tovak::print
