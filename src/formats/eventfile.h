// The event file ZT_EVENT.DAT: its holiday section, of which each line is a
// dated event "H MM/DD'YY name" or a personal day off "H MM/DD". Every
// position is 1-based, as the file format counts them. The converter reads
// the section into its day notes (notes/eventfile.h), tovak-ics into events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendar.h"

namespace tovak {

// A dated event's name is the rest of its line from byte 12; the organiser
// keeps 18 bytes of it (whole characters).
inline constexpr std::size_t eventNameStart = 12;
inline constexpr std::size_t eventNameLength = 18;

// "私の休日", the name a personal day off is shown with.
inline constexpr std::string_view dayOffName = "\x8E\x84\x82\xCC\x8B\x78\x93\xFA";

// Where a line of the file stands to the holiday section: the section is the
// file's first line, whatever it holds, and every following line that
// begins with 'H'; empty lines in it are passed over, and it ends at the
// first other line.
enum class SectionLine : std::uint8_t { entry, passOver, end };
SectionLine holidaySectionLine(bool first, std::string_view line);

enum class EventKind : std::uint8_t {
    none,        // the line names no day
    datedEvent,  // byte 8 is an apostrophe
    dayOff,      // otherwise byte 3 is a digit 0-3: the day in every year
};

// A line's fields as they stand, views into the line; a position past the
// line's end is empty.
struct EventEntry {
    EventKind kind = EventKind::none;
    std::string_view month;    // bytes 3-4
    std::string_view day;      // bytes 6-7
    std::string_view century;  // a dated event's: "19" when byte 9 is a 9, else "20"
    std::string_view year;     // bytes 9-10, the year's last two digits
    std::string_view name;     // a dated event's, from byte 12 to the line's end
};

EventEntry readEventEntry(std::string_view line);

// The entry's date when its fields are the digits of a real date; a day off
// takes the year it is given. False for any other.
bool eventDate(const EventEntry& entry, int dayOffYear, CalendarDate& date);

// The bytes of the name the organiser keeps: 18, one fewer where the cut
// would split a double-byte character.
std::string_view keptEventName(std::string_view name);

// A dated event's line (the years 1990-2089 are written, the two digits of
// the year saying the century), or a day off's line (its year not written).
std::string writeDatedEvent(CalendarDate date, std::string_view name);
std::string writeDayOff(int month, int day);

}  // namespace tovak
