#include "diary/daysequencer.h"

#include "diary/filldays.h"
#include "text/bytestring.h"
#include "writer/itemlines.h"
#include "writer/layout.h"
#include "writer/noteheader.h"

namespace tovak {

namespace {

constexpr std::string_view sameDayPrefix = "                ";  // under the date
static_assert(sameDayPrefix.size() == sameDayIndent);

// The first line fixes the start: the day before the first day.
void fixStart(DaySequencer& run) {
    run.cursorDate = previousDay(run.firstDay);
    run.cursorDay = dayNumberOf(run.cursorDate);
    run.started = true;
    run.startPending = true;
}

// The block of a day with appointments, opened by its first: the rule, the
// note header if the day has one, and the item lines after the date bytes of
// the line as it stands and the weekday.
void writeDayBlock(DaySequencer& run, CalendarDate date, std::string_view shown) {
    RefillWriter& writer = run.writer;
    ensureRoomForDay(writer);
    writeRule(writer);
    if (const auto name = dayNoteName(run.notes, date)) writeDayNoteHeader(writer, date, *name);
    const int weekday = weekdayOf(dayNumberOf(date));
    BoundedString prefix;
    prefix.append(bytesAt(shown, 1, dateFieldLength)).push('(').append(weekdayName(weekday)).append(") ");
    markWeekday(writer, weekday);
    writeItemLines(writer, prefix.text(), shown);
}

}  // namespace

DaySequencer makeDaySequencer(CalendarDate firstDay, const DayNoteTable& notes, RefillWriter& writer) {
    return DaySequencer{firstDay, notes, writer, {}, 0, false, false, {}};
}

// The gap to the last day written decides: back in time, or a second line on
// the day before the start, is left out; the same day adds a further item; a
// later day gets the blocks of the days between and then a block of its own.
void processScheduleLine(DaySequencer& run, const Line& line) {
    const RecordDate record = readRecordDate(run.dates, line.text);
    if (!run.started) fixStart(run);
    const DayNumber gap = record.day - run.cursorDay;
    if (gap < 0 || (gap == 0 && run.startPending)) return;
    run.startPending = false;

    // The date was read from the line as it stands; what is printed has no
    // stray form feeds.
    BoundedString storage;
    const std::string_view shown = line.mayHoldControlBytes ? withoutFormFeeds(line.text, storage) : line.text;
    if (gap == 0) {
        writeItemLines(run.writer, sameDayPrefix, shown);
    } else {
        if (gap >= 2) writeFillDays(run, gap - 1);
        writeDayBlock(run, record.date, shown);
    }
    run.cursorDate = record.date;
    run.cursorDay = record.day;
}

}  // namespace tovak
