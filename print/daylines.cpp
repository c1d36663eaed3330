#include "daylines.h"

#include "calendar/calendar.h"
#include "notes/daynotes.h"
#include "writer/refillwriter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace tovak::print {

namespace {

// The national holidays a note may name besides the converter's own.
constexpr std::array<std::string_view, 7> laterHolidays = {
    "\x8F\x74\x95\xAA\x82\xCC\x93\xFA",                  // 春分の日
    "\x8F\x48\x95\xAA\x82\xCC\x93\xFA",                  // 秋分の日
    "\x90\x55\x91\xD6\x8B\x78\x93\xFA",                  // 振替休日
    "\x8A\x43\x82\xCC\x93\xFA",                          // 海の日
    "\x8E\x52\x82\xCC\x93\xFA",                          // 山の日
    "\x8F\xBA\x98\x61\x82\xCC\x93\xFA",                  // 昭和の日
    "\x83\x58\x83\x7C\x81\x5B\x83\x63\x82\xCC\x93\xFA",  // スポーツの日
};

// After a note header's weekday: the marker before the note's name.
constexpr std::string_view noteMarker = " *+*+* ";

// A date line's weekday stands in brackets after the date: "(SUN)" on a
// date line, "<SUN>" on a note header. An appointment's date line shows the
// first ten bytes of its schedule line, whatever they are; the converter's
// own dates are the year's digits, the month and the day, with hyphens.
constexpr std::size_t recordDateLength = 10;
constexpr std::size_t shortestDate = 7;   // "1-01-01"
constexpr std::size_t longestDate = 11;   // a five-digit year
constexpr std::size_t labelLength = 3;
constexpr std::size_t headingLength = 5;  // brackets and weekday

struct DateText {
    std::size_t labelAt = 0;  // the opening bracket
    bool header = false;
    int weekday = 0;          // 0 Sunday .. 6 Saturday
};

bool isDateByte(char c) { return (c >= '0' && c <= '9') || c == '-'; }

std::optional<int> weekdayOfLabel(std::string_view label) {
    for (int day = 0; day < 7; ++day)
        if (weekdayName(day) == label) return day;
    return std::nullopt;
}

std::optional<DateText> readDateText(std::string_view bytes) {
    if (bytes.empty() || bytes[0] == ' ') return std::nullopt;
    for (std::size_t at = shortestDate; at <= longestDate && at + headingLength <= bytes.size(); ++at) {
        const char open = bytes[at];
        const char close = bytes[at + headingLength - 1];
        const bool header = open == '<' && close == '>';
        if (!header && !(open == '(' && close == ')')) continue;
        const std::optional<int> weekday = weekdayOfLabel(bytes.substr(at + 1, labelLength));
        if (!weekday) continue;
        const bool converterDate = std::all_of(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), isDateByte);
        if (header && (!converterDate || bytes.substr(at + headingLength, noteMarker.size()) != noteMarker)) continue;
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

bool namesNationalHoliday(std::string_view name) {
    const auto named = [name](std::string_view note) { return note.substr(noteNameStart - 1) == name; };
    return std::any_of(builtinHolidays.begin(), builtinHolidays.end(), named) ||
           std::find(laterHolidays.begin(), laterHolidays.end(), name) != laterHolidays.end();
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
        const std::string_view name = bytes.substr(date->labelAt + headingLength + noteMarker.size());
        reader.blockKind = namesNationalHoliday(name) ? DayKind::holiday : kindOfWeekday(date->weekday);
        reader.afterHeader = true;
    } else if (!wasHeader) {
        reader.blockKind = kindOfWeekday(date->weekday);
    }
    reader.lastDate = normalDate(bytes.substr(0, date->labelAt));
    if (reader.firstDate.empty()) reader.firstDate = reader.lastDate;
    const int columns = date->header ? static_cast<int>(bytes.size()) : static_cast<int>(date->labelAt + headingLength);
    return {reader.blockKind, columns};
}

}  // namespace tovak::print
