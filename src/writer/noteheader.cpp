#include "writer/noteheader.h"

#include "text/bytestring.h"
#include "writer/layout.h"

namespace tovak {

// The date is the text D of its fields (decimal year, two-digit month and
// day) shown as D[1-4]-D[5-6]-D[7-8]: YYYY-MM-DD for a real date, and the same
// cut of the digits for any other.
void writeDayNoteHeader(RefillWriter& writer, CalendarDate date, std::string_view name) {
    const int weekday = weekdayOf(dayNumberOf(date));
    BoundedString digits;
    appendDate(digits, date.year, date.month, date.day, 0);
    const std::string_view d = digits.text();
    BoundedString header;
    header.append(bytesAt(d, 1, 4))
        .push('-')
        .append(bytesAt(d, 5, 2))
        .push('-')
        .append(bytesAt(d, 7, 2));
    header.push('<').append(weekdayName(weekday)).append("> *+*+* ").append(name);
    markWeekday(writer, weekday);
    writeCounted(writer, cutToCapacity(header.text(), headerCapacity));
}

}  // namespace tovak
