/*
 * Takes the lines of the holiday section apart and writes new ones. holidaySectionLine decides
 * whether a line belongs to the section, readEventEntry cuts it into views by byte position
 * without judging the digits, and eventDate turns those views into a date or refuses them. The two
 * writers fill the same byte positions that the reader cuts at.
 */
#include "formats/eventfile.h"

#include "text/bytestring.h"

namespace tovak {

namespace {

constexpr std::size_t monthStart = 3;
constexpr std::size_t dayStart = 6;
constexpr std::size_t yearStart = 9;
constexpr std::size_t fieldLength = 2;
constexpr std::size_t datedMark = 8;  // the apostrophe before the year
constexpr int hundredYears = 100;

// Positions count from 1 and must not be 0. One past the line's end gives false, so a short line
// is never read beyond its bytes.
bool byteIs(std::string_view line, std::size_t position, char c) {
    return position <= line.size() && line[position - 1] == c;
}

// A field cut short by the line's end fails on its length. After a false, value may already be
// overwritten.
bool twoDigits(std::string_view field, int& value) {
    if (field.size() != fieldLength) return false;
    value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

void appendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

}  // namespace

SectionLine holidaySectionLine(bool first, std::string_view line) {
    if (first) return SectionLine::entry;
    if (line.empty()) return SectionLine::passOver;
    return line.front() == 'H' ? SectionLine::entry : SectionLine::end;
}

EventEntry readEventEntry(std::string_view line) {
    EventEntry entry;
    entry.month = bytesAt(line, monthStart, fieldLength);
    entry.day = bytesAt(line, dayStart, fieldLength);
    // The apostrophe is tested first, because a dated event's month begins with such a digit too.
    // In "H 03/07'95 Trip" byte 9 is a 9, so the year is 1995; '05 gives 2005.
    if (byteIs(line, datedMark, '\'')) {
        entry.kind = EventKind::datedEvent;
        entry.century = byteIs(line, yearStart, '9') ? "19" : "20";
        entry.year = bytesAt(line, yearStart, fieldLength);
        entry.name = restOf(line, eventNameStart);
    } else if (byteIs(line, monthStart, '0') || byteIs(line, monthStart, '1') ||
               byteIs(line, monthStart, '2') || byteIs(line, monthStart, '3')) {
        entry.kind = EventKind::dayOff;
    }
    return entry;
}

bool eventDate(const EventEntry& entry, int dayOffYear, CalendarDate& date) {
    int month = 0;
    int day = 0;
    int year = dayOffYear;
    if (entry.kind == EventKind::none || !twoDigits(entry.month, month) ||
        !twoDigits(entry.day, day))
        return false;
    if (entry.kind == EventKind::datedEvent) {
        int lastDigits = 0;
        if (!twoDigits(entry.year, lastDigits)) return false;
        year = (entry.century == "19" ? 19 : 20) * hundredYears + lastDigits;
    }
    const CalendarDate read{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                            static_cast<std::int16_t>(day)};
    // A day off with month 35 gets this far. The caller's date is changed only after this check.
    if (!isPlainDate(read)) return false;
    date = read;
    return true;
}

std::string_view keptEventName(std::string_view name) {
    return cutToCapacity(name, eventNameLength);
}

std::string writeDatedEvent(CalendarDate date, std::string_view name) {
    // "H 03/07" fills bytes 1-7, which puts the apostrophe on byte 8 and the name on byte 12. The
    // name is not cut here.
    std::string line = writeDayOff(date.month, date.day);
    line += '\'';
    appendTwoDigits(line, date.year % hundredYears);
    line += ' ';
    line += name;
    return line;
}

std::string writeDayOff(int month, int day) {
    std::string line = "H ";
    appendTwoDigits(line, month);
    line += '/';
    appendTwoDigits(line, day);
    return line;
}

}  // namespace tovak
