// Day sequencing: the blocks of every day from the start to the last line,
// the start rule, the gap between lines and the days without appointments,
// through the whole conversion in memory; and the fast paths of the diary
// against their plain twins.
#include "diary/daysequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "diary/daycursor.h"
#include "diary/filldays.h"
#include "diary/recorddate.h"
#include "notes/eventfile.h"
#include "run/worked_example.h"
#include "support.h"

namespace tovak {
namespace {

using testing::convertInMemory;
using testing::convertLines;
using testing::sjis;
using Lines = std::vector<std::string>;

const std::string dash40(40, '-');
const std::string double40(40, '=');

TEST(DaySequencing, FillsTheDaysBeforeTheFirstRecord) {
    // 1995-04-02 is a Sunday: the rule that opens 04-03 is '='.
    EXPECT_EQ(convertLines("1995/04/04 10:00 a\r\n", "/H40 /L255 /S1995/04/01"),
              (Lines{dash40, "1995-04-01(SAT)", dash40, "1995-04-02(SUN)", double40,
                     "1995-04-03(MON)", dash40, "1995/04/04(TUE) 10:00 a", dash40}));
}

TEST(DaySequencing, TheStartDateDecidesWhatIsLeftOut) {
    struct Case {
        const char* what;
        std::string schedule;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"a first record on the start date",
         "1995/04/01 10:00 a\r\n",
         {dash40, "1995/04/01(SAT) 10:00 a", dash40}},
        {"a first record the day before is left out, and so is the next",
         "1995/03/31 10:00 a\r\n1995/03/31 11:00 b\r\n1995/04/02 10:00 c\r\n",
         {dash40, "1995-04-01(SAT)", dash40, "1995/04/02(SUN) 10:00 c", double40}},
        {"a record long before the start",
         "1900/01/01 10:00 a\r\n1995/04/01 10:00 b\r\n",
         {dash40, "1995/04/01(SAT) 10:00 b", dash40}},
        {"same day, back in time, next day",
         "1995/04/05 1 a\r\n1995/04/05 2 b\r\n1995/04/03 3 c\r\n1995/04/06 4 d\r\n",
         {dash40, "1995-04-01(SAT)", dash40, "1995-04-02(SUN)", double40, "1995-04-03(MON)", dash40,
          "1995-04-04(TUE)", dash40, "1995/04/05(WED) 1 a", "                2 b", dash40,
          "1995/04/06(THU) 4 d", dash40}},
        {"a far-past line after the first is left out",
         "1995/04/01 10:00 a\r\n1900/01/01 10:00 b\r\n1995/04/01 11:00 c\r\n",
         {dash40, "1995/04/01(SAT) 10:00 a", "                11:00 c", dash40}},
        {"garbage date fields count as year 0 and are left out",
         "abcd/ef/gh 10:00 a\r\n\r\nxx\r\n",
         {dash40}},
        {"a day field of a digit and a blank is day 0: the day before the start",
         "1995/04/1  10:00 a\r\n",
         {dash40}},
        {"a day field of a blank and a digit is that day, printed as it stands",
         "1995/04/ 1 10:00 a\r\n",
         {dash40, "1995/04/ 1(SAT) 10:00 a", dash40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convertLines(c.schedule, "/H40 /L255 /S1995/04/01"), c.lines) << c.what;
}

TEST(DaySequencing, WithoutAStartDateTodayIsTheStart) {
    EXPECT_EQ(convertLines("1995/05/09 10:00 a\r\n", "/H40 /L255", CalendarDate{1995, 5, 8}),
              (Lines{dash40, "1995-05-08(MON)", dash40, "1995/05/09(TUE) 10:00 a", dash40}));
    EXPECT_EQ(convertLines("1995/05/07 10:00 a\r\n", "/H40 /L255", CalendarDate{1995, 5, 8}),
              (Lines{dash40}));
}

TEST(DaySequencing, AFarFutureLineGetsEveryDayBetween) {
    // More than 32767 days after the start; 2100-01-02 is a Saturday.
    const Lines lines = convertLines("2100/01/02 10:00 a\r\n", "/H40 /L255 /S1995/04/01");
    const DayNumber fills =
        dayNumberOf(CalendarDate{2100, 1, 2}) - dayNumberOf(CalendarDate{1995, 4, 1});
    ASSERT_GT(fills, 32767);
    std::size_t dayLines = 0;
    for (const std::string& line : lines)
        if (line.size() >= 15 && line[4] == '-' && line[7] == '-' &&
            (line[10] == '(' || line[10] == '<'))
            ++dayLines;
    EXPECT_EQ(dayLines, static_cast<std::size_t>(fills));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "2100/01/02(SAT) 10:00 a");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "2100-01-01<FRI> *+*+* " + sjis("元旦")),
              lines.end());
}

