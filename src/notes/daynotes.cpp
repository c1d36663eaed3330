#include "notes/daynotes.h"

#include "text/bytestring.h"

namespace tovak {

namespace {

constexpr std::size_t headerCapacity = 36;
constexpr std::string_view everyYearBytes = "    ";
constexpr std::int32_t everyYear = -1;
constexpr std::int32_t otherYear = -2;
constexpr std::size_t monthDayKeys = 10000;

void appendNote(DayNoteTable& table, std::string_view text) {
    table.entries.emplace_back(cutToCapacity(text, dayNoteCapacity));
}

// One line of the holiday section. Every test looks only at the line's own
// bytes: a position past its end matches nothing.
void handleSectionLine(DayNoteTable& table, std::string_view line, CalendarDate today) {
    auto byteIs = [&](std::size_t pos, char c) { return pos <= line.size() && line[pos - 1] == c; };
    BoundedString note;
    BoundedString storage;
    if (byteIs(8, '\'')) {
        // A dated event: H MM/DD'YY name. The year's last two digits; a 9 in
        // front puts it in the 1900s, anything else in the 2000s.
        note.append(byteIs(9, '9') ? "19" : "20")
            .append(copyOf(line, 9, 2))
            .append(copyOf(line, 3, 2))
            .append(copyOf(line, 6, 2))
            .append(withoutFormFeeds(copyOf(line, 12, 20), storage));
    } else if (byteIs(3, '0') || byteIs(3, '1') || byteIs(3, '2') || byteIs(3, '3')) {
        // A personal day off: H MM/DD, in this year only.
        appendDecimal(note, today.year);
        note.append(copyOf(line, 3, 2)).append(copyOf(line, 6, 2));
    } else {
        return;
    }
    appendNote(table, note.text());
}

// The value of four decimal digits, or -1 for anything else.
int fourDigits(std::string_view bytes) {
    if (bytes.size() != 4) return -1;
    int value = 0;
    for (const char c : bytes) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Groups the entries by their month-day digits, keeping table order inside a
// group, so that a lookup looks only at the notes of its own day.
void buildIndex(DayNoteTable& table) {
    table.firstOf.assign(monthDayKeys + 1, 0);
    for (const std::string& entry : table.entries) {
        const int key = fourDigits(copyOf(entry, 5, 4));
        if (key >= 0) ++table.firstOf[static_cast<std::size_t>(key) + 1];
    }
    for (std::size_t k = 0; k < monthDayKeys; ++k) table.firstOf[k + 1] += table.firstOf[k];
    table.byMonthDay.assign(table.firstOf[monthDayKeys], IndexedNote{0, 0});
    std::vector<std::uint32_t> next(table.firstOf.begin(), table.firstOf.end() - 1);
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        const std::string_view entry = table.entries[i];
        const int key = fourDigits(copyOf(entry, 5, 4));
        const auto index = static_cast<std::uint32_t>(i);
        if (key < 0) {
            table.oddKeyEntries.push_back(index);
            continue;
        }
        const std::string_view yearBytes = copyOf(entry, 1, 4);
        const int year = fourDigits(yearBytes);
        table.byMonthDay[next[static_cast<std::size_t>(key)]++] =
            IndexedNote{index, year >= 0 ? year : yearBytes == everyYearBytes ? everyYear : otherYear};
    }
}

// D: the decimal year, then month and day as two digits each.
BoundedString dateKey(CalendarDate date) {
    BoundedString key;
    appendDate(key, date.year, date.month, date.day, 0);
    return key;
}

bool matches(std::string_view entry, std::string_view key) {
    const std::string_view year = copyOf(entry, 1, 4);
    return (year == copyOf(key, 1, 4) || year == everyYearBytes) && copyOf(entry, 5, 4) == copyOf(key, 5, 4);
}

}  // namespace

// The holiday section is the first line of the file, whatever it holds, and
// every following line that begins with 'H'. Empty lines in it are passed
// over; it ends at the first other line or at the end of the file.
DayNoteTable loadDayNotes(InputFile& eventFile, CalendarDate today) {
    DayNoteTable table;
    for (const std::string_view holiday : builtinHolidays) table.entries.emplace_back(holiday);
    std::string_view line;
    if (readLine(eventFile, line)) {
        handleSectionLine(table, line, today);
        while (readLine(eventFile, line)) {
            if (line.empty()) continue;
            if (line.front() != 'H') break;
            handleSectionLine(table, line, today);
        }
    }
    buildIndex(table);
    return table;
}

// A date with a four-digit year and a month and day below 100 has the text
// YYYYMMDD: its notes are those of group MMDD whose year is blank or equal,
// and no text needs to be built. Any other date is matched on its text.
int findDayNote(const DayNoteTable& table, CalendarDate date) {
    if (date.year >= 1000 && date.year <= 9999 && date.month >= 0 && date.month <= 99 && date.day >= 0 &&
        date.day <= 99) {
        const auto k = static_cast<std::size_t>(date.month * 100 + date.day);
        for (std::uint32_t j = table.firstOf[k]; j < table.firstOf[k + 1]; ++j) {
            const IndexedNote& note = table.byMonthDay[j];
            if (note.year == everyYear || note.year == date.year) return static_cast<int>(note.entry);
        }
        return -1;
    }
    const BoundedString key = dateKey(date);
    const int monthDay = fourDigits(copyOf(key.text(), 5, 4));
    if (monthDay < 0) {
        for (const std::uint32_t i : table.oddKeyEntries)
            if (matches(table.entries[i], key.text())) return static_cast<int>(i);
        return -1;
    }
    const auto k = static_cast<std::size_t>(monthDay);
    for (std::uint32_t j = table.firstOf[k]; j < table.firstOf[k + 1]; ++j) {
        const std::uint32_t i = table.byMonthDay[j].entry;
        if (matches(table.entries[i], key.text())) return static_cast<int>(i);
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
    const BoundedString key = dateKey(date);
    BoundedString header;
    header.append(copyOf(key.text(), 1, 4)).push('-').append(copyOf(key.text(), 5, 2)).push('-');
    header.append(copyOf(key.text(), 7, 2)).push('<').append(labelDay(writer, date));
    header.append("> *+*+* ").append(name);
    writeCounted(writer, cutToCapacity(header.text(), headerCapacity));
    return true;
}

}  // namespace tovak
