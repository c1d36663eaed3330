#include "notes/eventfile.h"

#include "text/bytestring.h"

namespace tovak {

namespace {

// A dated event's name: bytes 12-31 of its line, cut to the note's room.
constexpr std::size_t eventNameStart = 12;
constexpr std::size_t eventNameLength = 20;

void appendNote(DayNoteTable& table, std::string_view text) {
    table.entries.emplace_back(cutToCapacity(text, dayNoteCapacity));
}

// One line of the holiday section. Every test looks only at the line's own
// bytes: a position past its end matches nothing.
void handleSectionLine(DayNoteTable& table, std::string_view line, CalendarDate today) {
    auto byteIs = [&](std::size_t pos, char c) { return pos <= line.size() && line[pos - 1] == c; };
    BoundedString note;
    if (byteIs(8, '\'')) {
        // A dated event: H MM/DD'YY name. The year's last two digits; a 9 in
        // front puts it in the 1900s, anything else in the 2000s.
        note.append(byteIs(9, '9') ? "19" : "20")
            .append(bytesAt(line, 9, 2))
            .append(bytesAt(line, 3, 2))
            .append(bytesAt(line, 6, 2));
        appendWithoutFormFeeds(note, bytesAt(line, eventNameStart, eventNameLength));
    } else if (byteIs(3, '0') || byteIs(3, '1') || byteIs(3, '2') || byteIs(3, '3')) {
        // A personal day off: H MM/DD, in this year only.
        appendDecimal(note, today.year);
        note.append(bytesAt(line, 3, 2)).append(bytesAt(line, 6, 2));
    } else {
        return;
    }
    appendNote(table, note.text());
}

}  // namespace

// The holiday section is the first line of the file, whatever it holds, and
// every following line that begins with 'H'. Empty lines in it are passed
// over; it ends at the first other line or at the end of the file.
DayNoteTable loadDayNotes(LineReader& eventFile, CalendarDate today, NationalHolidays national) {
    DayNoteTable table;
    if (national == NationalHolidays::byLaw) {
        table.lawHolidays = allLawHolidays();
    } else {
        for (const BuiltinHoliday& holiday : builtinHolidays)
            table.entries.push_back(builtinHolidayNote(holiday));
    }
    Line line;
    if (readLine(eventFile, line)) {
        handleSectionLine(table, line.text, today);
        while (readLine(eventFile, line)) {
            if (line.text.empty()) continue;
            if (line.text.view().front() != 'H') break;
            handleSectionLine(table, line.text, today);
        }
    }
    indexDayNotes(table);
    return table;
}

}  // namespace tovak
