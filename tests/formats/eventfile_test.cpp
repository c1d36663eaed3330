#include "formats/eventfile.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "formats/generated.h"
#include "text/bytestring.h"

namespace tovak {
namespace {

using testing::Generator;

// A dated event written for any day of the years its two digits can say
// (1990-2089) reads back as that day, with the name the organiser keeps.
TEST(EventFileRoundTrip, ADatedEventComesBackWithItsDateAndName) {
    Generator generate;
    for (int i = 0; i < 5000; ++i) {
        const int year = generate.between(1990, 2089);
        const int month = generate.between(1, 12);
        const CalendarDate date{
            static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
            static_cast<std::int16_t>(generate.between(1, daysInMonth(year, month)))};
        const std::string name = generate.text(40);
        const std::string line = writeDatedEvent(date, name);
        ASSERT_EQ(holidaySectionLine(false, line), SectionLine::entry);
        const EventEntry entry = readEventEntry(line);
        ASSERT_EQ(entry.kind, EventKind::datedEvent) << line;
        CalendarDate read;
        ASSERT_TRUE(eventDate(entry, 2000, read)) << line;
        EXPECT_EQ(read, date) << line;
        EXPECT_EQ(entry.name, name);
        EXPECT_EQ(keptEventName(entry.name), cutToCapacity(name, eventNameLength));
        EXPECT_LE(keptEventName(entry.name).size(), eventNameLength);
    }
}

// A day off is the same day in whatever year it is read for.
TEST(EventFileRoundTrip, ADayOffComesBackInTheYearAsked) {
    Generator generate;
    for (int i = 0; i < 2000; ++i) {
        const CalendarDate date = generate.plainDate();
        const std::string line = writeDayOff(date.month, date.day);
        const EventEntry entry = readEventEntry(line);
        ASSERT_EQ(entry.kind, EventKind::dayOff);
        CalendarDate read;
        ASSERT_TRUE(eventDate(entry, date.year, read));
        EXPECT_EQ(read, date);
        EXPECT_TRUE(entry.name.empty());
    }
}

// The lines that name no day, or a day that is none.
TEST(EventFileEntry, LinesWithoutARealDay) {
    const std::vector<std::tuple<std::string, EventKind, bool>> cases = {
        {"H 05/03'95 Kenpo", EventKind::datedEvent, true},
        {"H 05/03'95", EventKind::datedEvent, true},
        {"H 02/29'01 leap", EventKind::datedEvent, false},  // 2001 has none
        {"H 02/29'00 leap", EventKind::datedEvent, true},
        {"H 0a/03'95 x", EventKind::datedEvent, false},
        {"H 05/03'9", EventKind::datedEvent, false},
        {"H 12/24", EventKind::dayOff, true},
        {"H 32/01", EventKind::dayOff, false},
        {"H 40/01", EventKind::none, false},
        {"H 5/3", EventKind::none, false},
        {"H", EventKind::none, false},
        {"", EventKind::none, false},
    };
    for (const auto& [line, kind, dated] : cases) {
        const EventEntry entry = readEventEntry(line);
        EXPECT_EQ(entry.kind, kind) << line;
        CalendarDate date;
        EXPECT_EQ(eventDate(entry, 2024, date), dated) << line;
    }
}

// The holiday section: the first line whatever it holds, then the lines
// that begin with H, empty lines passed over.
TEST(EventFileSection, TheFirstLineAndTheLinesOfH) {
    EXPECT_EQ(holidaySectionLine(true, "anything"), SectionLine::entry);
    EXPECT_EQ(holidaySectionLine(true, ""), SectionLine::entry);
    EXPECT_EQ(holidaySectionLine(false, "H 01/01"), SectionLine::entry);
    EXPECT_EQ(holidaySectionLine(false, ""), SectionLine::passOver);
    EXPECT_EQ(holidaySectionLine(false, "E 01/01"), SectionLine::end);
    EXPECT_EQ(holidaySectionLine(false, " H"), SectionLine::end);
}

}  // namespace
}  // namespace tovak
