#include "formats/refillfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "formats/eventfile.h"
#include "formats/generated.h"
#include "formats/scheduleline.h"
#include "notes/daynotes.h"
#include "support.h"
#include "text/bytestring.h"

namespace tovak {
namespace {

using testing::Generator;

struct WrittenItem {
    std::string time;
    std::string text;
};

// A day as the schedule and event files give it.
struct WrittenDay {
    CalendarDate date;
    std::string note;    // empty: none
    bool event = false;  // the note is an event's, not a national holiday's
    std::vector<WrittenItem> items;
};

std::string startOption(CalendarDate date) {
    std::string option = writeScheduleLine(date, untimed, {}).substr(0, dateField.length);
    return "/S" + option;
}

// The name of the built-in national holiday on the day, or empty.
std::string builtinHoliday(CalendarDate date) {
    const std::string monthDay = writeScheduleLine(date, untimed, {}).substr(5, 5);
    const std::string digits = monthDay.substr(0, 2) + monthDay.substr(3, 2);
    for (const BuiltinHoliday& holiday : builtinHolidays)
        if (holiday.monthDay == digits) return std::string(holiday.name);
    return {};
}

// Days from the start on, some with items (a time on every further item: a
// further item with a blank time field would read as a continuation), some
// with an event's note where the built-in holidays leave the day free.
std::vector<WrittenDay> generateDays(Generator& generate, CalendarDate start) {
    std::vector<WrittenDay> days;
    CalendarDate date = start;
    const int count = generate.between(1, 40);
    for (int i = 0; i < count; ++i, date = nextDay(date)) {
        WrittenDay day{date, builtinHoliday(date), false, {}};
        const bool eventYear = date.year >= 1990 && date.year <= 2089;
        if (eventYear && day.note.empty() && generate.between(0, 4) == 0) {
            day.event = true;
            day.note = generate.text(eventNameLength);
            while (!day.note.empty() && day.note.back() == ' ') day.note.pop_back();
            if (day.note.empty()) day.note = "x";
        }
        const int items = generate.between(0, 3);
        for (int n = 0; n < items; ++n) {
            const bool timed = n > 0 || generate.between(0, 2) > 0;
            const int minute = timed ? generate.between(0, 24 * 60 - 1) : untimed;
            const std::string line = writeScheduleLine(date, minute, generate.text(280));
            day.items.push_back({line.substr(timeField.start - 1, timeField.length),
                                 std::string(restOf(line, textStart))});
        }
        days.push_back(std::move(day));
    }
    // The last day has an item, or the diary would end before it.
    if (days.back().items.empty()) days.back().items.push_back({"10:00 ", "last"});
    return days;
}

std::string scheduleOf(const std::vector<WrittenDay>& days) {
    std::string bytes;
    for (const WrittenDay& day : days)
        for (const WrittenItem& item : day.items) {
            std::string line = writeScheduleLine(day.date, untimed, {});
            line.replace(timeField.start - 1, timeField.length, item.time);
            bytes += line + item.text + "\r\n";
        }
    return bytes;
}

std::string eventsOf(const std::vector<WrittenDay>& days) {
    std::string bytes = "events\r\n";
    for (const WrittenDay& day : days)
        if (day.event) bytes += writeDatedEvent(day.date, day.note) + "\r\n";
    return bytes;
}

// What the converter writes, the reader reads back: every day from the start
// with its date and weekday, its note, its items with their times and whole
// texts, for start dates over the whole range, texts of every character
// class, widths 40-255 and pages of 0-255 lines; each page but the last ends
// with the free-memo heading, and a day after a Sunday has the double rule
// unless it opens a page.
TEST(RefillFileRoundTrip, TheConvertersDaysComeBack) {
    Generator generate;
    for (int run = 0; run < 300; ++run) {
        CalendarDate start = generate.plainDate();
        if (start.year == lastPlainYear) start.year = static_cast<std::int16_t>(lastPlainYear - 1);
        const int width =
            generate.between(static_cast<int>(minLineWidth), static_cast<int>(maxLineWidth));
        const int pageLength = generate.between(0, static_cast<int>(maxPageLength));
        const std::vector<WrittenDay> written = generateDays(generate, start);
        const std::string options = "/H" + std::to_string(width) + " /L" +
                                    std::to_string(pageLength) + " " + startOption(start);
        SCOPED_TRACE(options);
        const RefillWriter writer =
            testing::convertInMemory(scheduleOf(written), eventsOf(written), options, start);
        const std::string bytes = memoryContents(writer.output);  // the pages' views point into it
        const std::vector<RefillPageDays> pages = readRefillDays(bytes);

        std::size_t next = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const RefillPageDays& page = pages[p];
            EXPECT_EQ(page.otherLines, 0U) << "page " << p;
            EXPECT_EQ(page.memoHeading, p + 1 < pages.size()) << "page " << p;
            for (std::size_t d = 0; d < page.days.size(); ++d, ++next) {
                ASSERT_LT(next, written.size());
                const RefillDay& day = page.days[d];
                const WrittenDay& expected = written[next];
                const int weekday = weekdayOf(dayNumberOf(expected.date));
                ASSERT_TRUE(day.dated) << day.date;
                EXPECT_EQ(day.calendarDate, expected.date);
                EXPECT_EQ(day.weekday, weekday);
                const bool afterSunday =
                    d > 0 && weekdayOf(dayNumberOf(written[next - 1].date)) == 0;
                EXPECT_EQ(day.afterSunday, afterSunday) << day.date;
                EXPECT_EQ(day.hasNote, !expected.note.empty()) << day.date;
                if (day.hasNote) {
                    constexpr std::size_t beforeName = headerCapacity - 14;
                    EXPECT_EQ(day.noteName,
                              cutToCapacity(expected.note, headerCapacity - beforeName));
                    EXPECT_EQ(day.noteCut, beforeName + day.noteName.size() + 1 >= headerCapacity);
                }
                ASSERT_EQ(day.items.size(), expected.items.size()) << day.date;
                for (std::size_t i = 0; i < day.items.size(); ++i) {
                    EXPECT_EQ(day.items[i].time, expected.items[i].time) << day.date;
                    EXPECT_EQ(day.items[i].text, expected.items[i].text) << day.date;
                    for (const std::string_view piece : day.items[i].lines)
                        EXPECT_LE(piece.size(), static_cast<std::size_t>(width)) << day.date;
                }
            }
        }
        EXPECT_EQ(next, written.size());
    }
}

// The lines of a day, one by one, with what each tells.
TEST(RefillFileLines, EachLineIsReadForWhatItIs) {
    RefillLineState state;
    const std::string rule(40, '-');
    const std::vector<std::pair<std::string, RefillLineKind>> lines = {
        {rule, RefillLineKind::singleRule},
        {"1995-05-03<WED> *+*+* Kenpo", RefillLineKind::noteHeader},
        {"1995/05/03(WED) 10:00 walk in the park along the riv", RefillLineKind::firstItem},
        {"                      er", RefillLineKind::continuation},
        {"                14:00 shopping", RefillLineKind::sameDayItem},
        {"                      all day", RefillLineKind::sameDayItem},  // the last line was short
        {std::string(40, '='), RefillLineKind::doubleRule},
        {"1995-05-04(THU)", RefillLineKind::emptyDay},
        {"1995-05-04(THU)", RefillLineKind::other},  // a day is headed once
        {rule, RefillLineKind::singleRule},
        {std::string(freeMemoHeading), RefillLineKind::memoHeading},
        {std::string(pageBreakLine), RefillLineKind::pageBreak},
    };
    for (const auto& [bytes, kind] : lines)
        EXPECT_EQ(readRefillLine(state, bytes).kind, kind) << bytes;
}

TEST(RefillFileDates, DatesOfEitherKindAndNoOther) {
    CalendarDate date;
    EXPECT_TRUE(readRefillDate("1995-05-03", date));
    EXPECT_EQ(date, (CalendarDate{1995, 5, 3}));
    EXPECT_TRUE(readRefillDate("1995/05/03", date));
    EXPECT_TRUE(readRefillDate("10000-01-01", date));
    EXPECT_TRUE(readRefillDate("1-01-01", date));
    for (const char* bad : {"1995-02-29", "1995-13-01", "1995-5-03", "19x5-05-03", "199505-03", ""})
        EXPECT_FALSE(readRefillDate(bad, date)) << bad;
}

}  // namespace
}  // namespace tovak
