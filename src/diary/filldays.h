// The blocks of days without appointments.
#pragma once

#include "calendar/calendar.h"
#include "diary/daysequencer.h"

namespace tovak {

// Writes the blocks of the count days after the cursor date: each shows its
// note header, or else its date as YYYY-MM-DD(DAY).
void writeFillDays(DaySequencer& run, DayNumber count);

// The same, each day worked out on its own.
void writeFillDaysPlain(DaySequencer& run, DayNumber count);

// The lines of one empty day after its rule: the note header or the date.
void writeEmptyDay(DaySequencer& run, CalendarDate date);

}  // namespace tovak
