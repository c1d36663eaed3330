// The steady type size: the same for every file made with the same
// options, larger pages and lines only where the file has them, and what to
// change when the type comes out too small to read.
#include "typesize.h"

#include <gtest/gtest.h>

namespace tovak::print {
namespace {

PageFrame frameOf(PaperSize paper) { return pageFrame(paper, 12, 5, true); }

TEST(TypeSize, FilesMadeWithTheSameOptionsPrintAtTheSameSize) {
    const PageFrame bible = frameOf({95, 170});
    // Longest pages of 47, 50 and 52 lines: three years of appointments.
    const double first = steadyTypeSize(bible, converterColumns, converterLines, 58, 47).sizePt;
    for (const int longest : {50, 52, 12})
        EXPECT_DOUBLE_EQ(
            steadyTypeSize(bible, converterColumns, converterLines, 58, longest).sizePt, first);
    EXPECT_NEAR(first, 6.9, 1e-9);  // 52 lines decide on bible pages
}

TEST(TypeSize, ALongerPageOrAWiderLineMakesItSmaller) {
    const PageFrame bible = frameOf({95, 170});
    const TypeSize longer = steadyTypeSize(bible, converterColumns, converterLines, 58, 60);
    EXPECT_EQ(longer.lines, 60);
    EXPECT_LT(longer.sizePt, 6.9);
    const TypeSize wider = steadyTypeSize(bible, converterColumns, converterLines, 80, 40);
    EXPECT_EQ(wider.columns, 80);
    EXPECT_LT(wider.sizePt, 6.9);
    // /H40 /L30, given to tovak-print as --columns and --lines: larger type.
    EXPECT_GT(steadyTypeSize(bible, 40, 30, 40, 28).sizePt, 9.0);
}

TEST(TypeSize, SmallTypeNamesTheConverterOptionsAndALargerPaper) {
    const struct {
        PaperSize paper;
        int columns;
        int lines;
        std::string remedy;
    } cases[] = {
        {{62, 105},
         58,
         52,
         "convert with tovak /H51 /L41 or print on larger paper (--paper mini6)"},
        {{95, 170}, 255, 52, "convert with tovak /H88"},  // /H255: no paper is wide enough
        // /L255: the page break's rule and heading come on top of /L70.
        {{95, 170}, 58, 255, "convert with tovak /L70"},
        {{30, 60},
         58,
         52,
         "print on larger paper (--paper mini6)"},  // below /H40: only paper helps
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remedy);
        const TypeSize size = steadyTypeSize(frameOf(c.paper), c.columns, c.lines, 0, 0);
        EXPECT_LT(size.sizePt, smallestEasySizePt);
        EXPECT_EQ(smallTypeRemedy(size, 12, 5, true, c.paper), c.remedy);
    }
}

TEST(TypeSize, AFileWithoutPageBreaksOrRulesIsNoRefillFile) {
    EXPECT_EQ(unlikeARefillFile(1, 3000, 0, 52),
              "it has no page breaks and 3000 lines, more than a page of 52");
    EXPECT_EQ(unlikeARefillFile(3, 47, 0, 52), "it has no rule lines between days");
    EXPECT_EQ(unlikeARefillFile(1, 30, 12, 52), "");  // a short diary: one page
    EXPECT_EQ(unlikeARefillFile(40, 47, 600, 52), "");
}

}  // namespace
}  // namespace tovak::print
