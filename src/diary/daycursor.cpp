#include "diary/daycursor.h"

#include <cstring>

#include "formats/refillfile.h"

namespace tovak {

namespace {

// Where the day's two digits and the weekday name stand in YYYY-MM-DD(DAY).
constexpr std::size_t dayDigitsAt = 8;
constexpr std::size_t weekdayAt = 11;

}  // namespace

DayCursor dayCursorAt(CalendarDate date) {
    DayCursor cursor;
    cursor.date = date;
    cursor.day = dayNumberOf(date);
    cursor.weekday = weekdayOf(cursor.day);
    cursor.plain = isPlainDate(date);
    if (cursor.plain) {
        cursor.monthLength = daysInMonth(date.year, date.month);
        appendEmptyDayLine(cursor.text, date, cursor.weekday);
    }
    // The text's room past its length is never read.
    // cppcheck-suppress [uninitStructMember, uninitvar]
    return cursor;
}

void stepDayCursor(DayCursor& cursor) {
    if (!cursor.plain || cursor.date.day == cursor.monthLength) {
        cursor = dayCursorAt(nextDay(cursor.date));
        return;
    }
    ++cursor.date.day;
    ++cursor.day;
    cursor.weekday = cursor.weekday == 6 ? 0 : cursor.weekday + 1;
    std::memcpy(cursor.text.bytes + dayDigitsAt, twoDigitText(cursor.date.day).data(), 2);
    std::memcpy(cursor.text.bytes + weekdayAt, weekdayName(cursor.weekday).data(), 3);
}

}  // namespace tovak
