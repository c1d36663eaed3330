// A day of a long gap with what its empty block shows: the date, its weekday
// and its text YYYY-MM-DD(DAY). Stepping to the next day changes the text in
// place, as long as the days are plain dates.
#pragma once

#include "calendar/calendar.h"
#include "text/bytestring.h"

namespace tovak {

struct DayCursor {
    CalendarDate date;
    DayNumber day = 0;  // dayNumberOf(date)
    int weekday = 0;
    bool plain = false;  // a real date with a four-digit year: text holds its line
    int monthLength = 0;
    BoundedString text;
};

// The cursor on date.
DayCursor dayCursorAt(CalendarDate date);

// Moves the cursor on to the next day. Outside the plain dates each step
// works everything out again.
void stepDayCursor(DayCursor& cursor);

}  // namespace tovak
