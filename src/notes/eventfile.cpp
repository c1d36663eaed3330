#include "notes/eventfile.h"

#include "formats/eventfile.h"
#include "text/bytestring.h"

namespace tovak {

namespace {

void appendNote(DayNoteTable& table, std::string_view text) {
    table.entries.emplace_back(cutToCapacity(text, dayNoteCapacity));
}

// One line of the holiday section, its fields as they stand (digits or
// not): a dated event's note is its date YYYYMMDD and its name, cut to the
// note's room; a personal day off is dated in today's year only.
void handleSectionLine(DayNoteTable& table, std::string_view line, CalendarDate today) {
    const EventEntry entry = readEventEntry(line);
    BoundedString note;
    if (entry.kind == EventKind::datedEvent) {
        note.append(entry.century).append(entry.year).append(entry.month).append(entry.day);
        appendWithoutFormFeeds(note, entry.name);
    } else if (entry.kind == EventKind::dayOff) {
        ++table.daysOffOfTodaysYear;
        appendDecimal(note, today.year);
        note.append(entry.month).append(entry.day);
    } else {
        return;
    }
    appendNote(table, note.text());
}

}  // namespace

DayNoteTable loadDayNotes(LineReader& eventFile, CalendarDate today, NationalHolidays national) {
    DayNoteTable table;
    if (national == NationalHolidays::byLaw) {
        table.lawHolidays = allLawHolidays();
    } else {
        for (const BuiltinHoliday& holiday : builtinHolidays)
            table.entries.push_back(builtinHolidayNote(holiday));
    }
    Line line;
    for (bool first = true; readLine(eventFile, line); first = false) {
        const SectionLine place = holidaySectionLine(first, line.text);
        if (place == SectionLine::end) break;
        if (place == SectionLine::entry) handleSectionLine(table, line.text, today);
    }
    indexDayNotes(table);
    return table;
}

}  // namespace tovak
