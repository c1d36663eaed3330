// The state beside the schedule: written and read back as it was, refused
// when it is something else; the identity of a calendar from a file and from
// an address; the window of days an import reads by default.
#include "importstate.h"

#include <gtest/gtest.h>

#include <string>

#include "run.h"

namespace tovak::ics {
namespace {

TEST(ImportState, ReadsBackWhatItWritesWithEveryByteOfItsFields) {
    ImportState state;
    CalendarRecord work{"file:work.ics", {}, {}};
    setField(work, "etag", "\"5d2c-4a\"");
    setField(work, "last-modified", "Tue, 29 Dec 2026 10:00:00 GMT");
    setField(work, "etag", "\"6e3d\"");  // replaced, in its place
    work.lines.push_back({"uid\twith a tab\r\n", "20260105T003000Z", 0, false,
                          "2026/01/05 09:30 \x92\xA9\x89\xEF 100%"});  // 朝会
    work.lines.push_back({"", "", 2, true, "2026/01/07       trip"});
    work.lines.push_back({"u2", "", 0, false, "2026/01/08       typed", true});
    state.calendars.push_back(work);
    state.calendars.push_back({"url:https://example.org/#0123456789abcdef", {}, {}});

    const std::string text = importStateText(state);
    EXPECT_EQ(text,
              "tovak-ics-state\t2\n"
              "calendar\tfile:work.ics\n"
              "field\tetag\t\"6e3d\"\n"
              "field\tlast-modified\tTue, 29 Dec 2026 10:00:00 GMT\n"
              "line\tuid%09with a tab%0D%0A\t20260105T003000Z\t0\timported\t2026/01/05 09:30 "
              "\x92\xA9\x89\xEF 100%25\n"
              "line\t\t\t2\tby-hand\t2026/01/07       trip\n"
              "line\tu2\t\t0\tfound\t2026/01/08       typed\n"
              "calendar\turl:https://example.org/#0123456789abcdef\n");
    ImportState read;
    StateProblem problem;
    ASSERT_TRUE(readImportState(text, read, problem)) << problem.reason;
    EXPECT_EQ(importStateText(read), text);
    ASSERT_EQ(read.calendars.size(), 2u);
    EXPECT_EQ(fieldOf(read.calendars[0], "etag"), "\"6e3d\"");
    EXPECT_EQ(fieldOf(read.calendars[1], "etag"), "");
    EXPECT_EQ(read.calendars[0].lines[0].uid, "uid\twith a tab\r\n");
    EXPECT_TRUE(read.calendars[0].lines[1].byHand);
    EXPECT_TRUE(read.calendars[0].lines[2].found);
    EXPECT_EQ(read, state);
    EXPECT_EQ(findCalendar(read, "file:work.ics"), &read.calendars[0]);
    EXPECT_EQ(findCalendar(read, "file:other.ics"), nullptr);

    ASSERT_TRUE(readImportState("", read, problem));  // an empty file holds nothing
    EXPECT_TRUE(read.calendars.empty());
    // A file written with CR LF by an editor reads the same.
    ASSERT_TRUE(readImportState("tovak-ics-state\t2\r\ncalendar\tfile:a.ics\r\n", read, problem));
    EXPECT_EQ(read.calendars.at(0).identity, "file:a.ics");
}

// A state of version 1 marked a line that was in the schedule before its
// import imported, as it marked the lines the import wrote: each imported
// line of it is read as found, the user's, and written so in version 2.
TEST(ImportState, ReadsAStateOfVersion1WithItsImportedLinesAsFound) {
    const std::string version1 =
        "tovak-ics-state\t1\n"
        "calendar\tfile:work.ics\n"
        "field\twritten-as\tcp932\n"
        "line\ta\t\t0\timported\t2026/01/05       one\n"
        "line\tb\t\t0\tby-hand\t2026/01/06       two\n";
    ImportState read;
    StateProblem problem;
    ASSERT_TRUE(readImportState(version1, read, problem)) << problem.reason;
    ASSERT_EQ(read.calendars.at(0).lines.size(), 2u);
    const ImportedLine& imported = read.calendars[0].lines[0];
    const ImportedLine& byHand = read.calendars[0].lines[1];
    EXPECT_TRUE(imported.found);
    EXPECT_FALSE(imported.byHand);
    EXPECT_TRUE(byHand.byHand);
    EXPECT_FALSE(byHand.found);
    EXPECT_EQ(importStateText(read),
              "tovak-ics-state\t2\n"
              "calendar\tfile:work.ics\n"
              "field\twritten-as\tcp932\n"
              "line\ta\t\t0\tfound\t2026/01/05       one\n"
              "line\tb\t\t0\tby-hand\t2026/01/06       two\n");
}

TEST(ImportState, RefusesAFileThatIsNoState) {
    struct Bad {
        const char* bytes;
        int line;
        const char* reason;
    };
    const Bad cases[] = {
        {"calendar\tfile:a.ics\n", 1, "not a state file of tovak-ics import"},
        {"tovak-ics-state\t3\n", 1, "not a state file of tovak-ics import"},
        {"tovak-ics-state\t1\nline\ta\t\t0\timported\tx\n", 2,
         "a record before the first calendar"},
        {"tovak-ics-state\t1\ncalendar\ta\nline\ta\t\tX\timported\tx\n", 3,
         "a day that is not a number"},
        {"tovak-ics-state\t2\ncalendar\ta\nline\ta\t\t0\tmaybe\tx\n", 3,
         "neither imported, found nor by-hand"},
        // Version 1 had no found lines.
        {"tovak-ics-state\t1\ncalendar\ta\nline\ta\t\t0\tfound\tx\n", 3,
         "neither imported, found nor by-hand"},
        {"tovak-ics-state\t1\ncalendar\ta\nline\ta\t\t0\timported\n", 3,
         "an unknown record 'line'"},
        {"tovak-ics-state\t1\ncalendar\t%4\n", 2, "a broken %XX escape"},
        {"tovak-ics-state\t1\ncalendar\ta\nsomething\n", 3, "an unknown record 'something'"},
    };
    for (const Bad& c : cases) {
        ImportState state;
        StateProblem problem;
        EXPECT_FALSE(readImportState(c.bytes, state, problem)) << c.bytes;
        EXPECT_EQ(problem.line, c.line) << c.bytes;
        EXPECT_EQ(problem.reason, c.reason) << c.bytes;
        EXPECT_TRUE(state.calendars.empty());
    }
}

TEST(ImportState, KnowsACalendarByItsFileNameAndAnAddressWithoutItsSecrets) {
    EXPECT_EQ(calendarIdentityOfFile("work.ics"), "file:work.ics");
    EXPECT_EQ(calendarIdentityOfFile("Downloads/work.ics"), "file:work.ics");
    EXPECT_EQ(calendarIdentityOfFile("C:\\Users\\me\\work.ics"), "file:work.ics");
    EXPECT_EQ(calendarIdentityOfFile("-"), "file:-");
    EXPECT_EQ(importStateNameOf("ZT_SCHED.DAT"), "ZT_SCHED.IMP");
    EXPECT_EQ(importStateNameOf("dir.d/schedule"), "dir.d/schedule.IMP");

    const std::string secret =
        "https://me:pass@Calendar.Example.COM/ical/me%40example.com/private-5f1c0ffee/basic.ics"
        "?token=abc123";
    const std::string identity = calendarIdentityOfAddress(secret);
    EXPECT_TRUE(identity.starts_with("url:https://calendar.example.com/#")) << identity;
    EXPECT_EQ(identity.size(), std::string("url:https://calendar.example.com/#").size() + 16);
    for (const char* part : {"private", "5f1c0ffee", "token", "abc123", "me:pass", "basic"})
        EXPECT_EQ(identity.find(part), std::string::npos) << part;
    // The same calendar by the apps' webcal scheme, without the password, or with a fragment.
    EXPECT_EQ(calendarIdentityOfAddress(
                  "webcal://calendar.example.com/ical/me%40example.com/private-5f1c0ffee/"
                  "basic.ics?token=abc123#x"),
              identity);
    // Another secret is another calendar.
    EXPECT_NE(calendarIdentityOfAddress(
                  "https://calendar.example.com/ical/me%40example.com/private-5f1c0ffee/"
                  "basic.ics?token=abc124"),
              identity);
}

TEST(ImportWindow, RunsTwelveMonthsFromTheFirstOfThisMonth) {
    struct Case {
        bool fromGiven;
        CalendarDate from;
        bool toGiven;
        CalendarDate to;
        CalendarDate first;
        CalendarDate last;
    };
    const CalendarDate today{2026, 12, 30};
    const Case cases[] = {
        {false, {}, false, {}, {2026, 12, 1}, {2027, 11, 30}},
        {true, {2027, 1, 1}, false, {}, {2027, 1, 1}, {2027, 12, 31}},
        {true, {2024, 2, 29}, false, {}, {2024, 2, 29}, {2025, 2, 28}},
        {true, {2027, 3, 15}, false, {}, {2027, 3, 15}, {2028, 3, 14}},
        {false, {}, true, {2027, 1, 31}, {2026, 12, 1}, {2027, 1, 31}},
        {true, {2027, 1, 1}, true, {2027, 12, 31}, {2027, 1, 1}, {2027, 12, 31}},
    };
    for (const Case& c : cases) {
        ImportOptions options;
        options.fromGiven = c.fromGiven;
        options.from = c.from;
        options.toGiven = c.toGiven;
        options.to = c.to;
        DayWindow window;
        ASSERT_TRUE(importWindowOf(options, today, window));
        EXPECT_EQ(window.first, dayNumberOf(c.first)) << c.first.year << "-" << c.first.month;
        EXPECT_EQ(window.last, dayNumberOf(c.last)) << c.last.year << "-" << c.last.month;
    }
    ImportOptions early;
    early.toGiven = true;
    early.to = {2026, 11, 30};
    DayWindow window;
    EXPECT_FALSE(importWindowOf(early, today, window));
}

}  // namespace
}  // namespace tovak::ics
