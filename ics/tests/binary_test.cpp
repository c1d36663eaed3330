// The real tovak-ics: bad input and bad command lines, the schedule file it
// merges into and its backup, dry runs, export; and the whole way from an
// .ics file to printed refills.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calendar/calendar.h"
#include "platform/system.h"
#include "support.h"
#include "text/utf16.h"

namespace tovak::ics {
namespace {

using testing::cp932;
using testing::fixture;
using testing::readFile;
using testing::Result;
using testing::scheduleOf;
using testing::writeFile;

constexpr const char* window[] = {"--from", "2026-01-01", "--to", "2026-12-31"};

class Binary : public testing::ScratchTest {
  public:
    Result import(std::vector<std::string> arguments, const testing::Variables& variables = {},
                  const std::string& input = {}) {
        arguments.insert(arguments.begin(), std::begin(window), std::end(window));
        arguments.insert(arguments.begin(), "import");
        return ics(arguments, variables, input);
    }
};

const std::string minimalEvent =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:1\r\nDTSTART:"
    "20260105T010000Z\r\nSUMMARY:one\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";

struct BadInput {
    const char* name;
    std::string bytes;  // written to input.ics; empty with makeIt for other kinds
    int makeIt;         // 0: the bytes; 1: no file; 2: a directory; 3: a sparse 100 MB file
    int exitCode;
    const char* message;  // on standard error
};

class BadInputs : public Binary, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputs, AreNamedWithTheFileAndLineAndLeaveTheScheduleAsItWas) {
    const BadInput& c = GetParam();
    const std::string schedule = scheduleOf({"2026/01/01 10:00 old line"});
    writeFile(work / "ZT_SCHED.DAT", schedule);
    const std::filesystem::path input = work / "input.ics";
    if (c.makeIt == 0) writeFile(input, c.bytes);
    if (c.makeIt == 2) std::filesystem::create_directory(input);
    if (c.makeIt == 3) {
        writeFile(input, "");
        std::filesystem::resize_file(input, std::uintmax_t{100} * 1000 * 1000);
    }
    const Result result = import({"input.ics"});
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_NE(result.err.find(testing::shown(c.message)), std::string::npos) << result.err;
    if (c.exitCode != 0) {
        EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), schedule);
        const std::vector<std::string> before =
            c.makeIt == 1 ? std::vector<std::string>{"ZT_SCHED.DAT"}
                          : std::vector<std::string>{"ZT_SCHED.DAT", "input.ics"};
        EXPECT_EQ(names(), before);
    }
}

