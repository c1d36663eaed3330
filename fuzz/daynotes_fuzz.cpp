// The event file's holiday section, and lookups. The input is the event
// file; dates near the notes it holds, and some odd ones, are looked up, and
// each answer is checked against the first match in the table, and against
// the lookup's plain twin.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "checks.h"
#include "formats/refilllayout.h"
#include "notes/daynotes.h"
#include "notes/eventfile.h"
#include "text/bytestring.h"
#include "writer/noteheader.h"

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
// month-day bytes are the date's: worked out from the first entry of each
// pair of year and month-day bytes, which one pass over the table finds.
struct FirstMatches {
    std::unordered_map<std::string, int> firstOf;

    // The year bytes (at most four) and the month-day bytes as one key.
    static std::string key(std::string_view year, std::string_view monthDay) {
        return static_cast<char>(year.size()) + std::string(year).append(monthDay);
    }

    explicit FirstMatches(const DayNoteTable& table) {
        for (std::size_t i = 0; i < table.entries.size(); ++i) {
            const std::string_view e = table.entries[i];
            firstOf.try_emplace(key(bytesAt(e, 1, 4), bytesAt(e, 5, 4)), static_cast<int>(i));
        }
    }

    int of(CalendarDate date) const {
        const std::string d = dateText(date);
        int first = -1;
        for (const std::string_view year : {bytesAt(d, 1, 4), std::string_view("    ")}) {
            const auto found = firstOf.find(key(year, bytesAt(d, 5, 4)));
            if (found != firstOf.end() && (first < 0 || found->second < first))
                first = found->second;
        }
        return first;
    }
};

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
    std::vector<CalendarDate> dates = {
        {1995, 5, 3}, {0, 1, 1}, {-1, 13, 40}, {999, 1, 1}, {10000, 1, 1}};
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        const std::string& entry = table.entries[i];
        check(entry.size() <= dayNoteCapacity, "a note longer than 26 bytes");
        check(restOf(entry, noteNameStart).find('\x0C') == std::string_view::npos,
              "a form feed in a note's name");
        const CalendarDate noted{fieldOf(entry, 1, 4), fieldOf(entry, 5, 2), fieldOf(entry, 7, 2)};
        dates.push_back(noted);
        dates.push_back(nextDay(noted));
        if (dates.size() > 400) break;
    }
    // Each date is looked up once.
    const auto order = [](CalendarDate a, CalendarDate b) {
        return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
    };
    const auto same = [](CalendarDate a, CalendarDate b) {
        return std::tie(a.year, a.month, a.day) == std::tie(b.year, b.month, b.day);
    };
    std::sort(dates.begin(), dates.end(), order);
    dates.erase(std::unique(dates.begin(), dates.end(), same), dates.end());
    const FirstMatches firstMatch(table);
    // One writer for all the headers, its bytes taken after each.
    RefillWriter writer = makeRefillWriter(memoryOutput(), 58, 52);
    for (const CalendarDate date : dates) {
        const int found = findDayNote(table, date);
        check(found == firstMatch.of(date), "the lookup disagrees with a plain scan");
        check(found == findDayNotePlain(table, date), "the index disagrees with its plain twin");
        const auto name = dayNoteName(table, date);
        check(name.has_value() == (found >= 0), "a name without a note");
        if (name) writeDayNoteHeader(writer, date, *name);
        flushOutput(writer.output);
        const std::string bytes = std::exchange(writer.output.memory->bytes, {});
        const auto lines = fuzzing::refillLines(bytes);
        check(lines.size() == (found >= 0 ? 1u : 0u), "a header of more than one line");
        if (!lines.empty()) {
            check(lines[0].size() <= headerCapacity, "a header longer than 36 bytes");
            check(lines[0].find('\x0C') == std::string_view::npos, "a form feed in a header");
        }
    }
    return 0;
}
