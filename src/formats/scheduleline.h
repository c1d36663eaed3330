// A line of the schedule file ZT_SCHED.DAT: bytes 1-10 the date YYYY/MM/DD
// (any separators), a blank, bytes 12-17 the time field ("HH:MM " or six
// blanks), the text from byte 18. Every position is 1-based, as the file
// format counts them. The converter's day sequencing reads the date through
// these fields on its own fast path; tovak-ics reads and writes whole lines
// here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendar.h"

namespace tovak {

// A field of a schedule line: its first byte and its length.
struct LineField {
    std::size_t start;
    std::size_t length;
};

// The date in bytes 1-10: year 1-4, month 6-7, day 9-10.
inline constexpr LineField dateField = {1, 10};
inline constexpr LineField yearField = {1, 4};
inline constexpr LineField monthField = {6, 2};
inline constexpr LineField dayField = {9, 2};

// The time field in bytes 12-17, the text from byte 18.
inline constexpr LineField timeField = {12, 6};
inline constexpr std::size_t textStart = timeField.start + timeField.length;

// The startMinute of a line without a time (its time field blank).
inline constexpr int untimed = -1;

// How a line stands against the organiser's form; the first departure found,
// in the order of the bytes.
enum class LineForm : std::uint8_t {
    wellFormed,
    fieldNotDigits,    // a field of the date holds other than digits
    yearOutOfRange,    // a year before 1000
    noSuchMonth,       // a month of 00 or past 12
    noSuchDay,         // a day of 00 or past the month's end
    noBlankAfterDate,  // byte 11 is not a blank
    timeNotClock,      // bytes 12-16 hold digits or a colon, but not HH:MM
    noBlankAfterTime,  // byte 17 is not a blank
};

// What is wrong with a line of a form, in the words every program uses: in
// English for tovak-print and tovak-ics, in Shift-JIS for the converter.
struct LineFormWords {
    std::string_view english;
    std::string_view sjis;
};
LineFormWords lineFormWords(LineForm form);

// How much of such a line a message shows: its first bytes, whole characters.
inline constexpr std::size_t slipShownBytes = 16;

// The form of the date in bytes 1-10 alone: wellFormed, or one of the
// date's departures (fieldNotDigits to noSuchDay).
LineForm dateForm(std::string_view line);

// The form of bytes 11-17 of a line whose date is well formed: the blanks
// around the time field and the time itself.
LineForm timeForm(std::string_view line);

struct ScheduleFields {
    CalendarDate date;          // the date's fields, when they are digits
    bool dated = false;         // bytes 1-10 hold a real date with a four-digit year
    int startMinute = untimed;  // minutes after midnight when bytes 12-17 are "HH:MM "
    std::string_view time;      // bytes 12-17 as they stand (shorter in a short line)
    std::string_view text;      // from byte 18
    LineForm form = LineForm::wellFormed;
};

ScheduleFields readScheduleLine(std::string_view line);

// The date of bytes 1-10 when it is a real date; false otherwise.
bool readScheduleDate(std::string_view line, CalendarDate& date);

// "YYYY/MM/DD HH:MM " (or the time field blank for untimed) and the text,
// cut to 255 bytes without splitting a double-byte character.
std::string writeScheduleLine(CalendarDate date, int startMinute, std::string_view text);

}  // namespace tovak
