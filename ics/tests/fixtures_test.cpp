// The shapes of .ics files the common calendar apps write, each with the
// schedule lines it must give.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include "calendarreader.h"
#include "schedulelines.h"
#include "support.h"
#include "zones.h"

namespace tovak::ics {
namespace {

using testing::fixture;
using testing::readFile;
using testing::utf8;

struct ImportResult {
    bool read = false;
    ReadTally tally;
    ReadProblem problem;
    TextTally text;
    std::vector<Occurrence> occurrences;
    std::vector<std::string> lines;  // UTF-8
};

ImportResult importBytes(const std::string& bytes, CalendarDate from, CalendarDate to,
                         const char* zone, bool withLocation = false) {
    ImportResult result;
    ReadSettings settings{dayWindow(from, to), zoneByName(zone)};
    EXPECT_NE(settings.shownZone, nullptr) << zone;
    result.read = readCalendar(bytes, settings, result.occurrences, result.tally, result.problem);
    for (const std::string& line :
         scheduleLines(result.occurrences, settings.window, withLocation, result.text))
        result.lines.push_back(utf8(line));
    return result;
}

struct FixtureCase {
    const char* file;
    CalendarDate from;
    CalendarDate to;
    const char* zone;
    bool withLocation;
    std::vector<std::string> lines;
};

class Fixtures : public ::testing::TestWithParam<FixtureCase> {};

// "google_weekly_AsiaTokyo_WithLocation": the file, the zone and the
// location, as a test's name may be spelt.
std::string fixtureName(const ::testing::TestParamInfo<FixtureCase>& info) {
    std::string name;
    const std::string_view file = info.param.file;
    for (const char c : file.substr(0, file.rfind('.'))) name += c == '-' ? '_' : c;
    name += '_';
    for (const char c : std::string_view(info.param.zone))
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
    if (info.param.withLocation) name += "_WithLocation";
    return name;
}

TEST_P(Fixtures, GiveTheirScheduleLines) {
    const FixtureCase& c = GetParam();
    const ImportResult result =
        importBytes(readFile(fixture(c.file)), c.from, c.to, c.zone, c.withLocation);
    ASSERT_TRUE(result.read) << result.problem.line << ": " << result.problem.reason;
    EXPECT_EQ(result.lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    CommonApps, Fixtures,
    ::testing::Values(
        // Google: a weekly rule with UNTIL and BYDAY, an EXDATE, one occurrence
        // moved by a RECURRENCE-ID override, one cancelled by another; an
        // all-day line goes before the timed ones of its day.
        FixtureCase{"google-weekly.ics",
                    {2026, 1, 1},
                    {2026, 1, 31},
                    "Asia/Tokyo",
                    false,
                    {"2026/01/05 09:30 朝会", "2026/01/07 09:30 朝会", "2026/01/12       成人の日",
                     "2026/01/12 09:30 朝会", "2026/01/20 11:00 朝会（火曜に変更）",
                     "2026/01/21 09:30 朝会", "2026/01/28 09:30 朝会"}},
        FixtureCase{"google-weekly.ics",
                    {2026, 1, 6},
                    {2026, 1, 7},
                    "Asia/Tokyo",
                    true,
                    {"2026/01/07 09:30 朝会 @ 会議室A"}},
        // Apple: a multi-day all-day event (DTEND exclusive) with escaped
        // comma and semicolon; a monthly BYMONTHDAY rule with COUNT whose
        // SUMMARY is folded in the middle of a UTF-8 character.
        FixtureCase{"apple-allday.ics",
                    {2026, 1, 1},
                    {2026, 12, 31},
                    "Asia/Tokyo",
                    false,
                    {"2026/01/25       家賃の振込", "2026/02/25       家賃の振込",
                     "2026/03/25       家賃の振込", "2026/05/02       家族旅行, 箱根; 温泉",
                     "2026/05/03       家族旅行, 箱根; 温泉"}},
        // Outlook: its own VTIMEZONE under a Windows name, a weekly rule across
        // the change to summer time in Europe (29 March), and a Windows name
        // with no VTIMEZONE at all.
        FixtureCase{"outlook-windows-zones.ics",
                    {2026, 3, 1},
                    {2026, 4, 30},
                    "Asia/Tokyo",
                    false,
                    {"2026/03/20 18:00 本社との電話会議", "2026/03/27 18:00 本社との電話会議",
                     "2026/04/01 09:00 入社式", "2026/04/03 17:00 本社との電話会議"}},
        FixtureCase{"outlook-windows-zones.ics",
                    {2026, 3, 1},
                    {2026, 4, 30},
                    "Europe/Berlin",
                    true,
                    {"2026/03/20 10:00 本社との電話会議 @ Frankfurt",
                     "2026/03/27 10:00 本社との電話会議 @ Frankfurt", "2026/04/01 02:00 入社式",
                     "2026/04/03 10:00 本社との電話会議 @ Frankfurt"}},
        // Thunderbird: the last weekday of each month (BYSETPOS=-1), COUNT, and an RDATE.
        FixtureCase{
            "thunderbird-bysetpos.ics",
            {2026, 1, 1},
            {2026, 6, 30},
            "Asia/Tokyo",
            false,
            {"2026/01/30 17:00 月末締め", "2026/02/27 17:00 月末締め", "2026/03/31 17:00 月末締め",
             "2026/04/30 17:00 月末締め", "2026/05/15 17:00 月末締め"}},
        // Timed events over several days (UTC times converted), one ending at
        // midnight, a floating time, an all-day event begun before the window.
        FixtureCase{"timed-multiday.ics",
                    {2026, 2, 1},
                    {2026, 2, 28},
                    "Asia/Tokyo",
                    false,
                    {"2026/02/01       出張", "2026/02/02       出張", "2026/02/10 22:00 夜行バス",
                     "2026/02/11       夜行バス", "2026/02/12       夜行バス",
                     "2026/02/14 18:00 Valentine dinner", "2026/02/20 08:30 Floating alarm"}},
        FixtureCase{"timed-multiday.ics",
                    {2026, 2, 1},
                    {2026, 2, 28},
                    "America/New_York",
                    false,
                    {"2026/02/01       出張", "2026/02/02       出張", "2026/02/10 08:00 夜行バス",
                     "2026/02/11       夜行バス", "2026/02/14 04:00 Valentine dinner",
                     "2026/02/20 08:30 Floating alarm"}},
        // The night the clocks of New York go forward skips 02:00-03:00: a
        // time in the gap is the time an hour on, and the week after keeps
        // the time of DTSTART (libical carries the hour on).
        FixtureCase{"dst-gap.ics",
                    {2026, 3, 1},
                    {2026, 3, 31},
                    "America/New_York",
                    false,
                    {"2026/03/01 02:30 night shift", "2026/03/08 03:15 in the gap",
                     "2026/03/08 03:30 night shift", "2026/03/15 02:30 night shift"}},
        FixtureCase{"dst-gap.ics",
                    {2026, 3, 1},
                    {2026, 3, 31},
                    "Asia/Tokyo",
                    false,
                    {"2026/03/01 16:30 night shift", "2026/03/08 16:15 in the gap",
                     "2026/03/08 16:30 night shift", "2026/03/15 15:30 night shift"}},
        // Two calendars in one file, each with a VTIMEZONE of its own.
        FixtureCase{"two-calendars.ics",
                    {2026, 1, 5},
                    {2026, 1, 6},
                    "UTC",
                    false,
                    {"2026/01/05 05:00 first calendar", "2026/01/05 15:00 second calendar"}},
        // A cancelled event, an unknown TZID (floating), no DTSTART, an endless
        // rule begun years before the window, a character code page 932 lacks,
        // a line break and a tab, bytes that are not UTF-8.
        FixtureCase{"odd-events.ics",
                    {2026, 1, 1},
                    {2026, 12, 31},
                    "Asia/Tokyo",
                    false,
                    {"2026/01/09 07:00 Every hundred days", "2026/03/02 10:00 Unknown zone",
                     "2026/03/03       Party 〓   with tabs", "2026/03/04       bad 〓〓 bytes",
                     "2026/04/19 07:00 Every hundred days", "2026/07/28 07:00 Every hundred days",
                     "2026/11/05 07:00 Every hundred days"}}),
    fixtureName);

TEST(Reading, CountsWhatItLeftOutAndTheZonesItDidNotKnow) {
    const ImportResult result = importBytes(readFile(fixture("odd-events.ics")), {2026, 1, 1},
                                            {2026, 12, 31}, "Asia/Tokyo");
    ASSERT_TRUE(result.read);
    EXPECT_EQ(result.tally.events, 6U);
    EXPECT_EQ(result.tally.withoutStart, 1U);
    EXPECT_EQ(result.tally.firstWithoutStartLine, 15);
    ASSERT_EQ(result.tally.unknownZones.size(), 1U);
    EXPECT_EQ(result.tally.unknownZones[0].tzid, "Mars/Olympus_Mons");
    EXPECT_EQ(result.tally.unknownZones[0].line, 10);
    EXPECT_EQ(result.text.replaced, 3U);  // the emoji and the two bytes
    // The first line that has one: its date, its event's summary and line.
    EXPECT_EQ(result.text.firstDate, (CalendarDate{2026, 3, 3}));
    const Occurrence& first = result.occurrences.at(result.text.firstOccurrence);
    EXPECT_EQ(first.summary, "Party 🎉 \n with\ttabs");
    EXPECT_EQ(first.line, 25);
}

// An emoji as a calendar app writes it, of several code points, is the one
// character a reader sees: one 〓, counted once.
TEST(Texts, AnEmojiOfSeveralCodePointsBecomesOneMark) {
    struct Case {
        const char* summary;
        const char* line;  // UTF-8 of the code page 932 text
        std::size_t replaced;
    };
    const Case cases[] = {
        {"✈️出張", "〓出張", 1},                     // a variation selector
        {"👍🏻 了解", "〓 了解", 1},                 // a skin tone
        {"👨‍👩‍👧 家族で", "〓 家族で", 1},  // zero-width joiners
        {"🏃‍♀️ 朝ラン", "〓 朝ラン", 1},  // a joined ♀, which code page 932 has alone
        {"🇯🇵🇺🇸 会議", "〓〓 会議", 2},                // two flags of two letters each
        {"1️⃣ 議題", "1 議題", 0},              // a keycap keeps its digit
        {"☆︎ 葛󠄀飾", "☆ 葛飾", 0},   // selectors after characters code page 932 has
        {"a\xE2\x80\x8D\xFF b", "a〓 b", 1},  // a joiner before a byte that is no UTF-8
        {"🎂", "〓", 1},
    };
    for (const Case& c : cases) {
        Occurrence occurrence;
        occurrence.summary = c.summary;
        std::size_t replaced = 0;
        EXPECT_EQ(utf8(lineText(occurrence, false, replaced)), c.line) << c.summary;
        EXPECT_EQ(replaced, c.replaced) << c.summary;
    }
}

// Every Windows name of the table stands for a zone the IANA database has,
// and a name Outlook writes without its VTIMEZONE finds it.
TEST(Zones, EveryWindowsNameFindsItsZone) {
    for (const WindowsZone& zone : windowsZoneTable()) {
        EXPECT_EQ(ianaZoneOfWindowsName(zone.windowsName), zone.ianaName);
        EXPECT_NE(zoneByName(zone.windowsName), nullptr)
            << zone.windowsName << " -> " << zone.ianaName;
    }
    EXPECT_EQ(ianaZoneOfWindowsName("India Standard Time"), "Asia/Calcutta");
    EXPECT_EQ(ianaZoneOfWindowsName("Mars Standard Time"), "");
}

TEST(Reading, CutsALongLineWithoutSplittingADoubleByteCharacter) {
    std::string summary(238, 'x');  // 17 + 238 = 255 bytes: the cut falls after the last x
    summary += "あいう";
    const std::string calendar =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260101\r\nSUMMARY:" + summary +
        "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    ReadSettings settings{dayWindow({2026, 1, 1}, {2026, 1, 1}), zoneByName("UTC")};
    std::vector<Occurrence> occurrences;
    ReadTally tally;
    ReadProblem problem;
    ASSERT_TRUE(readCalendar(calendar, settings, occurrences, tally, problem));
    TextTally text;
    const std::vector<std::string> lines = scheduleLines(occurrences, settings.window, false, text);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].size(), 255U);
    EXPECT_EQ(lines[0].substr(17), std::string(238, 'x'));

