#include "notes/daynotes.h"

#include <algorithm>

#include "notes/lawholidays.h"
#include "platform/fastpaths.h"
#include "text/bytestring.h"

namespace tovak {

namespace {

constexpr std::string_view everyYearBytes = "    ";
constexpr std::int32_t everyYear = -1;
constexpr std::int32_t otherYear = -2;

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

// D: the decimal year, then month and day as two digits each.
BoundedString dateKey(CalendarDate date) {
    BoundedString key;
    appendDate(key, date.year, date.month, date.day, 0);
    return key;
}

// A date's text split as a note's bytes are matched against it: year bytes
// 1-4, month-day bytes 5-8.
struct NoteKey {
    std::string_view year;
    std::string_view monthDay;
};

NoteKey noteKeyOf(std::string_view text) { return {bytesAt(text, 1, 4), bytesAt(text, 5, 4)}; }

// The month-day bytes, which tell most notes apart, are looked at first.
bool matches(std::string_view entry, NoteKey key) {
    if (bytesAt(entry, 5, 4) != key.monthDay) return false;
    const std::string_view year = bytesAt(entry, 1, 4);
    return year == key.year || year == everyYearBytes;
}

}  // namespace

int findDayNotePlain(const DayNoteTable& table, CalendarDate date, int after) {
    const BoundedString text = dateKey(date);
    const NoteKey key = noteKeyOf(text.text());
    for (std::size_t i = static_cast<std::size_t>(after) + 1; i < table.entries.size(); ++i)
        if (matches(table.entries[i], key)) return static_cast<int>(i);
    return -1;
}

// Groups the entries by their month-day digits, keeping table order inside a
// group, so that a lookup looks only at the notes of its own day. The plain
// lookup needs no index.
void indexDayNotes(DayNoteTable& table) {
    if constexpr (!fastPaths) return;
    table.firstOf.assign(monthDayKeys + 1, 0);
    for (const std::string& entry : table.entries) {
        const int key = fourDigits(bytesAt(entry, 5, 4));
        if (key >= 0) ++table.firstOf[static_cast<std::size_t>(key) + 1];
    }
    for (std::size_t k = 0; k < monthDayKeys; ++k) table.firstOf[k + 1] += table.firstOf[k];
    table.byMonthDay.assign(table.firstOf[monthDayKeys], IndexedNote{0, 0});
    std::vector<std::uint32_t> next(table.firstOf.begin(), table.firstOf.end() - 1);
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        const std::string_view entry = table.entries[i];
        const int key = fourDigits(bytesAt(entry, 5, 4));
        const auto index = static_cast<std::uint32_t>(i);
        if (key < 0) {
            table.oddKeyEntries.push_back(index);
            continue;
        }
        const std::string_view yearBytes = bytesAt(entry, 1, 4);
        const int year = fourDigits(yearBytes);
        table.byMonthDay[next[static_cast<std::size_t>(key)]++] =
            IndexedNote{index, year >= 0                     ? year
                               : yearBytes == everyYearBytes ? everyYear
                                                             : otherYear};
    }
}

// A date whose text is YYYYMMDD has the notes of group MMDD whose year is
// blank or equal, and no text needs to be built. Any other date is matched
// on its text. Inside a group the entries are in table order, so those up to
// after are passed over.
int findDayNote(const DayNoteTable& table, CalendarDate date, int after) {
    if constexpr (!fastPaths) return findDayNotePlain(table, date, after);
    const auto later = [after](std::uint32_t entry) {
        return static_cast<std::int64_t>(entry) > after;
    };
    if (hasEightDigitText(date.year, date.month, date.day)) {
        const std::size_t k = monthDayKey(date);
        for (std::uint32_t j = table.firstOf[k]; j < table.firstOf[k + 1]; ++j) {
            const IndexedNote& note = table.byMonthDay[j];
            if ((note.year == everyYear || note.year == date.year) && later(note.entry))
                return static_cast<int>(note.entry);
        }
        return -1;
    }
    const BoundedString text = dateKey(date);
    const NoteKey key = noteKeyOf(text.text());
    const int monthDay = fourDigits(key.monthDay);
    if (monthDay < 0) {
        for (const std::uint32_t i : table.oddKeyEntries)
            if (later(i) && matches(table.entries[i], key)) return static_cast<int>(i);
        return -1;
    }
    const auto k = static_cast<std::size_t>(monthDay);
    for (std::uint32_t j = table.firstOf[k]; j < table.firstOf[k + 1]; ++j) {
        const std::uint32_t i = table.byMonthDay[j].entry;
        if (later(i) && matches(table.entries[i], key)) return static_cast<int>(i);
    }
    return -1;
}

namespace {

LawHolidayDays workOutLawHolidays() {
    LawHolidayDays law;
    const DayNumber first = dayNumberOf(CalendarDate{firstLawYear, 1, 1});
    const DayNumber end = dayNumberOf(CalendarDate{lastLawYear + 1, 1, 1});
    law.firstDay = first;
    law.nameOf.assign(static_cast<std::size_t>(end - first), 0);
    for (int year = firstLawYear; year <= lastLawYear; ++year) {
        for (const NationalHoliday& holiday : lawHolidaysOf(year)) {
            auto known = std::find(law.names.begin(), law.names.end(), holiday.name);
            if (known == law.names.end()) known = law.names.insert(law.names.end(), holiday.name);
            const auto index = static_cast<std::size_t>(dayNumberOf(holiday.date) - first);
            law.nameOf[index] = static_cast<std::uint8_t>(known - law.names.begin() + 1);
        }
    }
    return law;
}

}  // namespace

// The same for every run: worked out once.
const LawHolidayDays& allLawHolidays() {
    static const LawHolidayDays law = workOutLawHolidays();
    return law;
}

namespace {

// The name entry is printed with: a day off has none of its own.
std::string_view printedName(const DayNoteTable& table, int entry) {
    const std::string_view name =
        restOf(table.entries[static_cast<std::size_t>(entry)], noteNameStart);
    return name.empty() ? dayOffName : name;
}

// Counts the notes after entry shown (-1: all of them) that match date.
void countHidden(const DayNoteTable& table, CalendarDate date, int shown, HiddenNotes& hidden) {
    for (int entry = findDayNote(table, date, shown); entry >= 0;
         entry = findDayNote(table, date, entry)) {
        if (hidden.count++ == 0) hidden.firstName = printedName(table, entry);
    }
}

}  // namespace

// The law's holidays hold on real dates only, before any note.
std::optional<std::string_view> dayNoteName(const DayNoteTable& table, CalendarDate date,
                                            HiddenNotes* hidden) {
    if (!table.lawHolidays.nameOf.empty() && isPlainDate(date)) {
        if (const auto holiday = lawHolidayOn(table.lawHolidays, dayNumberOf(date))) {
            if (hidden != nullptr) countHidden(table, date, -1, *hidden);
            return holiday;
        }
    }
    const int found = findDayNote(table, date);
    if (found < 0) return std::nullopt;
    if (hidden != nullptr) countHidden(table, date, found, *hidden);
    return printedName(table, found);
}

}  // namespace tovak
