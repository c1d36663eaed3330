#include "formats/scheduleline.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "formats/generated.h"
#include "formats/lines.h"
#include "text/bytestring.h"

namespace tovak {
namespace {

using testing::Generator;

// What the writer writes, the reader reads back: the date, the time (or
// none) and the text, for dates over the whole range and texts of every
// character class; a text too long for the line comes back cut whole
// characters short of 255 bytes.
TEST(ScheduleLineRoundTrip, DateTimeAndTextComeBack) {
    Generator generate;
    for (int i = 0; i < 5000; ++i) {
        const CalendarDate date = generate.plainDate();
        const int minute = generate.between(0, 4) == 0 ? untimed : generate.between(0, 24 * 60 - 1);
        const std::string text = generate.text(300);
        const std::string line = writeScheduleLine(date, minute, text);
        const ScheduleFields fields = readScheduleLine(line);
        ASSERT_TRUE(fields.dated) << line;
        EXPECT_EQ(fields.date, date);
        EXPECT_EQ(fields.startMinute, minute) << line;
        EXPECT_EQ(fields.form, LineForm::wellFormed) << line;
        EXPECT_LE(line.size(), lineCapacity);
        EXPECT_EQ(fields.text, cutToCapacity(text, lineCapacity - (textStart - 1))) << line;
    }
}

// Lines joined with any of the line ends the converter reads come apart
// into the same lines; a Ctrl-Z ends the text and is kept as the tail.
TEST(ScheduleLineRoundTrip, LinesSplitAsTheyWereJoined) {
    Generator generate;
    const std::vector<std::string> ends = {"\r\n", "\n", "\r"};
    for (int i = 0; i < 500; ++i) {
        std::vector<std::string> lines;
        std::string bytes;
        const int count = generate.between(0, 20);
        for (int n = 0; n < count; ++n) {
            lines.push_back(writeScheduleLine(generate.plainDate(), untimed, generate.text(60)));
            bytes += lines.back();
            if (n + 1 < count || generate.between(0, 1) == 1)
                bytes += ends[static_cast<std::size_t>(generate.between(0, 2))];
        }
        const bool withTail = generate.between(0, 3) == 0;
        if (withTail) bytes += "\x1A trailing";
        const SplitFile split = splitLines(bytes);
        ASSERT_EQ(split.lines.size(), lines.size()) << i;
        for (std::size_t n = 0; n < lines.size(); ++n) EXPECT_EQ(split.lines[n].text, lines[n]);
        EXPECT_EQ(split.tail, withTail ? "\x1A trailing" : "");
    }
}

// A line ended by CR at the end of the bytes read so far may be the first
// half of CR LF: it is held back until the bytes are final.
TEST(ScheduleLineSplit, ACarriageReturnAtTheEndWaitsForWhatFollows) {
    LineSpan span;
    EXPECT_FALSE(nextLine("abc\r", 0, false, span));
    EXPECT_FALSE(nextLine("abc", 0, false, span));
    ASSERT_TRUE(nextLine("abc\r", 0, true, span));
    EXPECT_EQ(span.end, 3U);
    EXPECT_EQ(span.next, 4U);
    ASSERT_TRUE(nextLine("abc\r\nd", 0, false, span));
    EXPECT_EQ(span.next, 5U);
}

// The first departure from the organiser's form, for the check of the
// schedule file's lines to name; readScheduleDate gives the date of the
// lines that readScheduleLine reads as dated, and no other.
TEST(ScheduleLineForm, TheFirstDepartureIsNamed) {
    const std::vector<std::tuple<std::string, LineForm, int>> cases = {
        {"2026/01/05 10:30 meeting", LineForm::wellFormed, 630},
        {"2026/01/05        all day", LineForm::wellFormed, untimed},
        {"2026/01/05", LineForm::wellFormed, untimed},
        {"2026/01/05 23:59", LineForm::wellFormed, 1439},
        {"2026/1/05  10:30 x", LineForm::fieldNotDigits, 630},
        {"2026/0a/05 10:30 x", LineForm::fieldNotDigits, 630},
        {"2026/02/29 10:30 x", LineForm::noSuchDay, 630},
        {"2026/13/01 10:30 x", LineForm::noSuchMonth, 630},
        {"2026/00/01 10:30 x", LineForm::noSuchMonth, 630},
        {"2026/04/31 10:30 x", LineForm::noSuchDay, 630},
        {"2026/04/00 10:30 x", LineForm::noSuchDay, 630},
        {"0999/01/01 10:30 x", LineForm::yearOutOfRange, 630},
        {"2026/01/05x10:30 x", LineForm::noBlankAfterDate, 630},
        {"2026/01/05 24:00 x", LineForm::timeNotClock, untimed},
        {"2026/01/05 9:30  x", LineForm::timeNotClock, untimed},
        {"2026/01/05 10:30x ", LineForm::noBlankAfterTime, untimed},
        {"2026/01/05 10:0  x", LineForm::timeNotClock, untimed},
        {"2026/01/05 a", LineForm::wellFormed, untimed},
        {"2026/01/05 all day", LineForm::wellFormed, untimed},
        {"2026/01/05 \x8F\x49\x93\xFA x", LineForm::wellFormed, untimed},  // 終日
        {"2026/01/0", LineForm::fieldNotDigits, untimed},
    };
    for (const auto& [line, form, minute] : cases) {
        const ScheduleFields fields = readScheduleLine(line);
        EXPECT_EQ(fields.form, form) << line;
        EXPECT_EQ(fields.startMinute, minute) << line;
        const CalendarDate untouched{1, 1, 1};
        CalendarDate date = untouched;
        EXPECT_EQ(readScheduleDate(line, date), fields.dated) << line;
        EXPECT_EQ(date, fields.dated ? fields.date : untouched) << line;
    }
}

}  // namespace
}  // namespace tovak
