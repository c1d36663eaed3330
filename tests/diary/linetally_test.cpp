// The diary's tally of the lines it leaves out and of its longest run of
// empty days, line by line as the run hands them over.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "diary/daysequencer.h"
#include "notes/eventfile.h"
#include "support.h"

namespace tovak {
namespace {

LineTally tallyOf(const std::string& schedule, CalendarDate firstDay) {
    LineReader events = memoryInput("");
    const DayNoteTable notes = loadDayNotes(events, firstDay);
    RefillWriter writer = testing::memoryWriter(40, 255);
    DaySequencer run = makeDaySequencer(firstDay, notes, writer);
    LineReader input = memoryInput(schedule);
    Line line;
    while (readLine(input, line)) processScheduleLine(run, line);
    return finalTally(run);
}

DayNumber daysBetween(CalendarDate from, CalendarDate to) {
    return dayNumberOf(to) - dayNumberOf(from);
}

struct Expected {
    LeftOutLines beforeStart{};
    LeftOutLines backInTime{};
    std::uint64_t behindLine = 0;
    CalendarDate behindDate{};
    DayNumber longestEmptyRun = 0;
    std::uint64_t emptyRunLine = 0;
    bool nothingWritten = false;
    std::optional<CalendarDate> startHint{};  // where nothing was written
    // Lines not in the organiser's form, and of them those left out before
    // the start for a date that is none (checked where given).
    std::optional<std::uint64_t> slips{};
    std::uint64_t undatedBeforeStart = 0;
};

TEST(LineTally, CountsTheLinesLeftOutAndTheLongestEmptyRun) {
    struct Case {
        const char* what;
        std::string schedule;
        Expected expected;
    };
    const CalendarDate start{2026, 1, 1};
    const CalendarDate typo{2062, 1, 7};
    const std::vector<Case> cases = {
        {"every line in the diary",
         "2026/01/01 a\r\n2026/01/01 b\r\n2026/01/04 c\r\n2026/01/10 d\r\n",
         {.longestEmptyRun = 5, .emptyRunLine = 4}},
        {"the days before the first line are an empty run",
         "2026/01/11 a\r\n",
         {.longestEmptyRun = 10, .emptyRunLine = 1}},
        {"a mistyped year: the lines after it fall behind it, the first of its day",
         "2026/01/05 a\r\n2062/01/07 typo\r\n2062/01/07 same day\r\n2026/01/08 b\r\n2026/01/09 "
         "c\r\n",
         {.backInTime = {2, 4},
          .behindLine = 2,
          .behindDate = typo,
          .longestEmptyRun = daysBetween({2026, 1, 5}, typo) - 1,
          .emptyRunLine = 2}},
        {"lines before the start, at the top and after written lines",
         "2025/12/01 a\r\n2026/01/02 b\r\n2025/12/31 c\r\n2026/01/01 d\r\n",
         {.beforeStart = {2, 1},
          .backInTime = {1, 4},
          .behindLine = 2,
          .behindDate = {2026, 1, 2},
          .longestEmptyRun = 1,
          .emptyRunLine = 2}},
        {"the day before the start, twice, is before the start",
         "2025/12/31 a\r\n2025/12/31 b\r\n2026/01/01 c\r\n",
         {.beforeStart = {2, 1}}},
        {"blank and control-byte lines count as lines but are never left out",
         "\r\n   \r\n\t\x01\r\n2025/12/01 a\r\n\r\n2026/01/01 b\r\n",
         {.beforeStart = {1, 4}}},
        {"every line before the start: the first real date is the hint, a line without one "
         "is a slip",
         "abcd/ef/gh x\r\n1995/04/04       a\r\n1995/04/05       b\r\n",
         {.beforeStart = {2, 2},
          .nothingWritten = true,
          .startHint = CalendarDate{1995, 4, 4},
          .slips = 1,
          .undatedBeforeStart = 1}},
        {"no real date before the start: no hint, and slips instead of lines before the start",
         "0000/00/00 x\r\n1995/02/30 y\r\n",
         {.nothingWritten = true, .slips = 2, .undatedBeforeStart = 2}},
        {"slips laid out where the conversion puts them, one of no month left out before the start",
         "2026/01/05 10:00 a\r\n2026/02/30 10:00 b\r\n2026/03/02 10:00 c\r\n2026/1/6  10:00 d\r\n"
         "2026/03/03 1:00  e\r\n\r\n   \r\n",
         {.longestEmptyRun = daysBetween({2026, 1, 5}, {2026, 3, 2}) - 1,
          .emptyRunLine = 2,
          .slips = 3,
          .undatedBeforeStart = 1}},
        {"an empty schedule", "", {.nothingWritten = true}},
        {"a line of 300 bytes is one line",
         "2025/01/01 " + std::string(300, 'x') + "\r\n2025/01/02 y\r\n",
         {.beforeStart = {2, 1}, .nothingWritten = true, .startHint = CalendarDate{2025, 1, 1}}},
    };
    for (const Case& c : cases) {
        const LineTally tally = tallyOf(c.schedule, start);
        const Expected& e = c.expected;
        EXPECT_EQ(tally.beforeStart.count, e.beforeStart.count) << c.what;
        EXPECT_EQ(tally.beforeStart.firstLine, e.beforeStart.firstLine) << c.what;
        EXPECT_EQ(tally.backInTime.count, e.backInTime.count) << c.what;
        EXPECT_EQ(tally.backInTime.firstLine, e.backInTime.firstLine) << c.what;
        if (e.backInTime.count > 0) {
            EXPECT_EQ(tally.behindLine, e.behindLine) << c.what;
            EXPECT_EQ(tally.behindDate, e.behindDate) << c.what;
        }
        EXPECT_EQ(tally.longestEmptyRun, e.longestEmptyRun) << c.what;
        if (e.longestEmptyRun > 0) {
            EXPECT_EQ(tally.emptyRunLine, e.emptyRunLine) << c.what;
        }
        EXPECT_EQ(tally.nothingWritten, e.nothingWritten) << c.what;
        if (e.slips) {
            EXPECT_EQ(tally.slips.count, *e.slips) << c.what;
        }
        EXPECT_EQ(tally.slips.undatedBeforeStart, e.undatedBeforeStart) << c.what;
        // The hint matters only when nothing was written.
        if (e.nothingWritten) {
            EXPECT_EQ(tally.startHintKnown, e.startHint.has_value()) << c.what;
        }
        if (e.startHint && tally.startHintKnown) {
            EXPECT_EQ(tally.startHint, *e.startHint) << c.what;
        }
    }
}

}  // namespace
}  // namespace tovak
