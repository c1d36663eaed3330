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
        EXPECT_EQ(smallTypeRemedy(size, {}, 12, 5, true, c.paper), c.remedy);
    }
}

// Days in a row: `count` of `lines` each, the first of them at `line`.
std::vector<DayBlock> daysOf(int count, int lines, int& line) {
    std::vector<DayBlock> days;
    for (int i = 0; i < count; ++i, line += lines) days.push_back({lines, line});
    return days;
}

// A month of one-line days, the first a holiday with its note header, and
// a day of many appointments on the 11th, as tovak writes them.
std::vector<DayBlock> aLongDayAfterTen(int appointments) {
    int line = 4;
    std::vector<DayBlock> days{{3, 1}};
    for (const DayBlock& day : daysOf(9, 2, line)) days.push_back(day);
    days.push_back({appointments + 1, line});
    line += appointments + 1;
    for (const DayBlock& day : daysOf(20, 2, line)) days.push_back(day);
    return days;
}

TEST(TypeSize, TheConverterStartsADayWithTenLinesLeftAndRunsItOn) {
    const std::vector<DayBlock> month = aLongDayAfterTen(60);
    const struct {
        int pageLength;
        int longest;
    } cases[] = {
        {52, 84},  // the 11th starts on line 22 and runs on: 21 + 61, the break's rule and heading
        {70, 84},  // as much room left: the same page
        {30, 63},  // 9 lines left: the 11th starts a page of its own
        {20, 73},  // a page after the 5th, then room for the 11th on line 11
        {10, 63},  // every day on a page of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageLength);
        EXPECT_EQ(longestPageOf(month, c.pageLength), c.longest);
    }
    int line = 1;
    EXPECT_EQ(longestPageOf(daysOf(40, 2, line), 52), 46);  // 22 days and the page break
    EXPECT_EQ(longestPageOf(daysOf(3, 2, line), 52), 7);    // the file's closing rule
}

TEST(TypeSize, SmallTypeFromALongDayNamesAnLWhosePagesHoldIt) {
    const PageFrame bible = frameOf({95, 170});
    const struct {
        std::vector<DayBlock> days;
        int longestPage;
        std::string remedy;
    } cases[] = {
        // /L70 would start the 11th on the same line as /L52 does.
        {aLongDayAfterTen(60), 84,
         "convert with tovak /L30 (a page then holds the day of 61 lines at line 22) or print on "
         "larger paper (--paper a5)"},
        // 71 lines of a day and the page break's 2: no page holds them.
        {aLongDayAfterTen(70), 94,
         "no /L of tovak's helps: the day at line 22 has 71 lines, more than a page holds at that "
         "size (72 with its page break); print on larger paper (--paper letter)"},
        {aLongDayAfterTen(300), 324,
         "no /L of tovak's helps: the day at line 22 has 301 lines, more than a page holds at "
         "that size (72 with its page break)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remedy);
        const TypeSize size = steadyTypeSize(bible, 58, 52, 58, c.longestPage);
        EXPECT_LT(size.sizePt, smallestEasySizePt);
        EXPECT_EQ(smallTypeRemedy(size, c.days, 12, 5, true, {95, 170}), c.remedy);
    }
}

TEST(TypeSize, AFileWithoutPageBreaksOrRulesIsNoRefillFile) {
    EXPECT_EQ(unlikeARefillFile(1, 3000, 0, 52),
              "it has no page breaks and 3000 lines, more than a page of 52");
    EXPECT_EQ(unlikeARefillFile(3, 47, 0, 52), "it has no rule lines between days");
    EXPECT_EQ(unlikeARefillFile(1, 30, 12, 52), "");  // a short diary: one page
    EXPECT_EQ(unlikeARefillFile(40, 47, 600, 52), "");
    // One page of 82 lines that tovak made: the last day ran on past /L52.
    int line = 1;
    std::vector<DayBlock> days = daysOf(10, 2, line);
    days.push_back({61, line});
    EXPECT_EQ(unlikeARefillFile(1, 82, 11, 52, days), "");
    EXPECT_EQ(unlikeARefillFile(1, 83, 11, 52, days),
              "it has no page breaks and 83 lines, more than a page of 52");
}

}  // namespace
}  // namespace tovak::print