// Every day of a long gap worked out with the standard calendar: its line or
// holiday header, the rule before it ('=' after a Sunday) and the page
// breaks, for widths below and above 64 bytes and for a page so short that
// every day begins a page of its own.
TEST(DaySequencing, LongGapsAgreeWithTheStandardCalendar) {
    using namespace std::chrono;
    struct Case {
        int width;
        int pageLength;
        sys_days from, to;
    };
    const std::vector<Case> cases = {
        {58, 52, 1999y / December / 20, 2001y / March / 10},  // year ends, 2000-02-29
        {40, 255, 1900y / February / 20, 1900y / March / 5},  // 1900 has no leap day
        {70, 7, 2099y / December / 25, 2100y / January / 20},
        {255, 30, 1995y / April / 20, 1995y / May / 10},
    };
    const char* const names[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    for (const Case& c : cases) {
        auto text = [](sys_days d, char separator) {
            const year_month_day ymd{d};
            char bytes[16];
            std::snprintf(bytes, sizeof bytes, "%04d%c%02u%c%02u", static_cast<int>(ymd.year()),
                          separator, static_cast<unsigned>(ymd.month()), separator,
                          static_cast<unsigned>(ymd.day()));
            return std::string(bytes);
        };
        Lines expected;
        unsigned onPage = 0;
        bool afterSunday = false;
        auto rule = [&] {
            expected.emplace_back(static_cast<std::size_t>(c.width), afterSunday ? '=' : '-');
            afterSunday = false;
        };
        for (sys_days d = c.from; d < c.to; d += days{1}) {
            if (c.pageLength - static_cast<int>(onPage) < 10) {
                rule();
                expected.emplace_back(freeMemoHeading);
                expected.emplace_back("\x0C");
                onPage = 0;
            }
            rule();
            const unsigned weekday = year_month_weekday{d}.weekday().c_encoding();
            std::string line = text(d, '-') + "(" + names[weekday] + ")";
            for (const BuiltinHoliday& holiday : builtinHolidays)
                if (holiday.monthDay == text(d, '-').substr(5, 2) + text(d, '-').substr(8, 2))
                    line = text(d, '-') + "<" + names[weekday] + "> *+*+* " +
                           std::string(holiday.name);
            expected.push_back(line);
            onPage += 2;
            afterSunday = weekday == 0;
        }
        const std::string arguments = "/H" + std::to_string(c.width) + " /L" +
                                      std::to_string(c.pageLength) + " /S" + text(c.from, '/');
        const Lines lines = convertLines(text(c.to, '/') + " 10:00 a\r\n", arguments);
        ASSERT_GT(lines.size(), expected.size()) << arguments;
        EXPECT_EQ(
            Lines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected)
            << arguments;
    }
}

TEST(DaySequencing, EachLineIsDatedByItsOwnBytes) {
    // The lines of a day share their date bytes; a line cut short inside
    // them has other fields: 1995/04/0 is 1995-04-00, the day before 04-01,
    // and is left out as going back in time.
    EXPECT_EQ(convertLines("1995/04/01 10:00 a\r\n1995/04/0\r\n1995/04/01\r\n1995/04/01 11:00 b\r\n"
                           "1995/04/02 12:00 c\r\n",
                           "/H40 /L255 /S1995/04/01"),
              (Lines{dash40, "1995/04/01(SAT) 10:00 a", "                ",
                     "                11:00 b", dash40, "1995/04/02(SUN) 12:00 c", double40}));
}

TEST(DaySequencing, ARecordOnDayNumberZeroDoesNotRestartTheRun) {
    EXPECT_EQ(convertLines("1858/11/17 1 a\r\n1858/11/18 2 b\r\n", "/H40 /L255 /S1858/11/17"),
              (Lines{dash40, "1858/11/17(WED) 1 a", dash40, "1858/11/18(THU) 2 b", dash40}));
}

TEST(DaySequencing, StrayFormFeedsArePrintedAsBlanks) {
    // A form feed in an appointment would eject the page in the middle of a
    // day; the date is still read from the line as it stands.
    EXPECT_EQ(convertLines("1995/04/01 10:00 a\x0C"
                           "b\r\n1995/04/01 1\x0C:00 c\r\n1995/04/\x0C"
                           "2 11:00 d\r\n",
                           "/H40 /L255 /S1995/04/01"),
              (Lines{dash40, "1995/04/01(SAT) 10:00 a b", "                1 :00 c", dash40}));
    const Lines noted = convertLines("1995/04/02 10:00 x\r\n", "/H40 /L255 /S1995/04/01",
                                     {2026, 12, 20}, "H 04/01'95 one\x0Ctwo\r\n");
    EXPECT_EQ(noted[1], "1995-04-01<SAT> *+*+* one two");
}

TEST(DaySequencing, NotesMarkFillDaysAndRecordDays) {
    const Lines lines = convertLines("1995/05/05 10:00 a\r\n", "/H40 /L255 /S1995/05/03");
    EXPECT_EQ(lines, (Lines{dash40, "1995-05-03<WED> *+*+* " + sjis("憲法記念日"), dash40,
                            "1995-05-04<THU> *+*+* " + sjis("国民の休日"), dash40,
                            "1995-05-05<FRI> *+*+* " + sjis("こどもの日"),
                            "1995/05/05(FRI) 10:00 a", dash40}));
}

// The date of a line read once for all the lines of its day is the date
// the line's own bytes give, whatever came before it.
TEST(RecordDate, TheKeptDateIsTheLinesOwn) {
    const std::vector<std::string> lines = {
        "1995/04/04 10:00 a", "1995/04/04 11:00 b", "1995-04-04",
        "1995/04/04",         "1995/04/0",          "",
        "1995/04/05",         "1995/04/04 again",   "$7FF/$C/1F",
        " 995/01/01",         "1995/04/05",         "1995/04/05xx",
        "9999/12/31",
    };
    RecordDateReader reader;
    for (const std::string& line : lines) {
        const RecordDate kept = readRecordDate(reader, line);
        const RecordDate plain = readRecordDatePlain(line);
        EXPECT_EQ(kept.date, plain.date) << line;
        EXPECT_EQ(kept.day, plain.day) << line;
    }
}

// Stepping the day cursor in place gives what a cursor made afresh on the
// next day holds, over month, year and leap-day ends and past 9999.
TEST(DayCursor, SteppingInPlaceMatchesACursorMadeAfresh) {
    for (const CalendarDate start : {CalendarDate{1995, 1, 1}, CalendarDate{1899, 12, 1},
                                     CalendarDate{9999, 11, 1}, CalendarDate{1995, 15, 40}}) {
        DayCursor cursor = dayCursorAt(start);
        for (int i = 0; i < 800; ++i) {
            const DayCursor fresh = dayCursorAt(nextDay(cursor.date));
            stepDayCursor(cursor);
            ASSERT_EQ(cursor.date, fresh.date) << i;
            ASSERT_EQ(cursor.day, fresh.day) << i;
            ASSERT_EQ(cursor.weekday, fresh.weekday) << i;
            ASSERT_EQ(cursor.plain, fresh.plain) << i;
            if (cursor.plain) {
                ASSERT_EQ(cursor.text.text(), fresh.text.text()) << i;
            }
        }
    }
}

// The days of a long gap written the fast way and one by one give the same
// bytes, with notes, a day off, /J holidays, page breaks and Sundays.
TEST(FillDays, TheFastWayMatchesThePlainTwin) {
    const std::string events = "H 05/17'95 event\r\nH 06/01\r\nH 12/24'99 eve\r\n";
    for (const NationalHolidays national : {NationalHolidays::builtIn, NationalHolidays::byLaw}) {
        for (const std::uint8_t pageLength :
             {std::uint8_t{0}, std::uint8_t{12}, std::uint8_t{52}}) {
            LineReader eventFile = memoryInput(events);
            const DayNoteTable notes = loadDayNotes(eventFile, CalendarDate{1995, 5, 8}, national);
            RefillWriter fastWriter = testing::memoryWriter(40, pageLength);
            RefillWriter plainWriter = testing::memoryWriter(40, pageLength);
            DaySequencer fast = makeDaySequencer(CalendarDate{1995, 1, 1}, notes, fastWriter);
            DaySequencer plain = makeDaySequencer(CalendarDate{1995, 1, 1}, notes, plainWriter);
            fast.cursorDate = plain.cursorDate = CalendarDate{1994, 12, 31};
            writeFillDays(fast, 3000);
            writeFillDaysPlain(plain, 3000);
            ASSERT_EQ(memoryContents(fastWriter.output), memoryContents(plainWriter.output))
                << int{pageLength};
            EXPECT_EQ(fastWriter.linesOnPage, plainWriter.linesOnPage);
            EXPECT_EQ(fastWriter.sundayPending, plainWriter.sundayPending);
        }
    }
}

}  // namespace
}  // namespace tovak
