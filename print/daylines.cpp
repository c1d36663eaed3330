#include "daylines.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>
#include <vector>

#include "calendar/calendar.h"
#include "notes/daynotes.h"
#include "notes/lawholidays.h"

namespace tovak::print {

DayKind kindOfWeekday(int weekday) {
    if (weekday == 0) return DayKind::sunday;
    if (weekday == 6) return DayKind::saturday;
    return DayKind::weekday;
}

namespace {

// The date as YYYY-MM-DD when it is written with digits and one separator
// after the year and the month, as both kinds of date line are; otherwise
// as it stands.
std::string normalDate(std::string_view date) {
    std::string text(date);
    if (text.size() >= 6 && !std::isdigit(static_cast<unsigned char>(text[text.size() - 3])))
        text[text.size() - 3] = '-';
    if (text.size() >= 6 && !std::isdigit(static_cast<unsigned char>(text[text.size() - 6])))
        text[text.size() - 6] = '-';
    return text;
}

}  // namespace

// Every name a national holiday has had: the converter's built-in table
// and the holiday law's, over all its years (the one-time holidays too).
const std::vector<std::string_view>& nationalHolidayNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        all.reserve(builtinHolidays.size());
        const auto nameOf = [](const auto& holiday) { return std::string_view(holiday.name); };
        std::transform(builtinHolidays.begin(), builtinHolidays.end(), std::back_inserter(all),
                       nameOf);
        for (int year = firstLawYear; year <= lastLawYear; ++year) {
            const auto holidays = lawHolidaysOf(year);
            std::transform(holidays.begin(), holidays.end(), std::back_inserter(all), nameOf);
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return names;
}

bool namesNationalHoliday(std::string_view name, bool cut) {
    if (name.empty()) return false;
    const std::vector<std::string_view>& names = nationalHolidayNames();
    if (!cut) return std::binary_search(names.begin(), names.end(), name);
    return std::any_of(names.begin(), names.end(),
                       [name](std::string_view holiday) { return holiday.starts_with(name); });
}

LineDay readDayLine(DayReader& reader, std::string_view bytes) {
    const RefillLineParts line = readRefillLine(reader.lines, bytes);
    const bool afterHeader =
        std::exchange(reader.afterHeader, line.kind == RefillLineKind::noteHeader);
    LineDay day;
    day.role = line.kind;
    if (line.headingColumns == 0) return day;
    if (line.kind == RefillLineKind::noteHeader) {
        reader.blockKind = namesNationalHoliday(line.name, line.nameCut)
                               ? DayKind::holiday
                               : kindOfWeekday(line.weekday);
    } else if (!afterHeader) {
        // A date line after its note header keeps the header's kind.
        reader.blockKind = kindOfWeekday(line.weekday);
    }
    reader.lastDate = normalDate(line.date);
    if (reader.firstDate.empty()) reader.firstDate = reader.lastDate;
    day.kind = reader.blockKind;
    day.headingColumns = static_cast<int>(line.headingColumns);
    return day;
}

}  // namespace tovak::print
