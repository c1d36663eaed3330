#include "notes/daynotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "notes/eventfile.h"
#include "support.h"
#include "writer/noteheader.h"

namespace tovak {
namespace {

using testing::sjis;
using Lines = std::vector<std::string>;

const CalendarDate today{2026, 12, 20};

// The entries the event file added after the twelve built-ins.
Lines loadedNotes(const std::string& eventFile) {
    LineReader file = memoryInput(eventFile);
    const DayNoteTable table = loadDayNotes(file, today);
    EXPECT_GE(table.entries.size(), builtinHolidays.size());
    for (std::size_t i = 0; i < builtinHolidays.size(); ++i)
        EXPECT_EQ(table.entries[i], builtinHolidayNote(builtinHolidays[i]));
    return Lines(table.entries.begin() + static_cast<std::ptrdiff_t>(builtinHolidays.size()),
                 table.entries.end());
}

TEST(LoadDayNotes, ReadsTheHolidaySection) {
    struct Case {
        const char* what;
        std::string file;
        Lines notes;
    };
    const std::vector<Case> cases = {
        {"the worked example: every note of the section is kept",
         sjis("H 05/17'95 創立記念日\r\nH 05/15 dayoff\r\nH 05/19'95 給料日\r\nE 05/20'95 and more "
              "text\r\n"),
         {sjis("19950517創立記念日"), "20260515", sjis("19950519給料日")}},
        {"dated events in the 1900s and 2000s",
         "H 01/02'95 a\r\nH 03/04'05 b\r\nH 05/06'85 c\r\n",
         {"19950102a", "20050304b", "20850506c"}},
        {"three dated events, then another line: all three kept",
         "H 01/01'99 x\r\nH 02/02'99 y\r\nH 03/03'99 z\r\nE rest\r\n",
         {"19990101x", "19990202y", "19990303z"}},
        {"the first line is handled without an H",
         "X 07/07\r\nH 08/08\r\n",
         {"20260707", "20260808"}},
        {"the section ends at the first line without an H",
         "H 07/07\r\nE 08/08\r\nH 09/09\r\n",
         {"20260707"}},
        {"empty lines are passed over",
         "H 07/07\r\n\r\nH 08/08\r\n\r\n\r\nE 09/09\r\nH 10/10\r\n",
         {"20260707", "20260808"}},
        {"a short line after a dated event is a day off",
         "H 05/17'95 abc\r\nH 05/15\r\n",
         {"19950517abc", "20260515"}},
        {"a line too short for any test adds nothing",
         "H 05/17'95 abc\r\nH\r\nH  1\r\n",
         {"19950517abc"}},
        {"byte 3 not 0-3 adds nothing", "H 45/01\r\nH x5/01\r\nH 12/31\r\n", {"20261231"}},
        {"an empty event file", "", {}},
        {"the section runs to the end of the file", "H 01/01\nH 02/02", {"20260101", "20260202"}},
        {"a dated event's name is cut to 18 bytes",
         "H 01/01'95 123456789012345678901234567890\r\n",
         {"19950101123456789012345678"}},
        {"the cut keeps no half character",
         "H 01/01'95 12345678901234567" + sjis("亜") + "\r\n",
         {"1995010112345678901234567"}},
    };
    for (const Case& c : cases) EXPECT_EQ(loadedNotes(c.file), c.notes) << c.what;
}

TEST(LoadDayNotes, KeepsEveryNoteOfALargeSection) {
    std::string file;
    Lines expected;
    for (int i = 0; i < 500; ++i) {
        const int month = 1 + i % 12;
        const int day = 1 + i % 28;
        char line[32];
        std::snprintf(line, sizeof line, "H %02d/%02d'%02d n%d\r\n", month, day, i % 100, i);
        file += line;
        std::snprintf(line, sizeof line, "%s%02d%02d%02dn%d", (i % 100) / 10 == 9 ? "19" : "20",
                      i % 100, month, day, i);
        expected.emplace_back(line);
    }
    EXPECT_EQ(loadedNotes(file), expected);
}

std::string header(const std::string& eventFile, CalendarDate date) {
    LineReader file = memoryInput(eventFile);
    const DayNoteTable table = loadDayNotes(file, today);
    RefillWriter writer = testing::memoryWriter();
    const auto name = dayNoteName(table, date);
    if (name) writeDayNoteHeader(writer, date, *name);
    const bool written = name.has_value();
    const Lines lines = testing::outputLines(writer);
    EXPECT_EQ(written, !lines.empty());
    EXPECT_EQ(writer.linesOnPage, lines.size());
    return lines.empty() ? std::string("<none>") : lines.front();
}

TEST(WriteDayNoteHeader, NamesTheFirstMatchingNote) {
    struct Case {
        const char* what;
        std::string file;
        CalendarDate date;
        std::string line;
    };
    const std::string events =
        sjis("H 05/03'95 重複\r\nH 05/17'95 創立記念日\r\nH 06/01\r\nH 06/02'05 x\r\n");
    const std::vector<Case> cases = {
        {"3 May: the built-in comes first",
         events,
         {1995, 5, 3},
         sjis("1995-05-03<WED> *+*+* 憲法記念日")},
        {"a built-in holds every year", events, {2031, 1, 1}, sjis("2031-01-01<WED> *+*+* 元旦")},
        {"a dated event holds in its year only",
         events,
         {1995, 5, 17},
         sjis("1995-05-17<WED> *+*+* 創立記念日")},
        {"... and not in another", events, {1996, 5, 17}, "<none>"},
        {"a day off in the clock's year",
         events,
         {2026, 6, 1},
         sjis("2026-06-01<MON> *+*+* 私の休日")},
        {"... and not in another", events, {2025, 6, 1}, "<none>"},
        {"'05 means 2005", events, {2005, 6, 2}, "2005-06-02<THU> *+*+* x"},
        {"an empty event file keeps 23 December",
         "",
         {1995, 12, 23},
         sjis("1995-12-23<SAT> *+*+* 天皇誕生日")},
        {"a day without a note", events, {1995, 5, 4 + 5}, "<none>"},
        {"a long name: the header ends at 36 bytes",
         "H 07/01'95 ABCDEFGHIJKLMNOPQR\r\n",
         {1995, 7, 1},
         "1995-07-01<SAT> *+*+* ABCDEFGHIJKLMN"},
        {"a cut at 36 keeps no half character",
         sjis("H 07/01'95 ABCDEFGHIJKLM亜亜\r\n"),
         {1995, 7, 1},
         "1995-07-01<SAT> *+*+* ABCDEFGHIJKLM"},
        {"a cut at 36 after a whole character",
         sjis("H 07/01'95 ABCDEFGHIJKL亜亜\r\n"),
         {1995, 7, 1},
         sjis("1995-07-01<SAT> *+*+* ABCDEFGHIJKL亜")},
    };
    for (const Case& c : cases) EXPECT_EQ(header(c.file, c.date), c.line) << c.what;
}

TEST(WriteDayNoteHeader, MarksASundayForTheNextRule) {
    LineReader file = memoryInput("H 05/14'95 x\r\n");
    const DayNoteTable table = loadDayNotes(file, today);
    RefillWriter writer = testing::memoryWriter();
    const auto name = dayNoteName(table, CalendarDate{1995, 5, 14});
    ASSERT_TRUE(name.has_value());
    writeDayNoteHeader(writer, CalendarDate{1995, 5, 14}, *name);
    EXPECT_TRUE(writer.sundayPending);
}

// The notes behind the one a day shows: the later ones of the same day, and
// with /J every note on a holiday of the law.
TEST(DayNoteName, CountsTheNotesItHides) {
    struct Case {
        const char* what;
        std::string file;
        NationalHolidays national;
        CalendarDate date;
        std::string shown;
        std::uint32_t hidden;
        std::string firstHidden;
    };
    const std::string events = sjis(
        "H 05/03'95 創立記念日\r\nH 05/03'95 重複\r\nH 05/17'95 給料日\r\nH 05/17'95 x\r\n"
        "H 05/03\r\nH 06/01'26 y\r\nH 06/01\r\n");
    const auto law = NationalHolidays::byLaw;
    const auto table = NationalHolidays::builtIn;
    const std::vector<Case> cases = {
        {"a built-in hides both events",
         events,
         table,
         {1995, 5, 3},
         sjis("憲法記念日"),
         2,
         sjis("創立記念日")},
        {"an event hides the later one", events, table, {1995, 5, 17}, sjis("給料日"), 1, "x"},
        {"in another year nothing is hidden", events, table, {1996, 5, 17}, "", 0, ""},
        {"a day without a second note", "H 05/17'95 a\r\n", table, {1995, 5, 17}, "a", 0, ""},
        {"a day off is named as printed", events, table, {2026, 6, 1}, "y", 1, sjis("私の休日")},
        {"the built-in and the day off of the clock's year",
         events,
         table,
         {2026, 5, 3},
         sjis("憲法記念日"),
         1,
         sjis("私の休日")},
        {"with /J the law's holiday hides the events",
         events,
         law,
         {1995, 5, 3},
         sjis("憲法記念日"),
         2,
         sjis("創立記念日")},
        {"with /J a day that is no holiday: the first event",
         events,
         law,
         {1995, 5, 17},
         sjis("給料日"),
         1,
         "x"},
        {"with /J a holiday without events", events, law, {1995, 1, 1}, sjis("元日"), 0, ""},
    };
    for (const Case& c : cases) {
        LineReader file = memoryInput(c.file);
        const DayNoteTable notes = loadDayNotes(file, today, c.national);
        HiddenNotes hidden;
        const auto name = dayNoteName(notes, c.date, &hidden);
        EXPECT_EQ(std::string(name.value_or("")), c.shown) << c.what;
        EXPECT_EQ(hidden.count, c.hidden) << c.what;
        EXPECT_EQ(std::string(hidden.firstName), c.firstHidden) << c.what;
    }
}

TEST(FindDayNote, FirstMatchWinsAmongManyNotes) {
    std::string file;
    for (int i = 0; i < 10000; ++i) file += "H 04/01'95 n" + std::to_string(i) + "\r\n";
    file += "H 04/01\r\n";
    LineReader input = memoryInput(file);
    const DayNoteTable table = loadDayNotes(input, today);
    EXPECT_EQ(findDayNote(table, CalendarDate{1995, 4, 1}), 12);
    EXPECT_EQ(findDayNote(table, CalendarDate{2026, 4, 1}), 12 + 10000);
    EXPECT_EQ(findDayNote(table, CalendarDate{1996, 4, 1}), -1);
    // The next match after an entry, by the index and entry by entry.
    for (const int after : {-1, 11, 12, 5000, 10011, 10012}) {
        const int next = after < 10011 ? std::max(after + 1, 12) : -1;
        EXPECT_EQ(findDayNote(table, CalendarDate{1995, 4, 1}, after), next) << after;
        EXPECT_EQ(findDayNotePlain(table, CalendarDate{1995, 4, 1}, after), next) << after;
    }
    EXPECT_EQ(findDayNote(table, CalendarDate{2026, 4, 1}, 12 + 10000), -1);
}

TEST(FindDayNote, ShortDateTextsStillMatch) {
    // In year 0 the date text is "0" + "01" + "01", five bytes, and a day off
    // of that year is the same five bytes: the lookup must still find it.
    LineReader input = memoryInput("H 01/01\r\n");
    const DayNoteTable table = loadDayNotes(input, CalendarDate{0, 1, 1});
    ASSERT_EQ(table.entries.size(), 13u);
    EXPECT_EQ(table.entries.back(), "00101");
    EXPECT_EQ(findDayNote(table, CalendarDate{0, 1, 1}), 12);
    EXPECT_EQ(findDayNote(table, CalendarDate{2026, 1, 1}), 0);
}

}  // namespace
}  // namespace tovak
