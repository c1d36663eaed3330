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
        // Exchange: all-day events written as times from midnight to midnight,
        // marked X-MICROSOFT-CDO-ALLDAYEVENT, are days in any zone, their
        // EXDATE too; a marked FALSE stays timed.
        FixtureCase{"outlook-all-day-as-times.ics",
                    {2027, 2, 1},
                    {2027, 2, 28},
                    "Europe/Berlin",
                    false,
                    {"2027/02/08       出張（大阪）", "2027/02/09       出張（大阪）",
                     "2027/02/15       週報の締め切り", "2027/02/16 16:00 深夜メンテナンス"}},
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

// The rules a reader must get right, each with a fixture in the shape of the
// app or server that writes it.
INSTANTIATE_TEST_SUITE_P(
    ReadingRight, Fixtures,
    ::testing::Values(
        // Copies of one UID: the highest SEQUENCE, then the latest
        // LAST-MODIFIED, then DTSTAMP, then the later in the file; an override
        // given twice (once in UTC) counts once by the same rule.
        FixtureCase{
            "copies-of-one-event.ics",
            {2026, 1, 1},
            {2026, 1, 31},
            "Asia/Tokyo",
            false,
            {"2026/01/06 18:30 Piano", "2026/01/15 18:30 Piano (moved)", "2026/01/20 18:30 Piano",
             "2026/01/21       Dentist", "2026/01/24       Gym (later in the file)"}},
        // An override with RRULE and RDATE of its own is one instance, with
        // its master or without.
        FixtureCase{"override-with-a-rule.ics",
                    {2026, 2, 1},
                    {2026, 3, 31},
                    "Asia/Tokyo",
                    false,
                    {"2026/02/02 10:00 Team", "2026/02/06 09:00 Review (moved)",
                     "2026/02/10 15:00 Team (Tuesday this week)", "2026/02/16 10:00 Team",
                     "2026/02/23 10:00 Team"}},
        // RANGE=THISANDFUTURE moves the later instances an hour on (across
        // Berlin's change of clocks on 29 March) and renames them; a later
        // override of one instance still holds.
        FixtureCase{
            "this-and-future.ics",
            {2026, 3, 1},
            {2026, 4, 30},
            "Asia/Tokyo",
            false,
            {"2026/03/02 18:00 Kurs", "2026/03/09 18:00 Kurs", "2026/03/16 19:00 Kurs (neuer Raum)",
             "2026/03/24 17:00 Kurs (Dienstag)", "2026/03/30 18:00 Kurs (neuer Raum)"}},
        // RDATE;VALUE=PERIOD: two days to its end, 50 hours by its duration.
        FixtureCase{"rdate-periods.ics",
                    {2026, 3, 1},
                    {2026, 3, 31},
                    "Asia/Tokyo",
                    false,
                    {"2026/03/10 09:00 Fair", "2026/03/17 09:00 Fair", "2026/03/18       Fair",
                     "2026/03/19       Fair", "2026/03/24 09:00 Fair", "2026/03/25       Fair",
                     "2026/03/26       Fair"}},
        // P1D ends at midnight on the clock; PT24H an hour on, on the 9th.
        FixtureCase{"duration-days.ics",
                    {2026, 3, 1},
                    {2026, 3, 31},
                    "America/New_York",
                    false,
                    {"2026/03/08 00:00 Whole day on the clock",
                     "2026/03/08 00:00 Twenty-four hours", "2026/03/09       Twenty-four hours"}},
        // A date start with a time end: every day the end reaches; a time
        // start with a date end: all-day too.
        FixtureCase{"date-and-time-ends.ics",
                    {2026, 8, 1},
                    {2026, 9, 30},
                    "Asia/Tokyo",
                    false,
                    {"2026/08/03       Summer leave", "2026/08/04       Summer leave",
                     "2026/08/05       Summer leave", "2026/08/06       Summer leave",
                     "2026/08/10       Obon", "2026/08/11       Obon", "2026/09/01       Trip",
                     "2026/09/02       Trip"}},
        // VTIMEZONEs of IANA names cut short in 2020 and begun in 2027: the
        // built-in zone for 2026, the file's where it reaches (2019); one that
        // reaches the date holds even where it differs from the built-in one.
        FixtureCase{"zones-the-file-lacks.ics",
                    {2019, 1, 1},
                    {2026, 12, 31},
                    "Asia/Tokyo",
                    false,
                    {"2019/07/01 17:00 Berlin 2019", "2026/07/01 10:30 Seoul by the file",
                     "2026/07/01 17:00 Berlin summer", "2026/07/02 00:00 Chicago summer"}},
        FixtureCase{
            "vendor-tzids.ics",
            {2026, 7, 1},
            {2026, 7, 1},
            "Asia/Tokyo",
            false,
            {"2026/07/01 06:00 Auckland", "2026/07/01 17:00 London", "2026/07/01 22:00 New York"}},
        // Google's floating times are in the calendar's X-WR-TIMEZONE.
        FixtureCase{
            "google-floating-times.ics",
            {2026, 1, 1},
            {2026, 1, 31},
            "Asia/Tokyo",
            false,
            {"2026/01/06 02:00 School run", "2026/01/07       All day", "2026/01/07 02:00 In UTC"}},
        // An EXDATE and a RECURRENCE-ID in UTC name the instants of 09:00 in Tokyo.
        FixtureCase{
            "exceptions-in-utc.ics",
            {2026, 1, 1},
            {2026, 1, 31},
            "Asia/Tokyo",
            false,
            {"2026/01/05 09:00 朝礼", "2026/01/19 10:00 朝礼（遅め）", "2026/01/26 09:00 朝礼"}},
        FixtureCase{
            "exceptions-in-utc.ics",
            {2026, 1, 1},
            {2026, 1, 31},
            "UTC",
            false,
            {"2026/01/05 00:00 朝礼", "2026/01/19 01:00 朝礼（遅め）", "2026/01/26 00:00 朝礼"}},
        // Unknown escapes keep their character; a VCALENDAR inside another,
        // an escaped RRULE, one that cannot be read, a DTSTART with dashes and
        // an event after END:VCALENDAR are read; a DTSTART that is no date
        // is left out.
        FixtureCase{
            "nothing-dropped.ics",
            {2026, 5, 1},
            {2026, 5, 31},
            "Asia/Tokyo",
            false,
            {"2026/05/01       Ratio 3:1, \"quoted\" \\ done;",
             "2026/05/02       Inside a second VCALENDAR", "2026/05/03       Escaped rule",
             "2026/05/04       Escaped rule", "2026/05/06       Unreadable rule",
             "2026/05/07 10:00 Dashes and colons", "2026/05/08       After END:VCALENDAR 〓"}}));

