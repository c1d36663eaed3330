// The event file's holiday section, and lookups. The input is the event
// file; dates near the notes it holds, and some odd ones, are looked up, and
// each answer is checked against a plain first-match scan of the table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "notes/daynotes.h"
#include "notes/eventfile.h"
#include "writer/layout.h"
#include "writer/noteheader.h"
#include "text/bytestring.h"

namespace {

using namespace tovak;
using fuzzing::check;

std::string dateText(CalendarDate date) {
    BoundedString key;
    appendDecimal(key, date.year);
    appendTwoDigits(key, date.month);
    appendTwoDigits(key, date.day);
    return std::string(key.text());
}

// The first entry whose year bytes are the date's or four blanks and whose
// month-day bytes are the date's.
int firstMatch(const DayNoteTable& table, CalendarDate date) {
    const std::string d = dateText(date);
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        const std::string_view e = table.entries[i];
        const std::string_view year = bytesAt(e, 1, 4);
        if ((year == bytesAt(d, 1, 4) || year == "    ") && bytesAt(e, 5, 4) == bytesAt(d, 5, 4))
            return static_cast<int>(i);
    }
    return -1;
}

std::int16_t fieldOf(std::string_view entry, std::size_t from, std::size_t length) {
    return static_cast<std::int16_t>(parseInteger(bytesAt(entry, from, length)).value_or(0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view events(reinterpret_cast<const char*>(data), size);
    LineReader file = memoryInput(events);
    const CalendarDate today{1995, 5, 8};
    const DayNoteTable table = loadDayNotes(file, today);
    check(table.entries.size() >= builtinHolidays.size(), "built-in holidays lost");
    std::vector<CalendarDate> dates = {{1995, 5, 3}, {0, 1, 1}, {-1, 13, 40}, {999, 1, 1}, {10000, 1, 1}};
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        const std::string& entry = table.entries[i];
        check(entry.size() <= dayNoteCapacity, "a note longer than 26 bytes");
        check(restOf(entry, noteNameStart).find('\x0C') == std::string_view::npos, "a form feed in a note's name");
        const CalendarDate noted{fieldOf(entry, 1, 4), fieldOf(entry, 5, 2), fieldOf(entry, 7, 2)};
        dates.push_back(noted);
        dates.push_back(nextDay(noted));
        if (dates.size() > 400) break;
    }
    for (const CalendarDate date : dates) {
        const int found = findDayNote(table, date);
        check(found == firstMatch(table, date), "the lookup disagrees with a plain scan");
        check(found == findDayNotePlain(table, date), "the index disagrees with its plain twin");
        RefillWriter writer = makeRefillWriter(memoryOutput(), 58, 52);
        const auto name = dayNoteName(table, date);
        check(name.has_value() == (found >= 0), "a name without a note");
        if (name) writeDayNoteHeader(writer, date, *name);
        const std::string bytes = memoryContents(writer.output);
        const auto lines = fuzzing::refillLines(bytes);
        check(lines.size() == (found >= 0 ? 1u : 0u), "a header of more than one line");
        if (!lines.empty()) {
            check(lines[0].size() <= headerCapacity, "a header longer than 36 bytes");
            check(lines[0].find('\x0C') == std::string_view::npos, "a form feed in a header");
        }
    }
    return 0;
}
