// Small calendars made to hang the import or exhaust its memory, and TZIDs
// made to open files: through the real binary, each under a time limit far
// below the suite's, each ending with a message and the schedule untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "support.h"

namespace tovak::ics {
namespace {

using testing::readFile;
using testing::Result;
using testing::scheduleOf;
using testing::writeFile;

// The binary is killed after this long (exit 137), far below the suite's
// limit: a hostile calendar ends in about two seconds on an idle machine, and
// the time is not asserted, for a machine shared with other builds is slower.
constexpr const char* killAfterSeconds = "120";

std::string calendarOf(const std::string& body) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tovak tests//EN\r\n" + body +
           "END:VCALENDAR\r\n";
}

std::string eventOf(const std::string& properties, const std::string& uid = "x@example.org") {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\n" + properties +
           "END:VEVENT\r\n";
}

class Hostile : public testing::ScratchTest {
  protected:
    // Imports input.ics into ZT_SCHED.DAT under the time limit.
    Result importInTime(const std::string& calendar, const std::vector<std::string>& extra = {}) {
        writeFile(work / "input.ics", calendar);
        std::vector<std::string> command{TOVAK_ICS_BINARY, "import", "--from",
                                         "2026-01-01",     "--to",   "2026-12-31"};
#ifndef _WIN32
        // Killed when it overruns (Windows has no timeout(1): ctest's limit
        // and the time measured below stand for it there).
        command.insert(command.begin(), {"timeout", "-s", "KILL", killAfterSeconds});
#endif
        command.insert(command.end(), extra.begin(), extra.end());
        command.emplace_back("input.ics");
        const auto started = std::chrono::steady_clock::now();
        Result result = runProgram(command, testing::optionsOf({}, ""));
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return result;
    }
    double seconds = 0;
};

struct HostileCase {
    const char* name;
    std::function<std::string()> calendar;
    int exitCode;
    const char* message;  // on standard error
};

class HostileCalendars : public Hostile, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileCalendars, EndInSecondsWithAMessage) {
    const HostileCase& c = GetParam();
    const std::string schedule = scheduleOf({"2026/01/01 10:00 typed by hand"});
    writeFile(work / "ZT_SCHED.DAT", schedule);
    const Result result = importInTime(c.calendar());
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    RecordProperty("seconds", std::to_string(seconds));
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    if (c.exitCode != 0) {
        EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), schedule);
    }
}

std::string manyRules() {
    std::string rules;
    for (int i = 0; i < 1000; ++i)
        rules += "RRULE:FREQ=DAILY;BYHOUR=" + std::to_string(i / 60 % 24) +
                 ";BYMINUTE=" + std::to_string(i % 60) + "\r\n";
    return calendarOf(eventOf("DTSTART:20260101T000000Z\r\nSUMMARY:many\r\n" + rules));
}

std::string manyExdates() {
    std::string exdates;
    // Every ten minutes from 00:10 on 1 January: 50,000 of them.
    for (int i = 1; i <= 50000; ++i) {
        const int minutes = i * 10;
        const int day = minutes / 1440;
        char text[32];
        std::snprintf(text, sizeof text, "EXDATE:202601%02dT%02d%02d00Z\r\n", 1 + day % 31,
                      minutes % 1440 / 60, minutes % 60);
        if (day < 31) exdates += text;
    }
    return calendarOf(eventOf(
        "DTSTART:20260101T000000Z\r\nRRULE:FREQ=MINUTELY;INTERVAL=10;UNTIL=20260131T235959Z\r\n"
        "SUMMARY:ten minutes\r\n" +
        exdates));
}

