// Export: content lines, the calendar of the organiser's files, and the
// round trip back through import.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "calendarreader.h"
#include "calendarwriter.h"
#include "contentlines.h"
#include "schedulefile.h"
#include "schedulelines.h"
#include "support.h"
#include "zones.h"

namespace tovak::ics {
namespace {

using testing::cp932;
using testing::scheduleOf;

std::vector<std::string> splitCrlf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(at) + "<no CRLF>");
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST(ContentLines, EscapeTheCharactersTextValuesReserve) {
    EXPECT_EQ(escapedText("a,b;c\\d\ne"), "a\\,b\\;c\\\\d\\ne");
    // A tab stays; the other control characters, which no content line may
    // hold, become blanks.
    EXPECT_EQ(escapedText(std::string("a\tb\x01"
                                      "c\x1B[2J\x7F\0z",
                                      12)),
              "a\tb c [2J  z");
}

TEST(ContentLines, FoldAt75OctetsNeverInsideAUtf8Character) {
    for (std::size_t ascii = 0; ascii < 4; ++ascii) {
        std::string line = "SUMMARY:" + std::string(ascii, 'a');
        for (int i = 0; i < 60; ++i) line += "あ";  // three octets each
        std::string out;
        appendContentLine(out, line);
        std::string unfolded;
        const std::vector<std::string> physical = splitCrlf(out);
        ASSERT_GT(physical.size(), 2U);
        for (std::size_t i = 0; i < physical.size(); ++i) {
            const std::string& each = physical[i];
            EXPECT_LE(each.size(), mostOctetsOfALine) << i;
            if (i > 0) {
                ASSERT_EQ(each.front(), ' ');
                // The first octet after the blank begins a character.
                EXPECT_NE(static_cast<unsigned char>(each[1]) & 0xC0, 0x80) << i;
            }
            unfolded += i == 0 ? each : each.substr(1);
        }
        EXPECT_EQ(unfolded, line);
    }
}

ExportSettings fixedSettings() {
    ExportSettings settings;
    settings.stamp = 1767225600;  // 2026-01-01 00:00:00 UTC
    settings.daysOffYear = 2026;
    return settings;
}

// A word in the time field and the text after it make one summary: a word
// or a double-byte character that runs across byte 17 is not split by a
// blank put between the fields.
TEST(Export, AWordAcrossTheTimeFieldStaysWhole) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2026/01/09 9:00 short time", "SUMMARY:9:00 short time"},
        {"2026/01/10 終日 終日", "SUMMARY:終日 終日"},
        {"2026/01/07 終日  旅行", "SUMMARY:終日 旅行"},
        {"2026/01/06 終日", "SUMMARY:終日"},
    };
    for (const auto& [line, summary] : cases) {
        ExportTally tally;
        const std::string calendar = writeCalendar(scheduleOf({line}), "", fixedSettings(), tally);
        const std::vector<std::string> lines = splitCrlf(calendar);
        EXPECT_NE(std::find(lines.begin(), lines.end(), summary), lines.end()) << line;
    }
}

// The end a timed line's text begins with: on its day, at midnight, on the
// next day when it is before the start (an overnight shift); one that is the
// start, or no time at all, stays in the summary, and the event gets
// --duration's hour.
TEST(Export, TheEndALineBeginsWith) {
    const std::vector<std::array<std::string, 3>> cases = {
        {"2026/01/09 10:00 ～11:30 会議", "DTEND:20260109T113000", "SUMMARY:会議"},
        {"2026/01/09 10:00 ~11:30 会議", "DTEND:20260109T113000", "SUMMARY:会議"},
        {"2026/01/09 23:00 ～24:00 夜勤", "DTEND:20260110T000000", "SUMMARY:夜勤"},
        {"2026/01/09 22:00 ～06:00 夜勤", "DTEND:20260110T060000", "SUMMARY:夜勤"},
        {"2026/01/09 22:00 ～22:00 夜勤", "DTEND:20260109T230000", "SUMMARY:～22:00 夜勤"},
        {"2026/01/09 22:00 ～25:00 夜勤", "DTEND:20260109T230000", "SUMMARY:～25:00 夜勤"},
        {"2026/01/09 23:30 ～ 夜勤", "DTEND:20260110T000000", "SUMMARY:～ 夜勤"},
    };
    for (const auto& [line, end, summary] : cases) {
        ExportTally tally;
        const std::string calendar = writeCalendar(scheduleOf({line}), "", fixedSettings(), tally);
        const std::vector<std::string> lines = splitCrlf(calendar);
        EXPECT_NE(std::find(lines.begin(), lines.end(), end), lines.end()) << line << calendar;
        EXPECT_NE(std::find(lines.begin(), lines.end(), summary), lines.end()) << line;
    }
}

