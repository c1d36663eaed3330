#include "diary/daysequencer.h"

#include <algorithm>

#include "diary/filldays.h"
#include "formats/refillfile.h"
#include "formats/refilllayout.h"
#include "formats/scheduleline.h"
#include "text/bytestring.h"
#include "writer/itemlines.h"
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
    run.tally.startDay = run.cursorDay + 1;
}

// A line of blanks and control bytes only holds no appointment.
bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

void count(LeftOutLines& lines, std::uint64_t lineNumber) {
    if (lines.count++ == 0) lines.firstLine = lineNumber;
}

// A line of another form than the organiser's, named and counted; a line
// of blanks is none.
void countSlip(LineTally& tally, LineForm form, std::string_view text) {
    if (isBlank(text)) return;
    SlipLines& slips = tally.slips;
    if (slips.count++ < SlipLines::named)
        slips.first.push_back(
            NamedSlip{tally.lineNumber, std::string(cutToCapacity(text, slipShownBytes)), form});
}

// A line left out: dated before the start, or else earlier than the last
// day written, the day of the line that opened it. A line whose date is no
// real date is named as a slip, not as before the start.
void countLeftOut(DaySequencer& run, const RecordDate& record, std::string_view text) {
    LineTally& tally = run.tally;
    if (isBlank(text)) return;
    if (record.day < tally.startDay && record.form != LineForm::wellFormed) {
        ++tally.slips.undatedBeforeStart;
        return;
    }
    if (record.day < tally.startDay) {
        count(tally.beforeStart, tally.lineNumber);
        if (!tally.startHintKnown && isPlainDate(record.date)) {
            tally.startHintKnown = true;
            tally.startHint = record.date;
        }
        return;
    }
    if (tally.backInTime.count == 0) {
        tally.behindLine = tally.dayLine;
        tally.behindDate = run.cursorDate;
    }
    count(tally.backInTime, tally.lineNumber);
}

// The block of a day with appointments, opened by its first: the rule, the
// note header if the day has one, and the item lines after the date bytes of
// the line as it stands and the weekday.
void writeDayBlock(DaySequencer& run, CalendarDate date, PaddedText shown) {
    RefillWriter& writer = run.writer;
    ensureRoomForDay(writer);
    writeRule(writer);
    if (const auto name = countedDayNote(run, date)) writeDayNoteHeader(writer, date, *name);
    const int weekday = weekdayOf(dayNumberOf(date));
    BoundedString prefix;
    appendItemPrefix(prefix, bytesAt(shown, dateField.start, dateField.length), weekday);
    markWeekday(writer, weekday);
    writeItemLines(writer, prefix.text(), shown);
}

}  // namespace

DaySequencer makeDaySequencer(CalendarDate firstDay, const DayNoteTable& notes,
                              RefillWriter& writer) {
    return DaySequencer{firstDay, notes, writer, {}, 0, false, false, {}, {}};
}

// The gap to the last day written decides: back in time, or any line on the
// day before the start while nothing is written, is left out; the same day
// adds a further item; a
// later day gets the blocks of the days between and then a block of its own.
void processScheduleLine(DaySequencer& run, const Line& line) {
    ++run.tally.lineNumber;
    const RecordDate record = readRecordDate(run.dates, line.text);
    const LineForm form = record.form != LineForm::wellFormed ? record.form : timeForm(line.text);
    if (form != LineForm::wellFormed) [[unlikely]]
        countSlip(run.tally, form, line.text);
    if (!run.started) fixStart(run);
    const DayNumber gap = record.day - run.cursorDay;
    if (gap < 0 || (gap == 0 && run.startPending)) [[unlikely]] {
        countLeftOut(run, record, line.text);
        return;
    }
    run.startPending = false;

    // The date was read from the line as it stands; what is printed has no
    // stray form feeds.
    BoundedString storage;
    const PaddedText shown =
        line.mayHoldControlBytes ? withoutFormFeeds(line.text, storage) : line.text;
    if (gap == 0) {
        writeItemLines(run.writer, sameDayPrefix, shown);
    } else {
        if (gap >= 2) {
            if (gap - 1 > run.tally.longestEmptyRun) {
                run.tally.longestEmptyRun = gap - 1;
                run.tally.emptyRunLine = run.tally.lineNumber;
                run.tally.emptyRunDate = record.date;
            }
            writeFillDays(run, gap - 1);
        }
        writeDayBlock(run, record.date, shown);
        run.tally.dayLine = run.tally.lineNumber;
    }
    run.cursorDate = record.date;
    run.cursorDay = record.day;
}

std::optional<std::string_view> countedDayNote(DaySequencer& run, CalendarDate date) {
    HiddenNotes hidden;
    const auto name = dayNoteName(run.notes, date, &hidden);
    if (hidden.count > 0) [[unlikely]] {
        LineTally& tally = run.tally;
        if (tally.hiddenNotes == 0) {
            tally.hiddenDate = date;
            tally.shownNote = *name;
            tally.hiddenNote = hidden.firstName;
        }
        tally.hiddenNotes += hidden.count;
    }
    return name;
}

LineTally finalTally(const DaySequencer& run) {
    LineTally tally = run.tally;
    tally.nothingWritten = !run.started || run.startPending;
    tally.lastDay = run.cursorDay;
    return tally;
}

}  // namespace tovak
