// The date of a schedule line: bytes 1-4, 6-7 and 9-10 read as year, month
// and day, whatever stands between and after them.
#pragma once

#include <string_view>

#include "calendar/calendar.h"
#include "formats/scheduleline.h"

namespace tovak {

struct RecordDate {
    CalendarDate date;
    DayNumber day = 0;                     // dayNumberOf(date)
    LineForm form = LineForm::wellFormed;  // of the date bytes alone (dateForm)
};

// Reads the date of one line after another. The lines of one day share their
// date bytes: the reader keeps the last ones and what they were read as.
struct RecordDateReader {
    char lastBytes[dateField.length] = {};
    bool lastKnown = false;
    RecordDate last;
};

RecordDate readRecordDate(RecordDateReader& reader, std::string_view line);

// The same, read afresh from the line's bytes.
RecordDate readRecordDatePlain(std::string_view line);

}  // namespace tovak