// Events that each cost the iterator centuries of months (a 29 February
// that is a Monday comes every 28 years): together past the budget.
std::string manyCostlyEvents() {
    std::string events;
    for (int i = 0; i < 100; ++i)
        events += eventOf(
            "DTSTART:10000101T000000Z\r\nRRULE:FREQ=MONTHLY;COUNT=5;BYMONTH=2;BYMONTHDAY=29;"
            "BYDAY=MO\r\n"
            "SUMMARY:rare " +
                std::to_string(i) + "\r\n",
            std::to_string(i));
    return calendarOf(events);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileCalendars,
    ::testing::Values(
        HostileCase{"SecondlyOn30February",
                    [] {
                        return calendarOf(
                            eventOf("DTSTART:20260101T000000Z\r\nRRULE:FREQ=SECONDLY;BYMONTH=2;"
                                    "BYMONTHDAY=30\r\nSUMMARY:never\r\n"));
                    },
                    1,
                    "input.ics:4: the event \"never\" has rules that take more than 2000000 "
                    "steps to follow up to the end of the window (RRULE at line 8)"},
        HostileCase{"MinutelyFrom1900",
                    [] {
                        return calendarOf(eventOf(
                            "DTSTART:19000101T000000Z\r\nRRULE:FREQ=MINUTELY;COUNT=3;BYMONTH=2;"
                            "BYMONTHDAY=31\r\nSUMMARY:never\r\n"));
                    },
                    1, "steps to follow up to the end of the window"},
        HostileCase{"ZoneChangingEverySecond",
                    [] {
                        return calendarOf(
                            "BEGIN:VTIMEZONE\r\nTZID:Fast\r\nBEGIN:STANDARD\r\nDTSTART:"
                            "19700101T000000\r\nRRULE:FREQ=SECONDLY\r\nTZOFFSETFROM:+0100\r\n"
                            "TZOFFSETTO:+0000\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:"
                            "19700101T000000\r\nRRULE:FREQ=MINUTELY\r\nTZOFFSETFROM:+0000\r\n"
                            "TZOFFSETTO:+0100\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n" +
                            eventOf("DTSTART;TZID=Fast:20260105T100000\r\nSUMMARY:x\r\n"));
                    },
                    1,
                    "input.ics:8: the VTIMEZONE 'Fast' changes its clocks by a rule other than "
                    "once a year in one month ('FREQ=SECONDLY'): no time zone does"},
        HostileCase{"ZoneCountingMillionsOfChanges",
                    [] {
                        return calendarOf(
                            "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\n"
                            "DTSTART:19961027T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU;"
                            "COUNT=20201025\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
                            "END:STANDARD\r\nEND:VTIMEZONE\r\n" +
                            eventOf("DTSTART;TZID=Europe/Berlin:20260105T100000\r\nSUMMARY:x\r\n"));
                    },
                    1,
                    "input.ics:8: the VTIMEZONE 'Europe/Berlin' counts more than 1000 changes of "
                    "its clocks in one rule"},
        // A rule of a zone with a COUNT, its DTSTART before it as zones write it.
        HostileCase{"ZoneRuleWithACount",
                    [] {
                        return calendarOf(
                            "BEGIN:VTIMEZONE\r\nTZID:Test/Central\r\nBEGIN:DAYLIGHT\r\n"
                            "DTSTART:20070311T020000\r\nTZOFFSETFROM:-0600\r\nTZOFFSETTO:-0500\r\n"
                            "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU;COUNT=30\r\nEND:DAYLIGHT\r\n"
                            "BEGIN:STANDARD\r\nDTSTART:20071104T020000\r\nTZOFFSETFROM:-0500\r\n"
                            "TZOFFSETTO:-0600\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
                            "END:STANDARD\r\nEND:VTIMEZONE\r\n" +
                            eventOf("DTSTART;TZID=Test/Central:20260105T100000\r\nSUMMARY:x\r\n"));
                    },
                    0, "1 event read, 1 occurrence from 2026-01-01 to 2026-12-31, 1 line added"},
        HostileCase{
            "AThousandRules", manyRules, 1,
            "the event \"many\" repeats more than 100000 times up to the end of the window"},
        // A rule whose month has no such day (30 February): libical looks
        // for one to the year 2582 in one step; each gives DTSTART alone.
        HostileCase{"ThousandsOfRulesThatNeverOccur",
                    [] {
                        std::string events;
                        for (int i = 0; i < 3000; ++i)
                            events += eventOf(
                                "DTSTART:20260101T000000Z\r\nRRULE:FREQ=MONTHLY;BYMONTH=2;"
                                "BYMONTHDAY=30\r\nSUMMARY:never\r\n",
                                "never" + std::to_string(i));
                        return calendarOf(events);
                    },
                    0,
                    "3000 events read, 3000 occurrences from 2026-01-01 to 2026-12-31, 3000 "
                    "lines added"},
        HostileCase{"ManyCostlyEventsShareOneBudget", manyCostlyEvents, 1,
                    "steps to follow up to the end of the window"},
        // What is linear now reads whole.
        HostileCase{"FiftyThousandExdates", manyExdates, 0,
                    "1 event read, 1 occurrence from 2026-01-01 to 2026-12-31, 1 line added"},
        HostileCase{"TwentyMegabytesOfSummary",
                    [] {
                        return calendarOf(eventOf("DTSTART;VALUE=DATE:20260105\r\nSUMMARY:" +
                                                  std::string(20 * 1000 * 1000, 'x') + "\r\n"));
                    },
                    0, "1 event read, 1 occurrence from 2026-01-01 to 2026-12-31, 1 line added"}),
    [](const ::testing::TestParamInfo<HostileCase>& param) {
        return std::string(param.param.name);
    });

