#include "daylines.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <optional>
#include <vector>

#include "calendar/calendar.h"
#include "notes/daynotes.h"
#include "notes/lawholidays.h"
#include "writer/refillwriter.h"

namespace tovak::print {

namespace {

// After a note header's weekday: the marker before the note's name. The
// converter cuts a header to this many bytes (one fewer where the cut would
// split a character), and a holiday's name with it.
constexpr std::string_view noteMarker = " *+*+* ";
constexpr std::size_t longestHeader = 36;

// A date line's weekday stands in brackets after the date: "(SUN)" on a
// date line, "<SUN>" on a note header. An appointment's date line shows the
// first ten bytes of its schedule line, whatever they are; the converter's
// own dates are the year's digits, the month and the day, with hyphens.
constexpr std::size_t recordDateLength = 10;
constexpr std::size_t shortestDate = 7;  // "1-01-01"
constexpr std::size_t longestDate = 11;  // a five-digit year
constexpr std::size_t labelLength = 3;
constexpr std::size_t headingLength = 5;  // brackets and weekday

struct DateText {
    std::size_t labelAt = 0;  // the opening bracket
    bool header = false;
    int weekday = 0;  // 0 Sunday .. 6 Saturday
};

bool isDateByte(char c) { return (c >= '0' && c <= '9') || c == '-'; }

std::optional<int> weekdayOfLabel(std::string_view label) {
    for (int day = 0; day < 7; ++day)
        if (weekdayName(day) == label) return day;
    return std::nullopt;
}

std::optional<DateText> readDateText(std::string_view bytes) {
    if (bytes.empty() || bytes[0] == ' ') return std::nullopt;
    for (std::size_t at = shortestDate; at <= longestDate && at + headingLength <= bytes.size();
         ++at) {
        const char open = bytes[at];
        const char close = bytes[at + headingLength - 1];
        const bool header = open == '<' && close == '>';
        if (!header && !(open == '(' && close == ')')) continue;
        const std::optional<int> weekday = weekdayOfLabel(bytes.substr(at + 1, labelLength));
        if (!weekday) continue;
        const bool converterDate =
            std::all_of(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), isDateByte);
        if (header &&
            (!converterDate || bytes.substr(at + headingLength, noteMarker.size()) != noteMarker))
            continue;
        if (!header && !converterDate && at != recordDateLength) continue;
        return DateText{at, header, *weekday};
    }
    return std::nullopt;
}

DayKind kindOfWeekday(int weekday) {
    if (weekday == 0) return DayKind::sunday;
    if (weekday == 6) return DayKind::saturday;
    return DayKind::weekday;
}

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

bool isFreeMemoHeading(std::string_view bytes) { return bytes == freeMemoHeading; }

LineDay readDayLine(DayReader& reader, bool rule, std::string_view bytes) {
    if (rule) {
        reader.blockOpen = true;
        reader.afterHeader = false;
        return {};
    }
    const bool mayHead = reader.blockOpen || reader.afterHeader;
    const bool wasHeader = reader.afterHeader;
    reader.blockOpen = false;
    reader.afterHeader = false;
    if (!mayHead) return {};
    const std::optional<DateText> date = readDateText(bytes);
    if (!date || (wasHeader && date->header)) return {};
    if (date->header) {
        const std::string_view name =
            bytes.substr(date->labelAt + headingLength + noteMarker.size());
        const bool cut = bytes.size() + 1 >= longestHeader;
        reader.blockKind =
            namesNationalHoliday(name, cut) ? DayKind::holiday : kindOfWeekday(date->weekday);
        reader.afterHeader = true;
    } else if (!wasHeader) {
        reader.blockKind = kindOfWeekday(date->weekday);
    }
    reader.lastDate = normalDate(bytes.substr(0, date->labelAt));
    if (reader.firstDate.empty()) reader.firstDate = reader.lastDate;
    const int columns = date->header ? static_cast<int>(bytes.size())
                                     : static_cast<int>(date->labelAt + headingLength);
    return {reader.blockKind, columns};
}

}  // namespace tovak::print