// What was read in its own way or left out is told with its line, in the
// order of the file.
TEST(Reading, SaysWhatItReadInItsOwnWayWithTheLine) {
    ImportResult result = importBytes(readFile(fixture("nothing-dropped.ics")), {2026, 5, 1},
                                      {2026, 5, 31}, "Asia/Tokyo");
    ASSERT_TRUE(result.read);
    EXPECT_EQ(result.tally.events, 7U);
    EXPECT_EQ(result.tally.leftOut, 1U);
    std::vector<std::pair<int, std::string>> notes;
    for (const ReadNote& note : result.tally.notes) notes.emplace_back(note.line, note.text);
    EXPECT_EQ(notes,
              (std::vector<std::pair<int, std::string>>{
                  {9, "a VCALENDAR inside a VCALENDAR: its events are read as the outer one's"},
                  {19,
                   "the RRULE 'FREQ=DAILY\\;COUNT=2' has escaped separators: read as "
                   "'FREQ=DAILY;COUNT=2'"},
                  {25,
                   "the RRULE 'EVERY=MONDAY' cannot be read: the event's first occurrence alone "
                   "is imported"},
                  {30,
                   "the DTSTART '2026-05-07T10:00:00' is not written as RFC 5545 writes it: read "
                   "as 20260507T100000"},
                  {35, "the DTSTART 'next Tuesday' is not a date: the event is left out"},
                  {39, "an event outside any VCALENDAR: read all the same"}}));
    // The 〓 of the event after END:VCALENDAR names its line.
    EXPECT_EQ(result.occurrences.at(result.text.firstOccurrence).line, 39);

    result = importBytes(readFile(fixture("zones-the-file-lacks.ics")), {2019, 1, 1},
                         {2026, 12, 31}, "Asia/Tokyo");
    ASSERT_EQ(result.tally.notes.size(), 2U);  // one for each zone, none for Seoul
    EXPECT_EQ(result.tally.notes[0].line, 43);
    EXPECT_EQ(result.tally.notes[0].text,
              "the VTIMEZONE 'Europe/Berlin' (line 4) does not reach 2026-07-01: the IANA zone "
              "of that name is used for the dates it does not reach");
    EXPECT_NE(result.tally.notes[1].text.find("'America/Chicago' (line 19)"), std::string::npos);
}