// A TZID is a name: the ones that would be paths are unknown zones, read as
// floating times, and no file of their name is opened (a FIFO would hang).
TEST_F(Hostile, ATzidIsNeverUsedAsAPath) {
#ifdef _WIN32
    GTEST_SKIP() << "no FIFO on Windows";
#else
    ASSERT_EQ(mkfifo((work / "fifo").c_str(), 0600), 0);
#endif
    const std::string absolute = std::filesystem::absolute(work / "fifo").string();
    const std::string climb = "../../../../../../../../../../..";
    const std::vector<std::string> tzids{"../../../../etc/passwd",
                                         "/dev/tty",
                                         absolute,
                                         climb + absolute,
                                         "Asia/../../../" + absolute,
                                         "/mozilla.org/1/../../.." + absolute,
                                         std::string("Asia/Tokyo\x01", 11),
                                         "Asia//Tokyo",
                                         "Asia/Tokyo/"};
    for (const std::string& tzid : tzids) {
        const Result result =
            importInTime(calendarOf(eventOf("DTSTART;TZID=\"" + tzid +
                                            "\":20260105T100000\r\nSUMMARY:where\r\n")),
                         {"--dry-run"});
        EXPECT_EQ(result.exitCode, 0) << tzid << result.err;
        EXPECT_NE(result.err.find("warning: unknown time zone"), std::string::npos)
            << tzid << result.err;
        EXPECT_EQ(result.out, "2026/01/05 10:00 where\n") << tzid;
    }
}

// Recurrences run to the end of 2582, the last year libical follows, and
// say so when the window goes on.
TEST_F(Hostile, RecurrencesStopAt2582WithAWarning) {
    writeFile(work / "input.ics",
              calendarOf(eventOf(
                  "DTSTART;VALUE=DATE:25800101\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:new year\r\n")));
    const Result result = runProgram({TOVAK_ICS_BINARY, "import", "--dry-run", "--from",
                                      "2580-01-01", "--to", "2600-12-31", "input.ics"},
                                     testing::optionsOf({}, ""));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "2580/01/01       new year\n2581/01/01       new year\n2582/01/01       new year\n");
    EXPECT_NE(result.err.find("input.ics:4: warning: its rule and those of any later event are "
                              "followed to 2582-12-31"),
              std::string::npos)
        << result.err;
    const Result within = runProgram({TOVAK_ICS_BINARY, "import", "--dry-run", "--from",
                                      "2580-01-01", "--to", "2582-12-31", "input.ics"},
                                     testing::optionsOf({}, ""));
    EXPECT_EQ(within.err.find("warning"), std::string::npos) << within.err;
}

// The largest file read (64 MiB), of the smallest events, in the memory the
// manual states.
TEST_F(Hostile, TheLargestCalendarStaysInItsMemory) {
    if (TOVAK_SANITIZED) GTEST_SKIP() << "the sanitizers take memory of their own";
    const std::string event =
        "BEGIN:VEVENT\r\nDTSTART:20200101T000000Z\r\nSUMMARY:x\r\nEND:VEVENT\r\n";
    std::string calendar = "BEGIN:VCALENDAR\r\n";
    while (calendar.size() + event.size() < std::size_t{63} * 1024 * 1024) calendar += event;
    calendar += "END:VCALENDAR\r\n";
    const Result result = importInTime(calendar, {"--dry-run"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    RecordProperty("seconds", std::to_string(seconds));
    EXPECT_LT(result.peakKiB, 512 * 1024);
}

}  // namespace
}  // namespace tovak::ics
