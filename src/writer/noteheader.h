// The header line of a day that has a note: a holiday, an event or a day off.
#pragma once

#include <string_view>

#include "calendar/calendar.h"
#include "writer/refillwriter.h"

namespace tovak {

// Writes the note header (formats/refillfile.h) as a counted line.
void writeDayNoteHeader(RefillWriter& writer, CalendarDate date, std::string_view name);

}  // namespace tovak