    summary.erase(0, 1);  // あ now takes bytes 255 and 256: the cut moves back one byte
    const std::string shifted =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260101\r\nSUMMARY:" + summary +
        "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    occurrences.clear();
    ASSERT_TRUE(readCalendar(shifted, settings, occurrences, tally, problem));
    EXPECT_EQ(scheduleLines(occurrences, settings.window, false, text)[0],
              "2026/01/01       " + std::string(237, 'x'));
}

TEST(Reading, RefusesARuleWithMoreOccurrencesThanTheLimit) {
    const std::string calendar =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20260101T000000Z\r\nRRULE:FREQ="
        "SECONDLY\r\nSUMMARY:tick\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n";
    ReadSettings settings{dayWindow({2026, 1, 1}, {2026, 12, 31}), zoneByName("UTC")};
    std::vector<Occurrence> occurrences;
    ReadTally tally;
    ReadProblem problem;
    EXPECT_FALSE(readCalendar(calendar, settings, occurrences, tally, problem));
    EXPECT_EQ(problem.line, 2);
    EXPECT_NE(problem.reason.find("\"tick\" repeats more than 100000 times"), std::string::npos)
        << problem.reason;
    EXPECT_TRUE(occurrences.empty());
}

}  // namespace
}  // namespace tovak::ics
