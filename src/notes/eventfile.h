// The event file's holiday section, read into the day-note table.
#pragma once

#include "calendar/calendar.h"
#include "notes/daynotes.h"
#include "text/linereader.h"

namespace tovak {

// Which national holidays the table begins with.
enum class NationalHolidays { builtIn, byLaw };

// Fills the table from the national holidays and the event file's holiday
// section. Days off are dated in today's year.
DayNoteTable loadDayNotes(LineReader& eventFile, CalendarDate today,
                          NationalHolidays national = NationalHolidays::builtIn);

}  // namespace tovak
