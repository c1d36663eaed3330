#include "notes/daynotes.h"

#include "text/bytestring.h"

namespace tovak {

namespace {

constexpr std::size_t headerCapacity = 36;
constexpr std::string_view everyYear = "    ";

void appendNote(DayNoteTable& table, const std::string& text) {
    table.entries.emplace_back(cutToCapacity(text, dayNoteCapacity));
}

// One line of the holiday section. Every test looks only at the line's own
// bytes: a position past its end matches nothing.
void handleSectionLine(DayNoteTable& table, std::string_view line, CalendarDate today) {
    auto byteIs = [&](std::size_t pos, char c) { return pos <= line.size() && line[pos - 1] == c; };
    std::string note;
    note.reserve(32);
    if (byteIs(8, '\'')) {
        // A dated event: H MM/DD'YY name. The year's last two digits; a 9 in
        // front puts it in the 1900s, anything else in the 2000s.
        note.append(byteIs(9, '9') ? "19" : "20", 2);
        note.append(copyOf(line, 9, 2))
            .append(copyOf(line, 3, 2))
            .append(copyOf(line, 6, 2))
            .append(copyOf(line, 12, 20));
    } else if (byteIs(3, '0') || byteIs(3, '1') || byteIs(3, '2') || byteIs(3, '3')) {
        // A personal day off: H MM/DD, in this year only.
        appendDecimal(note, today.year);
        note.append(copyOf(line, 3, 2)).append(copyOf(line, 6, 2));
    } else {
        return;
    }
    appendNote(table, note);
}

int digitKey(std::string_view monthDay) {
    if (monthDay.size() != 4) return -1;
    int key = 0;
    for (const char c : monthDay) {
        if (c < '0' || c > '9') return -1;
        key = key * 10 + (c - '0');
    }
    return key;
}

// Groups the entries by their month-day digits, keeping file order inside a
// group, so that a lookup looks only at the notes of its own day.
void buildIndex(DayNoteTable& table) {
    constexpr std::size_t keys = 10000;
    table.firstOf.assign(keys + 1, 0);
    for (const std::string& entry : table.entries) {
        const int key = digitKey(copyOf(entry, 5, 4));
        if (key >= 0) {
            ++table.firstOf[static_cast<std::size_t>(key) + 1];
        }
    }
    for (std::size_t k = 0; k < keys; ++k) table.firstOf[k + 1] += table.firstOf[k];
    table.byEntryOrder.assign(table.firstOf[keys], 0);
    std::vector<std::uint32_t> next(table.firstOf.begin(), table.firstOf.end() - 1);
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        const int key = digitKey(copyOf(table.entries[i], 5, 4));
        if (key < 0) {
            table.oddKeyEntries.push_back(static_cast<std::uint32_t>(i));
        } else {
            table.byEntryOrder[next[static_cast<std::size_t>(key)]++] = static_cast<std::uint32_t>(i);
        }
    }
}

// D: the decimal year, then month and day as two digits each.
std::string dateKey(CalendarDate date) {
    std::string key;
    appendDecimal(key, date.year);
    appendTwoDigits(key, date.month);
    appendTwoDigits(key, date.day);
    return key;
}

bool matches(std::string_view entry, std::string_view key) {
    const std::string_view year = copyOf(entry, 1, 4);
    return (year == copyOf(key, 1, 4) || year == everyYear) && copyOf(entry, 5, 4) == copyOf(key, 5, 4);
}

}  // namespace

// The holiday section is the first line of the file, whatever it holds, and
// every following line that begins with 'H'. Empty lines in it are passed
// over; it ends at the first other line or at the end of the file.
DayNoteTable loadDayNotes(InputFile& eventFile, CalendarDate today) {
    DayNoteTable table;
    for (const std::string_view holiday : builtinHolidays) table.entries.emplace_back(holiday);
    InputLine line;
    if (readLine(eventFile, line)) {
        handleSectionLine(table, line.text(), today);
        while (readLine(eventFile, line)) {
            if (line.length == 0) continue;
            if (line.bytes[0] != 'H') break;
            handleSectionLine(table, line.text(), today);
        }
    }
    buildIndex(table);
    return table;
}

int findDayNote(const DayNoteTable& table, CalendarDate date) {
    const std::string key = dateKey(date);
    const int monthDay = digitKey(copyOf(key, 5, 4));
    if (monthDay < 0) {
        for (const std::uint32_t i : table.oddKeyEntries)
            if (matches(table.entries[i], key)) return static_cast<int>(i);
        return -1;
    }
    const auto k = static_cast<std::size_t>(monthDay);
    for (std::uint32_t j = table.firstOf[k]; j < table.firstOf[k + 1]; ++j) {
        const std::uint32_t i = table.byEntryOrder[j];
        if (matches(table.entries[i], key)) return static_cast<int>(i);
    }
    return -1;
}

// The header reads YYYY-MM-DD<DAY> *+*+* and the note's name, at most 36
// bytes; 22 bytes precede the name, so at most 14 bytes of it are printed.
bool writeDayNoteHeader(RefillWriter& writer, const DayNoteTable& table, CalendarDate date) {
    const int found = findDayNote(table, date);
    if (found < 0) return false;
    const std::string& entry = table.entries[static_cast<std::size_t>(found)];
    std::string_view name = restOf(entry, 9);
    if (name.empty()) name = dayOffName;
    const std::string key = dateKey(date);
    std::string header;
    header.append(copyOf(key, 1, 4)).append("-").append(copyOf(key, 5, 2)).append("-");
    header.append(copyOf(key, 7, 2)).append("<").append(labelDay(writer, date));
    header.append("> *+*+* ").append(name);
    writeCounted(writer, cutToCapacity(header, headerCapacity));
    return true;
}

}  // namespace tovak
