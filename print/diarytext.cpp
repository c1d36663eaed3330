/*
 * Measures UTF-8 text in half-width columns, cuts and wraps it to a width, and gives dates and
 * days their printed forms and kinds. Measuring, cutting and wrapping all step through text with
 * the same two helpers, one taking the next character and one counting its columns, so a line cut
 * to a width also measures within it. The functions keep no state between calls.
 */
#include "diarytext.h"

#include <algorithm>

#include "diarydays.h"
#include "layout.h"
#include "notes/lawholidays.h"

namespace tovak::print {

namespace {

// The length of the UTF-8 sequence a lead byte starts (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The columns of one character: half-width for ASCII and the half-width
// katakana (U+FF61 to U+FF9F, "\xEF\xBD\xA1" to "\xEF\xBE\x9F"), which
// Shift-JIS holds in one byte.
int columnsOfChar(std::string_view character) {
    if (character.size() == 1) return 1;
    if (character.size() == 3 && character[0] == '\xEF') {
        const std::string_view tail = character.substr(1);
        // UTF-8 bytes sort in code point order and string_view compares them as unsigned, so two
        // comparisons cover the whole range.
        if (tail >= "\xBD\xA1" && tail <= "\xBE\x9F") return 1;
    }
    return 2;
}

// `at` must lie inside the text. The result has at least one byte, so callers' loops advance, and
// a sequence broken off at the end stays within the view.
std::string_view nextChar(std::string_view text, std::size_t at) {
    const std::size_t length =
        std::min(sequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
    return text.substr(at, length);
}

bool isWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr std::string_view weekdays[] = {"\xE6\x97\xA5", "\xE6\x9C\x88", "\xE7\x81\xAB",
                                         "\xE6\xB0\xB4", "\xE6\x9C\xA8", "\xE9\x87\x91",
                                         "\xE5\x9C\x9F"};  // 日 月 火 水 木 金 土

std::string twoWide(int number) {
    return number < 10 ? " " + std::to_string(number) : std::to_string(number);
}

}  // namespace

int columnsOfText(std::string_view text) {
    int columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view character = nextChar(text, at);
        columns += columnsOfChar(character);
        at += character.size();
    }
    return columns;
}

std::string cutToColumns(std::string_view text, int columns) {
    int used = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view character = nextChar(text, at);
        // Stops before a character that would overrun: in 5 columns, two full-width characters use
        // 4 and a third would need 6.
        if (used + columnsOfChar(character) > columns) break;
        used += columnsOfChar(character);
        at += character.size();
    }
    return std::string(text.substr(0, at));
}

std::vector<std::string> wrapToColumns(std::string_view text, int first, int rest) {
    std::vector<std::string> lines;
    // At least 2 columns, so that a full-width character fits and each pass takes something from
    // the text.
    int width = std::max(first, 2);
    while (!text.empty()) {
        std::string line = cutToColumns(text, width);
        if (line.empty()) line = std::string(nextChar(text, 0));
        // A Latin word is not cut where a blank before it in the line's
        // second half gives a break.
        const bool inWord =
            line.size() < text.size() && isWordByte(text[line.size()]) && isWordByte(line.back());
        const std::size_t blank = line.rfind(' ');
        // With width 8, "hello world" is first cut to "hello wo"; the blank at 5 is past half of
        // 8, so the line goes back to "hello " and "world" starts the next.
        if (inWord && blank != std::string::npos && blank >= line.size() / 2)
            line.resize(blank + 1);
        // Taken off before trimming, while the line's size still counts its trailing blanks.
        text.remove_prefix(line.size());
        while (!line.empty() && line.back() == ' ') line.pop_back();
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        lines.push_back(std::move(line));
        width = std::max(rest, 2);
    }
    // Empty text still gives one empty line.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

double widthOfText(std::string_view text, double sizePt) {
    return columnsOfText(text) * cellWidthEm * sizePt;
}

// The second remainder brings negative numbers into range: -1 becomes 6, Saturday.
std::string_view japaneseWeekday(int weekday) { return weekdays[((weekday % 7) + 7) % 7]; }

std::string monthHeading(CalendarDate first, CalendarDate last) {
    std::string heading = std::to_string(first.year) + "\xE5\xB9\xB4" + twoWide(first.month) +
                          "\xE6\x9C\x88";  // 年 月
    if (last.year != first.year)
        return heading + "\xE2\x80\x93" + std::to_string(last.year) + "\xE5\xB9\xB4" +
               twoWide(last.month) + "\xE6\x9C\x88";  // – 年 月
    if (last.month != first.month)
        heading += "\xE2\x80\x93" + std::to_string(last.month) + "\xE6\x9C\x88";  // – 月
    return heading;
}

DayKind kindOfDay(const DayIndex& index, DayNumber day) {
    // The search needs the index's holidays in ascending order. Within the file's days this list
    // alone decides, without asking the law.
    if (std::binary_search(index.holidays.begin(), index.holidays.end(), day))
        return DayKind::holiday;
    // Beyond the file's days, the holidays the law gives.
    if (day < index.first || day > index.last) {
        const CalendarDate date = dateOfDay(day);
        if (date.year >= firstLawYear && date.year <= lastLawYear) {
            const std::vector<NationalHoliday> holidays = lawHolidaysOf(date.year);
            if (std::any_of(
                    holidays.begin(), holidays.end(),
                    [date](const NationalHoliday& holiday) { return holiday.date == date; }))
                return DayKind::holiday;
        }
    }
    return kindOfWeekday(weekdayOf(day));
}

}  // namespace tovak::print
