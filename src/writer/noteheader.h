// The header line of a day that has a note: a holiday, an event or a day off.
#pragma once

#include <string_view>

#include "calendar/calendar.h"
#include "writer/refillwriter.h"

namespace tovak {

// Writes YYYY-MM-DD<DAY> *+*+* and the note's name, cut to 36 bytes: 22
// bytes precede the name, so at most 14 bytes of it are printed.
void writeDayNoteHeader(RefillWriter& writer, CalendarDate date, std::string_view name);

}  // namespace tovak
