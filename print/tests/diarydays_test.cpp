// The diary's days read back from refill pages, the dates and ISO weeks
// they fall in, and the text the layouts cut and wrap.
#include "diarydays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diarytext.h"
#include "paperfit.h"
#include "support.h"

namespace tovak::print {
namespace {

using testing::sjis;

const std::string rule(58, '-');
const std::string doubleRule(58, '=');

// A file in memory, scanned, with a reader of its pages.
struct InMemory {
    std::string bytes;
    RefillDocument document;
    PageReader reader;
    explicit InMemory(std::string text) : bytes(std::move(text)) {
        EXPECT_TRUE(canDecodeCp932());
        document = scanRefillBytes(bytes);
        reader.bytes = bytes;
    }
};

std::string lines(const std::vector<std::string>& utf8Lines) {
    std::string file;
    for (const std::string& line : utf8Lines) file += sjis(line) + "\r\n";
    return file;
}

DayNumber day(int year, int month, int dayOfMonth) {
    return dayNumberOf({static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                        static_cast<std::int16_t>(dayOfMonth)});
}

TEST(DiaryDates, DayNumbersGoBackToTheirDatesAcrossTheCalendar) {
    for (const CalendarDate date :
         {CalendarDate{1000, 1, 1}, CalendarDate{1858, 11, 17}, CalendarDate{1900, 2, 28},
          CalendarDate{2000, 2, 29}, CalendarDate{2100, 3, 1}, CalendarDate{9999, 12, 31}}) {
        EXPECT_EQ(dateOfDay(dayNumberOf(date)), date) << date.year << "-" << date.month;
    }
    // Every day of four centuries, one after another.
    CalendarDate date{1899, 12, 31};
    for (DayNumber n = dayNumberOf(date); n < dayNumberOf({2300, 1, 1}); ++n) {
        ASSERT_EQ(dateOfDay(n), date) << n;
        date = nextDay(date);
    }
}

TEST(DiaryDates, IsoWeeksStartOnMondayAndTheYearsWithWeek53HaveIt) {
    const struct {
        CalendarDate date;
        int year;
        int week;
    } cases[] = {
        {{1995, 4, 3}, 1995, 14},    // a Monday of the examples
        {{1995, 4, 2}, 1995, 13},    // the Sunday before
        {{2026, 12, 28}, 2026, 53},  // 2026 starts on a Thursday: 53 weeks
        {{2027, 1, 3}, 2026, 53},    // and its week 53 runs into 2027
        {{2027, 1, 4}, 2027, 1},
        {{2020, 12, 31}, 2020, 53},  // a leap year starting on a Wednesday
        {{2021, 1, 1}, 2020, 53},
        {{2015, 12, 31}, 2015, 53},
        {{2008, 12, 29}, 2009, 1},  // a December Monday in the next year's week 1
        {{2010, 1, 3}, 2009, 53},
        {{2019, 12, 30}, 2020, 1},
        {{2018, 12, 31}, 2019, 1},
        {{2017, 1, 1}, 2016, 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.date.year << "-" << c.date.month << "-" << c.date.day);
        const IsoWeek week = isoWeekOf(dayNumberOf(c.date));
        EXPECT_EQ(week.year, c.year);
        EXPECT_EQ(week.week, c.week);
    }
    // Weeks follow one another, a Monday starting each.
    for (DayNumber n = day(1999, 12, 27); n < day(2031, 1, 1); ++n) {
        const IsoWeek today = isoWeekOf(n);
        const IsoWeek tomorrow = isoWeekOf(n + 1);
        if (weekdayOf(n + 1) != 1) {
            ASSERT_EQ(tomorrow.week, today.week);
        } else if (tomorrow.year == today.year) {
            ASSERT_EQ(tomorrow.week, today.week + 1);
        } else {
            ASSERT_EQ(tomorrow.week, 1);
            ASSERT_GE(today.week, 52);
        }
    }
}

TEST(DiaryDays, EachDayHasItsNoteItemsAndContinuationsAsTheFileHasThem) {
    InMemory file(rule + "\r\n" +
                  lines({"1995-04-01<SAT> *+*+* 新年度", "----", "1995-04-02(SUN)"}) + doubleRule +
                  "\r\n" +
                  lines({"1995/04/03(MON) 09:00 新年度キックオフ会議",
                         "                13:30 Dinner with the Millers at the Itali",
                         "                      an place near the station"}) +
                  rule + "\r\n" +
                  lines({"1995-04-29<SAT> *+*+* みどりの日", "1995/04/29(SAT) 10:00 実家へ帰省"}) +
                  rule + "\r\n");
    DayCollector collector;
    RefillPage page;
    ASSERT_TRUE(readRefillPage(file.reader, file.document, 0, page));
    collectDays(page, collector);
    const std::vector<DiaryDay>& days = collector.days;
    ASSERT_EQ(days.size(), 4u);
    EXPECT_EQ(days[0].day, day(1995, 4, 1));
    EXPECT_EQ(days[0].note, "新年度");
    EXPECT_EQ(days[0].kind, DayKind::saturday);
    EXPECT_TRUE(days[0].items.empty());
    EXPECT_EQ(days[1].day, day(1995, 4, 2));
    EXPECT_EQ(days[1].kind, DayKind::sunday);
    EXPECT_EQ(days[2].weekday, 1);
    ASSERT_EQ(days[2].items.size(), 2u);
    EXPECT_EQ(days[2].items[0].time, "09:00");
    EXPECT_EQ(days[2].items[0].text, "新年度キックオフ会議");
    EXPECT_EQ(days[2].items[1].time, "13:30");
    EXPECT_EQ(days[2].items[1].text,
              "Dinner with the Millers at the Italian place near the station");
    EXPECT_EQ(days[2].items[1].lines, 2);
    // A holiday's header and the date line under it are one day.
    EXPECT_EQ(days[3].day, day(1995, 4, 29));
    EXPECT_EQ(days[3].kind, DayKind::holiday);
    EXPECT_EQ(days[3].note, "みどりの日");
    ASSERT_EQ(days[3].items.size(), 1u);
    EXPECT_EQ(days[3].items[0].text, "実家へ帰省");
}

TEST(DiaryDays, TheIndexFindsADayOnItsPageAndADayRunsOnOverAPageBreak) {
    const std::string memo = sjis("《自由MEMO》");
    std::string bytes;
    // Three pages of two days each; the sixth day's items run on from the
    // foot of page 3 onto page 4 without a heading (a day longer than a page).
    const std::string weekdays[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT"};
    for (int page = 0; page < 3; ++page) {
        for (int d = 1; d <= 2; ++d) {
            const int n = page * 2 + d;
            bytes += rule + "\r\n" + "1995/05/0" + std::to_string(n) + "(" + weekdays[n - 1] +
                     ") 10:00 day " + std::to_string(n) + "\r\n";
        }
        bytes += page < 2 ? rule + "\r\n" + memo + "\r\n\x0C\r\n" : std::string("\x0C\r\n");
    }
    bytes += sjis("                11:00 more of day 6") + "\r\n\x0C\r\n";
    bytes += sjis("                12:00 still day 6") + "\r\n" + rule + "\r\n" +
             sjis("1995/05/07(SUN) 09:00 day 7") + "\r\n" + rule + "\r\n";
    InMemory file(bytes);
    ASSERT_EQ(file.document.pages.size(), 5u);
    DayIndex index;
    ASSERT_TRUE(indexDays(file.reader, file.document, index));
    EXPECT_EQ(index.first, day(1995, 5, 1));
    EXPECT_EQ(index.last, day(1995, 5, 7));
    EXPECT_EQ(index.firstOfPage,
              (std::vector<DayNumber>{day(1995, 5, 1), day(1995, 5, 3), day(1995, 5, 5),
                                      day(1995, 5, 6), day(1995, 5, 7)}));
    // Every day of every range, with all of its items, wherever it starts.
    for (int from = 1; from <= 7; ++from)
        for (int to = from; to <= 7; ++to) {
            SCOPED_TRACE(::testing::Message() << from << " to " << to);
            PageReader reader;
            reader.bytes = file.bytes;
            const std::vector<DiaryDay> days =
                daysBetween(reader, file.document, index, day(1995, 5, from), day(1995, 5, to));
            ASSERT_EQ(days.size(), static_cast<std::size_t>(to - from + 1));
            for (int d = from; d <= to; ++d) {
                const DiaryDay& got = days[static_cast<std::size_t>(d - from)];
                EXPECT_EQ(got.day, day(1995, 5, d));
                EXPECT_EQ(got.items.size(), d == 6 ? 3u : 1u);
            }
        }
}

TEST(DiaryText, TextIsCutAndWrappedByItsColumnsKeepingLatinWordsWhole) {
    EXPECT_EQ(columnsOfText("09:00 会議"), 10);
    EXPECT_EQ(columnsOfText("\xEF\xBD\xB1"), 1);  // ｱ, a half-width katakana
    EXPECT_EQ(cutToColumns("会議室", 5), "会議");
    EXPECT_EQ(cutToColumns("abc", 5), "abc");
    const struct {
        std::string text;
        int columns;
        std::vector<std::string> lines;
    } cases[] = {
        {"Dinner with the Millers", 12, {"Dinner with", "the Millers"}},
        {"新年度キックオフ会議", 8, {"新年度キ", "ックオフ", "会議"}},
        {"Supercalifragilistic", 8, {"Supercal", "ifragili", "stic"}},  // no blank to break at
        {"", 8, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::string> wrapped = wrapToColumns(c.text, c.columns, c.columns);
        EXPECT_EQ(wrapped, c.lines);
        for (const std::string& line : wrapped) EXPECT_LE(columnsOfText(line), c.columns);
    }
    EXPECT_EQ(monthHeading({2027, 1, 4}, {2027, 1, 10}), "2027年 1月");
    EXPECT_EQ(monthHeading({2027, 1, 25}, {2027, 2, 7}), "2027年 1月–2月");
    EXPECT_EQ(monthHeading({2026, 12, 28}, {2027, 1, 3}), "2026年12月–2027年 1月");
}

TEST(PaperFit, TheFilesRuleLinesGiveItsWidthAndItsPageBreaksItsLength) {
    const std::string memo = sjis("《自由MEMO》");
    // Pages as the converter breaks them for /L: a day of two lines starts
    // while ten lines are left, and the page breaks before the day that
    // would leave fewer.
    const auto file = [&](int width, int pageLength, int pages) {
        const std::string line(static_cast<std::size_t>(width), '-');
        std::string bytes;
        for (int page = 0; page < pages; ++page) {
            int counted = 0;
            while (pageLength - counted >= 10) {
                bytes += line + "\r\n" + sjis("1995-04-06(THU)") + "\r\n";
                counted += 2;
            }
            bytes += line + "\r\n" + memo + "\r\n\x0C\r\n";
        }
        return bytes;
    };
    const struct {
        int width;
        int pageLength;
        int columns;
        int lines;
    } cases[] = {
        {58, 52, 58, 52},  // the converter's default: its own page
        // /H51 /L41: the breaks allow /L40 or /L41; the fewer, and the
        // break's two lines.
        {51, 41, 51, 42},
        {40, 30, 40, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "/H" << c.width << " /L" << c.pageLength);
        InMemory in(file(c.width, c.pageLength, 3));
        const ConverterPage page = converterPageOf(in.reader, in.document, 52);
        EXPECT_EQ(page.columns, c.columns);
        EXPECT_EQ(page.lines, c.lines);
    }
    EXPECT_EQ(columnsThatFillThePage(85, 58), 85);
    EXPECT_EQ(columnsThatFillThePage(64, 58), 0);     // fewer than an eighth more
    EXPECT_EQ(columnsThatFillThePage(300, 58), 255);  // the converter's widest
}

}  // namespace
}  // namespace tovak::print