TEST(Export, WritesTheScheduleAndTheEventFileAsEvents) {
    const std::string schedule = scheduleOf(
        {"2026/01/05 10:00 歯医者", "2026/01/06       終日の用事", "2026/01/07 終日  旅行",
         "2026/01/08 10:00 歯医者", "2026/02/30 10:00 no such day", "", "2026/01/05 10:00 歯医者"});
    const std::string events =
        scheduleOf({"H 05/17'95 創立記念日", "H 08/13", "", "H 13/40'26 bad", "E not the section"});
    ExportTally tally;
    const std::string calendar = writeCalendar(schedule, events, fixedSettings(), tally);
    const std::vector<std::string> lines = splitCrlf(calendar);
    const std::vector<std::string> expected{"BEGIN:VCALENDAR",
                                            "VERSION:2.0",
                                            "PRODID:-//tovak//tovak-ics " TOVAK_VERSION "//EN",
                                            "CALSCALE:GREGORIAN",
                                            "BEGIN:VEVENT",
                                            lines[5],
                                            "DTSTAMP:20260101T000000Z",
                                            "DTSTART:20260105T100000",
                                            "DTEND:20260105T110000",
                                            "SUMMARY:歯医者",
                                            "END:VEVENT",
                                            "BEGIN:VEVENT",
                                            lines[12],
                                            "DTSTAMP:20260101T000000Z",
                                            "DTSTART;VALUE=DATE:20260106",
                                            "DTEND;VALUE=DATE:20260107",
                                            "SUMMARY:終日の用事",
                                            "END:VEVENT",
                                            "BEGIN:VEVENT",
                                            lines[19],
                                            "DTSTAMP:20260101T000000Z",
                                            "DTSTART;VALUE=DATE:20260107",
                                            "DTEND;VALUE=DATE:20260108",
                                            "SUMMARY:終日 旅行",
                                            "END:VEVENT",
                                            "BEGIN:VEVENT",
                                            lines[26],
                                            "DTSTAMP:20260101T000000Z",
                                            "DTSTART:20260108T100000",
                                            "DTEND:20260108T110000",
                                            "SUMMARY:歯医者",
                                            "END:VEVENT",
                                            "BEGIN:VEVENT",
                                            lines[33],
                                            "DTSTAMP:20260101T000000Z",
                                            "DTSTART:20260105T100000",
                                            "DTEND:20260105T110000",
                                            "SUMMARY:歯医者",
                                            "END:VEVENT",
                                            "BEGIN:VEVENT",
                                            lines[40],
                                            "DTSTAMP:20260101T000000Z",
                                            "DTSTART;VALUE=DATE:19950517",
                                            "DTEND;VALUE=DATE:19950518",
                                            "SUMMARY:創立記念日",
                                            "END:VEVENT",
                                            "BEGIN:VEVENT",
                                            lines[47],
                                            "DTSTAMP:20260101T000000Z",
                                            "DTSTART;VALUE=DATE:20260813",
                                            "DTEND;VALUE=DATE:20260814",
                                            "RRULE:FREQ=YEARLY",
                                            "SUMMARY:私の休日",
                                            "END:VEVENT",
                                            "END:VCALENDAR"};
    EXPECT_EQ(lines, expected);
    // A UID depends on the line's bytes and how many of the same came before.
    EXPECT_EQ(lines[5].substr(0, 4), "UID:");
    EXPECT_NE(lines[5], lines[26]);
    EXPECT_EQ(lines[5].substr(0, 21), lines[33].substr(0, 21));
    EXPECT_NE(lines[5], lines[33]);
    EXPECT_EQ(tally.events, 7U);
    EXPECT_EQ(tally.schedule.undated, 1U);
    EXPECT_EQ(tally.schedule.firstUndatedLine, 5);
    EXPECT_EQ(tally.eventFile.undated, 1U);
    EXPECT_EQ(tally.eventFile.firstUndatedLine, 4);
    // The same input gives the same bytes, UIDs included.
    ExportTally again;
    EXPECT_EQ(writeCalendar(schedule, events, fixedSettings(), again), calendar);
}

