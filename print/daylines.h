// What a refill line tells of its day, read from the refill file's own
// text and never from the clock: the date line that opens a day
// ("1995-05-09(TUE)", or an appointment's "1995/05/10(WED) 10:00 ..."), the
// note header of a day with a holiday or an event
// ("1995-05-03<WED> *+*+* 憲法記念日"), and the free-memo heading below
// which a page is left for notes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/refillfile.h"

namespace tovak::print {

enum class DayKind : std::uint8_t { weekday, saturday, sunday, holiday };

// The kind of a day by its weekday alone (0 Sunday .. 6 Saturday).
DayKind kindOfWeekday(int weekday);

// One line's part in its day.
struct LineDay {
    DayKind kind = DayKind::weekday;
    // The columns, from the first, that show the day: the date and its
    // weekday on a date line, the whole of a note header; 0 on every other
    // line.
    int headingColumns = 0;
    RefillLineKind role = RefillLineKind::other;  // what the line is in the file
};

// The reading of a refill file's lines, one day block after another, in
// file order. A day block opens after a rule line: its note header, if it
// has one, comes first, and then its date line (a day without
// appointments has only the one or the other).
struct DayReader {
    RefillLineState lines;
    bool afterHeader = false;  // the last line was a note header
    DayKind blockKind = DayKind::weekday;
    std::string firstDate;  // the first and the last day's date, as
    std::string lastDate;   // YYYY-MM-DD; empty before the first
};

// The next line of the file, its Shift-JIS bytes without the line end.
LineDay readDayLine(DayReader& reader, std::string_view bytes);

// Whether a note's name is that of a national holiday: of the converter's
// own table or of the holiday law (the equinoxes, substitute holidays, the
// holidays made since), which /J and event files name. A name `cut` short
// with its header is the start of one.
bool namesNationalHoliday(std::string_view name, bool cut = false);

}  // namespace tovak::print