std::string truncatedFixture() {
    const std::string whole = readFile(fixture("google-weekly.ics"));
    return whole.substr(0, whole.find("SUMMARY:朝会（"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadInputs,
    ::testing::Values(
        BadInput{"NotICalendar", "Dear all,\nthe meeting is on Monday.\n", 0, 1,
                 "tovak-ics: input.ics:1: not an iCalendar file: it does not begin with "
                 "BEGIN:VCALENDAR"},
        BadInput{"Truncated", truncatedFixture(), 0, 1,
                 "tovak-ics: input.ics:41: the file ends before END:VCALENDAR"},
        BadInput{"BinaryGarbage", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\xD8", 18), 0, 1,
                 "tovak-ics: input.ics:3: not an iCalendar file: it holds binary data"},
        BadInput{"AZipArchive", std::string("PK\x03\x04\x14\0\0\0\x08\0", 10), 0, 1,
                 "tovak-ics: input.ics: not an iCalendar file: it is a zip archive (unpack it, "
                 "then import the .ics files in it)"},
        BadInput{"Empty", "", 0, 1, "tovak-ics: input.ics: the file is empty"},
        BadInput{"Missing", "", 1, 1, "tovak-ics: input.ics: No such file or directory"},
        BadInput{"Directory", "", 2, 1, "tovak-ics: input.ics: Is a directory"},
        BadInput{"HundredMegabytes", "", 3, 1,
                 "tovak-ics: input.ics: the file is larger than 64 MiB"},
        BadInput{"MillionsOfOccurrences",
                 "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20260101T000000Z\r\nRRULE:FREQ="
                 "MINUTELY\r\nSUMMARY:tick\r\n"
                 "END:VEVENT\r\nEND:VCALENDAR\r\n",
                 0, 1, "tovak-ics: input.ics:2: the event \"tick\" repeats more than 100000 times"},
        // Read all the same, with a warning.
        BadInput{"InvalidUtf8",
                 "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260105\r\nSUMMARY:"
                 "caf\xE9\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
                 0, 0,
                 "tovak-ics: input.ics:2: warning: 1 character that code page 932 lacks became "
                 "\xE3\x80\x93 (the first on 2026/01/05 in 'caf\\xE9')"},
        // A text of the file reaches the terminal with no control character
        // (C0, C1: CSI) and no byte that is not UTF-8.
        BadInput{"EscapesInASummary",
                 "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260105\r\nSUMMARY:\x1B["
                 "2J\\ntovak-ics: fake\xF0\xC2\x9B"
                 "31m\r\n"
                 "END:VEVENT\r\nEND:VCALENDAR\r\n",
                 0, 0,
                 "(the first on 2026/01/05 in '\\x1B[2J\\x0Atovak-ics: fake\\xF0\\xC2\\x9B"
                 "31m')\n"},
        BadInput{"UnknownTzid",
                 "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;TZID=Nowhere/"
                 "Atlantis:20260105T100000\r\nSUMMARY:x\r\nEND:VEVENT\r\n"
                 "END:VCALENDAR\r\n",
                 0, 0,
                 "tovak-ics: input.ics:2: warning: unknown time zone 'Nowhere/Atlantis': its times "
                 "are read as floating"},
        BadInput{"NoDtstart",
                 "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:when?\r\nEND:VEVENT\r\nBEGIN:"
                 "VEVENT\r\nSUMMARY:and?\r\nEND:VEVENT\r\n"
                 "END:VCALENDAR\r\n",
                 0, 0,
                 "tovak-ics: input.ics:2: warning: 2 events without DTSTART left out (the first "
                 "one here)"}),
    [](const ::testing::TestParamInfo<BadInput>& param) { return std::string(param.param.name); });

// An address of another scheme is no file, and is not read: the message says
// which are, shown as addresses are (without a password or the query).
TEST_F(Binary, AnAddressOfAnotherSchemeSaysWhichAreRead) {
    const std::string schedule = scheduleOf({"2026/01/01 10:00 old line"});
    writeFile(work / "ZT_SCHED.DAT", schedule);
    const std::string reason =
        ": only http://, https:// and webcal:// addresses are read (and no file has this name)\n";
    const std::pair<const char*, std::string> cases[] = {
        {"ftp://me:secret@example.org/cal.ics?token=abc",
         "tovak-ics: ftp://example.org/cal.ics" + reason},
        {"FILE:///tmp/cal.ics", "tovak-ics: FILE:///tmp/cal.ics" + reason},
        {"my cal://x.ics", "tovak-ics: my cal://x.ics: No such file or directory\n"},
    };
    for (const auto& [given, message] : cases) {
        const Result result = import({given});
        EXPECT_EQ(result.exitCode, 1) << given;
        EXPECT_EQ(result.err, message);
        EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), schedule);
    }
}

TEST_F(Binary, RefusesABadCommandLineWithExitCode2AndWritesNothing) {
    writeFile(work / "in.ics", minimalEvent);
    const std::vector<std::vector<std::string>> commands{
        {},
        {"print"},
        {"import"},
        {"import", "--from", "2026-02-30", "in.ics"},
        {"import", "--from", "2026-03-01", "--to", "2026-02-01", "in.ics"},
        {"import", "--tz", "Nowhere/Atlantis", "in.ics"},
        {"import", "--duration", "30", "in.ics"},
        {"import", "--bogus", "in.ics"},
        {"import", "-o", "-", "in.ics"},
        {"export", "in.ics"},
        {"export", "--duration", "0"},
        {"export", "--tz"},
    };
    for (const std::vector<std::string>& command : commands) {
        const Result result = ics(command);
        EXPECT_EQ(result.exitCode, 2) << ::testing::PrintToString(command) << result.err;
        EXPECT_NE(result.err.find("Try 'tovak-ics --help'"), std::string::npos) << result.err;
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"in.ics"}));
}