// Every line of an event is named right, however its BEGIN is written.
TEST(Reading, NamesTheLineOfEveryEventHoweverItIsWritten) {
    const std::string calendar =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260101\r\nSUMMARY:a\r\n"
        "BEGIN:VALARM\r\nTRIGGER:-PT5M\r\nSUMMARY:not the event's\r\nDURATION:P9D\r\n"
        "END:VALARM\r\nEND:VEVENT\r\nBEG\r\n IN:VEV\r\n ENT\r\nDTSTART;VALUE=DATE:20260102\r\n"
        "SUMMARY:b\r\nEND:VEVENT\r\nbegin:vevent\r\ndtstart;value=date:20260103\r\nsummary:c\r\n"
        "end:vevent\r\nEND:VCALENDAR\r\n";
    const ImportResult result = importBytes(calendar, {2026, 1, 1}, {2026, 1, 31}, "UTC");
    ASSERT_TRUE(result.read) << result.problem.reason;
    ASSERT_EQ(result.occurrences.size(), 3U);
    EXPECT_EQ(result.occurrences[0].line, 2);
    EXPECT_EQ(result.occurrences[0].summary, "a");
    EXPECT_EQ(result.occurrences[0].lastDate, (CalendarDate{2026, 1, 1}));  // not the alarm's
    EXPECT_EQ(result.occurrences[1].line, 11);
    EXPECT_EQ(result.occurrences[2].line, 17);
}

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
    EXPECT_EQ(text.cut, 1U);  // for the warning

    summary.erase(0, 1);  // あ now takes bytes 255 and 256: the cut moves back one byte
    const std::string shifted =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260101\r\nSUMMARY:" + summary +
        "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    occurrences.clear();
    ASSERT_TRUE(readCalendar(shifted, settings, occurrences, tally, problem));
    EXPECT_EQ(scheduleLines(occurrences, settings.window, false, text)[0],
              "2026/01/01       " + std::string(237, 'x'));
}

// With end times, an appointment that ends overnight is one line with its
// end; one of 24 hours or more, or one whose first day is before the
// window, keeps a line on each day.
TEST(Reading, EndTimesPutAnOvernightAppointmentInOneLine) {
    const std::string calendar =
        "BEGIN:VCALENDAR\r\n"
        "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20251231T220000Z\r\nDTEND:20260101T060000Z\r\n"
        "SUMMARY:eve\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:b\r\nDTSTART:20260102T220000Z\r\nDTEND:20260103T060000Z\r\n"
        "SUMMARY:shift\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:c\r\nDTSTART:20260104T220000Z\r\nDTEND:20260105T220000Z\r\n"
        "SUMMARY:day\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    ImportResult result = importBytes(calendar, {2026, 1, 1}, {2026, 1, 31}, "UTC");
    ASSERT_TRUE(result.read);
    EXPECT_EQ(result.lines,
              (std::vector<std::string>{"2026/01/01       eve", "2026/01/02 22:00 shift",
                                        "2026/01/03       shift", "2026/01/04 22:00 day",
                                        "2026/01/05       day"}));
    std::vector<LineOrigin> origins;
    const std::vector<std::string> withEnds =
        scheduleLines(result.occurrences, dayWindow({2026, 1, 1}, {2026, 1, 31}),
                      LineSettings{false, true}, result.text, origins);
    std::vector<std::string> shown;
    for (const std::string& line : withEnds) shown.push_back(utf8(line));
    EXPECT_EQ(shown,
              (std::vector<std::string>{"2026/01/01       eve", "2026/01/02 22:00 ～06:00 shift",
                                        "2026/01/04 22:00 day", "2026/01/05       day"}));
}

// A rule that names no day its months have (30 February, 31 April) gives
// DTSTART alone, as libical gives it, when DTSTART is in the window; a rule
// of a day some of its months have goes on as ever.
TEST(Reading, ARuleOfNoDayOfItsMonthsGivesItsStartAlone) {
    const auto event = [](int i, const std::string& start, const std::string& rule) {
        return "BEGIN:VEVENT\r\nUID:" + std::to_string(i) + "\r\nDTSTART:" + start +
               "\r\nRRULE:" + rule + "\r\nSUMMARY:case " + std::to_string(i) + "\r\nEND:VEVENT\r\n";
    };
    const std::string calendar =
        "BEGIN:VCALENDAR\r\n" +
        event(0, "20260105T100000Z", "FREQ=MONTHLY;BYMONTH=2;BYMONTHDAY=30") +
        event(1, "20251201T100000Z", "FREQ=YEARLY;BYMONTH=4,6;BYMONTHDAY=31") +
        event(2, "20260110T100000Z", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-30;COUNT=3") +
        event(3, "20260112T100000Z", "FREQ=DAILY;BYMONTH=2;BYMONTHDAY=31;BYDAY=MO") +
        event(4, "20260115T100000Z", "FREQ=MONTHLY;BYMONTH=2,3;BYMONTHDAY=30") +
        "END:VCALENDAR\r\n";
    const ImportResult result = importBytes(calendar, {2026, 1, 1}, {2027, 12, 31}, "UTC");
    ASSERT_TRUE(result.read);
    EXPECT_EQ(result.lines,
              (std::vector<std::string>{"2026/01/05 10:00 case 0", "2026/01/10 10:00 case 2",
                                        "2026/01/12 10:00 case 3", "2026/01/15 10:00 case 4",
                                        "2026/03/30 10:00 case 4", "2027/03/30 10:00 case 4"}));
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