TEST(Export, InAZoneWritesItsVtimezoneAndTzid) {
    ExportSettings settings = fixedSettings();
    settings.zone = zoneByName("Tokyo Standard Time");
    settings.zoneName = "Asia/Tokyo";
    settings.durationMinutes = 90;
    ExportTally tally;
    const std::string calendar =
        writeCalendar(scheduleOf({"2026/01/05 23:00 late"}), "", settings, tally);
    EXPECT_NE(calendar.find("BEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\n"), std::string::npos)
        << calendar;
    // It ends at midnight at the latest: the appointment stays on its day.
    EXPECT_NE(
        calendar.find(
            "DTSTART;TZID=Asia/Tokyo:20260105T230000\r\nDTEND;TZID=Asia/Tokyo:20260106T000000\r\n"),
        std::string::npos);
}

// Every schedule line with a real date, an "HH:MM " or blank time field and
// text that converts and holds no control character comes back byte for
// byte from export and import.
TEST(RoundTrip, GivesBackEveryLineByteForByte) {
    std::string longText;
    for (int i = 0; i < 119; ++i)
        longText += i % 3 == 0 ? "漢" : "a";  // long enough to be folded, cut nowhere
    const std::vector<std::string> utf8Lines{
        "1995/04/04       ",
        "1995/04/04 10:00 社内研修の講師を務める、資料は前日までに人数分コピー",
        "1995/04/04 10:00 社内研修の講師を務める、資料は前日までに人数分コピー",
        "2026/01/05 00:00 midnight, comma; semicolon \\ backslash",
        "2026/01/05 23:59   late, with  blanks at both ends  ",
        "2026/01/06       ①②③ ～ ＮＥＣ特殊文字 ｶﾀｶﾅ",
        "2026/01/07 12:00    ",
        "2026/12/31       " + longText,
    };
    const std::string schedule = scheduleOf(utf8Lines);
    for (const char* zone : {"", "Asia/Tokyo", "America/New_York", "UTC"}) {
        ExportSettings settings = fixedSettings();
        if (*zone != '\0') {
            settings.zone = zoneByName(zone);
            settings.zoneName = zone;
        }
        ExportTally exportTally;
        const std::string calendar = writeCalendar(schedule, "", settings, exportTally);
        ReadSettings reading{dayWindow({1000, 1, 1}, {9999, 12, 31}),
                             settings.zone ? settings.zone : zoneByName("Asia/Tokyo")};
        std::vector<Occurrence> occurrences;
        ReadTally tally;
        ReadProblem problem;
        ASSERT_TRUE(readCalendar(calendar, reading, occurrences, tally, problem)) << problem.reason;
        TextTally text;
        const std::string imported =
            joinScheduleLines(scheduleLines(occurrences, reading.window, false, text));
        EXPECT_EQ(testing::utf8Lines(imported), utf8Lines) << zone;
        if (testing::utf8Lines(imported) == utf8Lines) {
            EXPECT_EQ(imported, schedule) << zone;
        }
        EXPECT_EQ(text.replaced, 0U);
    }
}

}  // namespace
}  // namespace tovak::ics
