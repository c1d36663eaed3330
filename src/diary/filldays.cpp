#include "diary/filldays.h"

#include "diary/daycursor.h"
#include "formats/refillfile.h"
#include "platform/fastpaths.h"
#include "text/bytestring.h"
#include "writer/noteheader.h"

namespace tovak {

void writeEmptyDay(DaySequencer& run, CalendarDate date) {
    if (const auto name = countedDayNote(run, date)) {
        writeDayNoteHeader(run.writer, date, *name);
        return;
    }
    const int weekday = weekdayOf(dayNumberOf(date));
    BoundedString line;
    appendEmptyDayLine(line, date, weekday);
    markWeekday(run.writer, weekday);
    writeCounted(run.writer, line.text());
}

void writeFillDaysPlain(DaySequencer& run, DayNumber count) {
    CalendarDate day = run.cursorDate;
    for (DayNumber i = 0; i < count; ++i) {
        ensureRoomForDay(run.writer);
        day = nextDay(day);
        writeRule(run.writer);
        writeEmptyDay(run, day);
    }
}

// A long gap is mostly plain dates without notes: their date line is carried
// on from the day before, and the rule and the line go out in one move.
void writeFillDays(DaySequencer& run, DayNumber count) {
    if constexpr (!fastPaths) return writeFillDaysPlain(run, count);
    RefillWriter& writer = run.writer;
    DayCursor day = dayCursorAt(run.cursorDate);
    for (DayNumber i = 0; i < count; ++i) {
        ensureRoomForDay(writer);
        stepDayCursor(day);
        if (day.plain && isNoteFree(run.notes, day.date, day.day)) {
            writeRuleAndLine(writer, day.text.text());
            markWeekday(writer, day.weekday);
            continue;
        }
        writeRule(writer);
        writeEmptyDay(run, day.date);
    }
}

}  // namespace tovak
