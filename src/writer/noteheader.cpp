#include "writer/noteheader.h"

#include "formats/refillfile.h"
#include "text/bytestring.h"

namespace tovak {

void writeDayNoteHeader(RefillWriter& writer, CalendarDate date, std::string_view name) {
    BoundedString header;
    appendNoteHeader(header, date, name);
    markWeekday(writer, weekdayOf(dayNumberOf(date)));
    writeCounted(writer, header.text());
}

}  // namespace tovak