TEST_F(Binary, HelpAndVersion) {
    const Result help = ics({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: tovak-ics import")) << help.out;
    const Result version = ics({"export", "--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "tovak-ics (tovak) " TOVAK_VERSION "\n");  // as GNU programs say it
}

TEST_F(Binary, MergesIntoTheScheduleKeepingTheOldOneAsBak) {
    const std::string old = scheduleOf({"2026/01/01 10:00 old", "2026/01/31       later"});
    writeFile(work / "zt_sched.dat", old);  // found in any letter case
    writeFile(work / "in.ics", readFile(fixture("thunderbird-bysetpos.ics")));
    Result result = import({"in.ics"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(
        result.err,
        "tovak-ics: 1 event read, 5 occurrences from 2026-01-01 to 2026-12-31, 5 lines added, 0 "
        "already there\n");
    const std::string merged =
        scheduleOf({"2026/01/01 10:00 old", "2026/01/30 17:00 月末締め", "2026/01/31       later",
                    "2026/02/27 17:00 月末締め", "2026/03/31 17:00 月末締め",
                    "2026/04/30 17:00 月末締め", "2026/05/15 17:00 月末締め"});
    EXPECT_EQ(readFile(work / "zt_sched.dat"), merged);
    EXPECT_EQ(readFile(work / "zt_sched.BAK"), old);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"in.ics", "zt_sched.BAK", "zt_sched.IMP", "zt_sched.dat"}));

    // Again: nothing to add, and nothing is written (the backup stays the first one).
    result = import({"in.ics"});
    EXPECT_EQ(
        result.err,
        "tovak-ics: 1 event read, 5 occurrences from 2026-01-01 to 2026-12-31, 0 lines added, 5 "
        "already there\n");
    EXPECT_EQ(readFile(work / "zt_sched.dat"), merged);
    EXPECT_EQ(readFile(work / "zt_sched.BAK"), old);

    // --replace: the imported lines alone, the merged file kept as the backup.
    result = import({"--replace", "--from", "2026-03-01", "in.ics"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readFile(work / "zt_sched.dat"),
              scheduleOf({"2026/03/31 17:00 月末締め", "2026/04/30 17:00 月末締め",
                          "2026/05/15 17:00 月末締め"}));
    EXPECT_EQ(readFile(work / "zt_sched.BAK"), merged);
}

TEST_F(Binary, ReadsTheStandardInputAndSeveralFilesAndWritesWhereToldTo) {
    writeFile(work / "a.ics", readFile(fixture("apple-allday.ics")));
    const Result result = import({"-o", "new.dat", "--tz", "UTC", "-", "a.ics"}, {}, minimalEvent);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(
        testing::utf8Lines(readFile(work / "new.dat")),
        (std::vector<std::string>{"2026/01/05 01:00 one", "2026/01/25       家賃の振込",
                                  "2026/02/25       家賃の振込", "2026/03/25       家賃の振込",
                                  "2026/05/02       家族旅行, 箱根; 温泉",
                                  "2026/05/03       家族旅行, 箱根; 温泉"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"a.ics", "new.IMP", "new.dat"}));
}

// Of several files (a zip of Google's calendars), the warning names the one
// that holds the first line with a character that became 〓, and its event;
// it counts the 〓 of every line, two days of each of two weeks too.
TEST_F(Binary, NamesTheFileAndEventOfTheFirstMissingCharacter) {
    writeFile(work / "work.ics", minimalEvent);
    writeFile(work / "family.ics",
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:"
              "20260320\r\nSUMMARY:誕生日🎂\r\n"
              "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:b\r\nDTSTART;VALUE=DATE:20260310\r\nSUMMARY:"
              "遠足🍙\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:c\r\nDTSTART;VALUE=DATE:20260401\r\nDTEND;VALUE=DATE:"
              "20260403\r\nRRULE:FREQ=WEEKLY;COUNT=2\r\nSUMMARY:合宿⛺\r\nEND:VEVENT\r\n"
              "END:VCALENDAR\r\n");
    const Result result = import({"--dry-run", "work.ics", "family.ics"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(
        result.err,
        testing::shown(
            "tovak-ics: family.ics:8: warning: 6 characters that code page 932 lacks became 〓 "
            "(the first on 2026/03/10 in '遠足🍙')\n"
            "tovak-ics: 4 events read, 5 occurrences from 2026-01-01 to 2026-12-31, 7 lines "
            "to add, 0 already there\n"));
}

TEST_F(Binary, ShowsTheLocalZoneOfTzByDefault) {
    writeFile(work / "in.ics", minimalEvent);
    EXPECT_EQ(import({"--dry-run", "in.ics"}).out, "2026/01/05 10:00 one\n");  // Asia/Tokyo
    EXPECT_EQ(import({"--dry-run", "in.ics"}, {{"TZ", "America/New_York"}}).out,
              "2026/01/04 20:00 one\n");
    EXPECT_EQ(import({"--dry-run", "in.ics"}, {{"TZ", ":Europe/London"}}).out,
              "2026/01/05 01:00 one\n");
}

// Twelve months from the first of this month, named in the summary: on 30
// December, December and the next year's January to November.
TEST_F(Binary, ImportsTwelveMonthsFromThisMonthByDefault) {
    writeFile(
        work / "monthly.ics",
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=MONTHLY\r\n"
        "SUMMARY:rent\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // In UTC, the zone the test reads the clock in too.
    const Result result = ics({"import", "--dry-run", "monthly.ics"}, {{"TZ", "UTC"}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const UtcTime now = utcTimeOf(platformNowSeconds());
    const auto twoDigits = [](int value) {
        return std::string(1, static_cast<char>('0' + value / 10)) +
               static_cast<char>('0' + value % 10);
    };
    int year = now.date.year;
    int month = now.date.month;
    const std::string first = std::to_string(year) + "-" + twoDigits(month) + "-01";
    std::string expected;
    for (int i = 0; i < 12; ++i) {
        expected += std::to_string(year) + "/" + twoDigits(month) + "/01       rent\n";
        if (++month == 13) {
            month = 1;
            ++year;
        }
    }
    EXPECT_EQ(result.out, expected);
    EXPECT_NE(result.err.find("12 occurrences from " + first + " to "), std::string::npos)
        << result.err;
}

TEST_F(Binary, DryRunShowsTheLinesAsUtf8AndWritesNothing) {
    const std::string old = scheduleOf({"2026/01/05 09:30 朝会"});
    writeFile(work / "ZT_SCHED.DAT", old);
    writeFile(work / "in.ics", readFile(fixture("google-weekly.ics")));
    const Result result =
        import({"--dry-run", "--to", "2026-01-07", "in.ics"}, {{"LC_ALL", "C.UTF-8"}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, testing::shown("2026/01/05 09:30 朝会\n2026/01/07 09:30 朝会\n"));
    EXPECT_EQ(
        result.err,
        "tovak-ics: 4 events read, 2 occurrences from 2026-01-01 to 2026-01-07, 1 line to add, "
        "1 already there\n");
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), old);
    EXPECT_EQ(names(), (std::vector<std::string>{"ZT_SCHED.DAT", "in.ics"}));
}

TEST_F(Binary, AFailedWriteLeavesTheScheduleAsItWas) {
    writeFile(work / "in.ics", minimalEvent);
    const Result result = import({"-o", "no/such/dir/ZT_SCHED.DAT", "in.ics"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "tovak-ics: no/such/dir/ZT_SCHED.DAT: cannot write: No such file or directory\n");
    std::filesystem::create_directory(work / "ZT_SCHED.DAT");
    const Result directory = import({"in.ics"});
    EXPECT_EQ(directory.exitCode, 1);
    EXPECT_EQ(directory.err, "tovak-ics: ZT_SCHED.DAT: Is a directory\n");
}

// Calendars out of shape give tovak-ics's own messages only: nothing of
// libical's reaches the terminal (it once printed "icalparser.c:786:
// Encountered END before BEGIN" there).
TEST_F(Binary, MisshapenCalendarsGiveNoOtherProgramsMessages) {
    const std::string begin = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    const std::string event = "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20260105T100000\r\nSUMMARY:x\r\n";
    const std::string end = "END:VCALENDAR\r\n";
    const std::string cases[] = {
        "END:VCALENDAR\r\n" + begin + event + "END:VEVENT\r\n" + end,
        begin + "END:VEVENT\r\n" + event + "END:VEVENT\r\n" + end,
        begin + event + "A LINE WITHOUT A COLON\r\nEND:VEVENT\r\n" + end,
        begin + event + "BEGIN:VALARM\r\nEND:VEVENT\r\n" + end,
        begin + event + "END:VALARM\r\nEND:VEVENT\r\n" + end,
        begin + event + ":no name\r\nX-A;=b:c\r\nEND:VEVENT\r\n" + end,
        begin + event + "RRULE:FREQ=NONE\r\nEND:VEVENT\r\n" + end,
        begin + event,
    };
    for (const std::string& calendar : cases) {
        writeFile(work / "in.ics", calendar);
        const Result result = import({"--dry-run", "in.ics"});
        std::size_t at = 0;
        while (at < result.err.size()) {
            EXPECT_EQ(result.err.compare(at, 11, "tovak-ics: "), 0) << result.err;
            at = std::min(result.err.find('\n', at), result.err.size()) + 1;
        }
    }
}

// The schedule's slips are named in tovak's words: the first five by line,
// the rest counted; a word in the time field (終日) is the user's own way
// of writing and no slip.
TEST_F(Binary, ExportNamesTheScheduleLinesNotInTheOrganisersForm) {
    writeFile(work / "ZT_SCHED.DAT",
              scheduleOf({"2027/02/30 10:00 a", "2027/01/07 9:00  b", "2027/01/06       終日",
                          "2027/01/06 終日 c", "2027/01/08 10:00x d", "2027/01/06x10:00 e",
                          "2027/1/05  10:00 f", "2027/01/09 25:00 g", "2027/01/09 10:00 h"}));
    writeFile(work / "ZT_EVENT.DAT", "");
    const Result result = ics({"export"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::string expected;
    for (const char* line :
         {"tovak-ics: ZT_SCHED.DAT:1: warning: the month has no such day in '2027/02/30 "
          "10:00': left out",
          "tovak-ics: ZT_SCHED.DAT:2: warning: the time is not HH:MM in '2027/01/07 9:00 "
          "'",
          "tovak-ics: ZT_SCHED.DAT:5: warning: byte 17 is not a blank in '2027/01/08 "
          "10:00'",
          "tovak-ics: ZT_SCHED.DAT:6: warning: byte 11 is not a blank in '2027/01/06x10:00'",
          "tovak-ics: ZT_SCHED.DAT:7: warning: the date is not YYYY/MM/DD in digits in "
          "'2027/1/05  10:00': left out",
          "tovak-ics: ZT_SCHED.DAT: warning: and 1 more line not in the organiser's form",
          "tovak-ics: ZT_SCHED.DAT:1: warning: 2 lines without a real date left out (the "
          "first one here)"})
        expected += std::string(line) + "\n";
    EXPECT_EQ(result.err, expected);
}

TEST_F(Binary, ExportsTheSameBytesEveryTimeWithSourceDateEpoch) {
    writeFile(work / "ZT_SCHED.DAT", scheduleOf({"2026/01/05 10:00 歯医者", "2026/13/01 bad date",
                                                 "1995/04/29       帰省"}));
    writeFile(work / "ZT_EVENT.DAT", scheduleOf({"H 05/17'95 創立記念日", "H 08/13"}));
    const testing::Variables epoch{{"SOURCE_DATE_EPOCH", "1767225600"}};
    const Result first = ics({"export", "--tz", "Asia/Tokyo"}, epoch);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The slip named as tovak names it, then the count of lines left out.
    EXPECT_EQ(first.err,
              "tovak-ics: ZT_SCHED.DAT:2: warning: the month is not 01 to 12 in '2026/13/01 bad "
              "d': left out\n"
              "tovak-ics: ZT_SCHED.DAT:2: warning: 1 line without a real date left out (the first "
              "one here)\n");
    EXPECT_NE(first.out.find("DTSTAMP:20260101T000000Z\r\n"), std::string::npos);
    EXPECT_NE(first.out.find("DTSTART;TZID=Asia/Tokyo:20260105T100000\r\n"), std::string::npos);
    EXPECT_NE(
        first.out.find(
            "DTSTART;VALUE=DATE:20260813\r\nDTEND;VALUE=DATE:20260814\r\nRRULE:FREQ=YEARLY\r\n"),
        std::string::npos);
    const Result second = ics({"export", "--tz", "Asia/Tokyo", "-o", "calendar.ics"}, epoch);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(readFile(work / "calendar.ics"), first.out);

    std::filesystem::remove(work / "ZT_SCHED.DAT");
    const Result missing = ics({"export"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "tovak-ics: ZT_SCHED.DAT: No such file or directory\n");
}

TEST_F(Binary, ExportsAUtf8ScheduleAsTovakReadsIt) {
    writeFile(work / "ZT_SCHED.DAT",
              "\xEF\xBB\xBF"
              "2026/01/05 10:00 仕事始め🎍\n2026/01/06 終日  新年会\n");
    const Result result = ics({"export"}, {{"SOURCE_DATE_EPOCH", "1767225600"}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err,
              testing::shown("tovak-ics: ZT_SCHED.DAT:1: warning: 1 character that code "
                             "page 932 lacks became 〓, as tovak reads the file (the "
                             "first one here)\n"));
    EXPECT_NE(result.out.find(
                  "DTSTART:20260105T100000\r\nDTEND:20260105T110000\r\nSUMMARY:仕事始め〓\r\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(
        result.out.find(
            "DTSTART;VALUE=DATE:20260106\r\nDTEND;VALUE=DATE:20260107\r\nSUMMARY:終日 新年会\r\n"),
        std::string::npos)
        << result.out;
}

// Export, then import --replace over the whole range, through the binary.
TEST_F(Binary, RoundTripsTheScheduleFile) {
    const std::string schedule =
        readFile(std::filesystem::path(TOVAK_SOURCE_DIR) / "examples" / "ZT_SCHED.DAT");
    writeFile(work / "ZT_SCHED.DAT", schedule);
    const Result exported = ics({"export", "-o", "all.ics"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const Result imported =
        ics({"import", "--replace", "--from", "1000-01-01", "--to", "9999-12-31", "all.ics"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // The examples' lines all have real dates and convert; their order is the file's.
    std::string expected;
    for (const std::string& line : testing::utf8Lines(schedule)) expected += cp932(line) + "\r\n";
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), expected);
}

// A schedule that an editor saved in UTF-8 stays UTF-8 through an import, so
// that tovak reads its old lines and the new ones alike.
TEST_F(Binary, ImportsIntoAUtf8ScheduleThatTovakThenReadsWhole) {
    writeFile(work / "ZT_SCHED.DAT",
              "\xEF\xBB\xBF"
              "2026/01/02 10:00 初売り\n");
    writeFile(work / "ZT_EVENT.DAT", "");
    writeFile(work / "in.ics",
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:1\r\nDTSTART;VALUE=DATE:"
              "20260105\r\nSUMMARY:仕事始め\r\n"
              "END:VEVENT\r\nEND:VCALENDAR\r\n");
    const Result imported = import({"in.ics"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"),
              "\xEF\xBB\xBF"
              "2026/01/02 10:00 初売り\n2026/01/05       仕事始め\n");  // the file's line ends
    const Result converted = testing::runIn(work, {TOVAK_BINARY, "/S2026/01/01"});
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    const std::vector<std::string> refill = testing::utf8Lines(readFile(work / "SCHEDPRT.DAT"));
    EXPECT_NE(std::find(refill.begin(), refill.end(), "2026/01/02(FRI) 10:00 初売り"),
              refill.end());
    EXPECT_NE(std::find(refill.begin(), refill.end(), "2026/01/05(MON)       仕事始め"),
              refill.end());
}

// Windows' own UTF-16 (Notepad, PowerShell 5.1's redirection): a calendar
// and a schedule in UTF-16 are read as their UTF-8, each with a note, and
// the schedule stays UTF-16 in its order; export reads it as tovak does.
TEST_F(Binary, ImportsAUtf16CalendarIntoAUtf16Schedule) {
    const auto utf16 = [](const std::string& utf8, Utf16Order order) {
        return std::string(utf16Mark(order)) + utf8ToUtf16(utf8, order);
    };
    writeFile(work / "ZT_SCHED.DAT", utf16("2026/01/02 10:00 初売り\r\n", Utf16Order::bigEndian));
    writeFile(work / "ZT_EVENT.DAT", "");
    writeFile(work / "in.ics",
              utf16("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:1\r\nDTSTART;VALUE=DATE:"
                    "20260105\r\nSUMMARY:仕事始め\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
                    Utf16Order::littleEndian));
    const Result imported = import({"in.ics"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(
        imported.err,
        "tovak-ics: in.ics: written in UTF-16, read as the same text in UTF-8\n"
        "tovak-ics: 1 event read, 1 occurrence from 2026-01-01 to 2026-12-31, 1 line added, 0 "
        "already there\n");
    EXPECT_EQ(
        readFile(work / "ZT_SCHED.DAT"),
        utf16("2026/01/02 10:00 初売り\r\n2026/01/05       仕事始め\r\n", Utf16Order::bigEndian));
    const Result exported = ics({"export"}, {{"SOURCE_DATE_EPOCH", "1767225600"}});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.err,
              "tovak-ics: ZT_SCHED.DAT: written in UTF-16, read as the same text in UTF-8\n");
    EXPECT_NE(exported.out.find("SUMMARY:初売り\r\n"), std::string::npos) << exported.out;
    EXPECT_NE(exported.out.find("SUMMARY:仕事始め\r\n"), std::string::npos) << exported.out;
}

// .ics -> tovak-ics -> tovak /J -> tovak-print.
TEST_F(Binary, FromACalendarFileToPrintedRefills) {
    writeFile(work / "work.ics", readFile(fixture("google-weekly.ics")));
    writeFile(work / "ZT_EVENT.DAT", "");
    const Result imported = import({"work.ics"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const Result converted = testing::runIn(work, {TOVAK_BINARY, "/S2026/01/01", "/J"});
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    const std::vector<std::string> refill = testing::utf8Lines(readFile(work / "SCHEDPRT.DAT"));
    const auto has = [&refill](const std::string& line) {
        return std::find(refill.begin(), refill.end(), line) != refill.end();
    };
    EXPECT_TRUE(has("2026/01/05(MON) 09:30 朝会"));
    EXPECT_TRUE(has("2026-01-12<MON> *+*+* 成人の日"));  // the law's holiday, from /J
    EXPECT_TRUE(has("2026/01/12(MON)       成人の日"));  // and the calendar's all-day line
    EXPECT_TRUE(has("                09:30 朝会"));
    EXPECT_TRUE(has("2026/01/20(TUE) 11:00 朝会（火曜に変更）"));
    if (std::string(TOVAK_PRINT_BINARY).empty()) GTEST_SKIP() << "tovak-print is not built here";
    // Under the sanitizers, fontconfig's caches are no leak, as in tovak-print's own tests.
    const Result printed =
        testing::runIn(work, {TOVAK_PRINT_BINARY},
                       {{"LSAN_OPTIONS", "suppressions=" TOVAK_PRINT_LEAK_SUPPRESSIONS},
                        {"G_SLICE", "always-malloc"}});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    // A tovak-print without its PDF writer makes the web page instead.
    if (TOVAK_PRINT_PDF) {
        EXPECT_TRUE(readFile(work / "SCHEDPRT.pdf").starts_with("%PDF-"));
    } else {
        EXPECT_TRUE(readFile(work / "SCHEDPRT.html").starts_with("<!DOCTYPE html>"));
    }
}

}  // namespace
}  // namespace tovak::ics
