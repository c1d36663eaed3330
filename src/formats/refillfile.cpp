/*
 * Writes the headings of the refill file's day blocks and reads such a file back into pages, days
 * and items. Reading goes line by line: readRefillLine names a line's kind from its bytes and from
 * the RefillLineState left by the lines before it, so lines must be passed in file order with the
 * same state. readRefillDays splits the bytes, starts a page at each page break and lets takeLine
 * gather the other lines into the days of that page.
 */
#include "formats/refillfile.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "formats/lines.h"
#include "formats/refilllayout.h"

namespace tovak {

namespace {

// A heading's date stands before its weekday: the converter's own dates are
// the year's digits, the month and the day, with hyphens ("1-01-01" to a
// five-digit year's); an item line's are the first ten bytes of its
// schedule line, whatever they are.
constexpr std::size_t shortestDate = 7;
constexpr std::size_t longestDate = 11;
constexpr std::size_t weekdayNameLength = 3;

struct DateText {
    std::size_t labelAt = 0;  // the opening bracket
    bool header = false;
    int weekday = 0;
};

bool isDateByte(char c) { return (c >= '0' && c <= '9') || c == '-'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> weekdayOfName(std::string_view name) {
    for (int day = 0; day < 7; ++day)
        if (weekdayName(day) == name) return day;
    return std::nullopt;
}

// Tries each place from byte offset 7 to 11 for a weekday label and takes the first that fits. A
// note header must have a date of digits and hyphens before the label and the note marker after
// it. An item line may have any date bytes, but then its label must stand at offset 10:
// "2024/05/06(DAY)" is accepted there, while a date of another length must be digits and hyphens.
std::optional<DateText> readDateText(std::string_view bytes) {
    if (bytes.empty() || bytes[0] == ' ') return std::nullopt;
    for (std::size_t at = shortestDate;
         at <= longestDate && at + weekdayLabelLength <= bytes.size(); ++at) {
        const char open = bytes[at];
        const char close = bytes[at + weekdayLabelLength - 1];
        const bool header = open == headerWeekdayOpen && close == headerWeekdayClose;
        if (!header && !(open == weekdayOpen && close == weekdayClose)) continue;
        const std::optional<int> weekday = weekdayOfName(bytes.substr(at + 1, weekdayNameLength));
        if (!weekday) continue;
        const bool converterDate =
            std::all_of(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), isDateByte);
        if (header && (!converterDate ||
                       bytes.substr(at + weekdayLabelLength, noteMarker.size()) != noteMarker))
            continue;
        if (!header && !converterDate && at != dateField.length) continue;
        return DateText{at, header, *weekday};
    }
    return std::nullopt;
}

// An empty line is refused, or it would pass for a rule.
bool allOf(std::string_view bytes, char c) {
    return !bytes.empty() && bytes.find_first_not_of(c) == std::string_view::npos;
}

// A line of nothing but blanks counts too, as npos is greater than any count.
bool blanks(std::string_view bytes, std::size_t count) {
    return bytes.size() >= count && bytes.find_first_not_of(' ') >= count;
}

// An item line holds its text up to the line's width, or one byte short of
// it where a double-byte character went whole to the next line.
bool isFull(const RefillLineState& state, std::string_view bytes) {
    return state.width > 0 && bytes.size() + 1 >= state.width;
}

// Reads the line after a rule or after a note header. A second header straight after the first is
// refused. When nothing fits, inItems stays false, so no item is read before the next rule.
RefillLineParts readHeading(RefillLineState& state, std::string_view bytes, bool wasHeader) {
    RefillLineParts line;
    const std::optional<DateText> date = readDateText(bytes);
    if (!date || (wasHeader && date->header)) return line;
    line.date = bytes.substr(0, date->labelAt);
    line.weekday = date->weekday;
    const std::size_t labelEnd = date->labelAt + weekdayLabelLength;
    if (date->header) {
        line.kind = RefillLineKind::noteHeader;
        line.name = bytes.substr(labelEnd + noteMarker.size());
        // One byte short of the capacity counts as cut, since a double-byte character may have
        // been dropped whole. A name that just fits is marked as well.
        line.nameCut = bytes.size() + 1 >= headerCapacity;
        line.headingColumns = bytes.size();
        state.afterHeader = true;
        return line;
    }
    line.headingColumns = labelEnd;
    if (bytes.size() == labelEnd) {
        line.kind = RefillLineKind::emptyDay;
        return line;
    }
    line.kind = RefillLineKind::firstItem;
    // labelEnd is an offset from 0 and bytesAt counts from 1: after "2024-05-06(DAY)" labelEnd is
    // 15, the blank is byte 16 and the time starts at byte 17.
    line.time = bytesAt(bytes, labelEnd + 2, timeField.length);
    line.text = restOf(bytes, labelEnd + 2 + timeField.length);
    state.inItems = true;
    state.lastFull = isFull(state, bytes);
    return line;
}

RefillLineParts readItemLine(RefillLineState& state, std::string_view bytes) {
    RefillLineParts line;
    // Only a full line can run on, so this test depends on the line before. After a shorter line
    // the same blanks are read as the indent of a further item.
    if (state.lastFull && blanks(bytes, continuationIndent) && bytes.size() > continuationIndent) {
        line.kind = RefillLineKind::continuation;
        line.text = bytes.substr(continuationIndent);
    } else if (blanks(bytes, sameDayIndent) && bytes.size() > sameDayIndent) {
        line.kind = RefillLineKind::sameDayItem;
        line.time = bytesAt(bytes, sameDayIndent + 1, timeField.length);
        line.text = restOf(bytes, sameDayIndent + 1 + timeField.length);
    } else {
        // Any other line ends the items of this day until a new block is opened.
        state.inItems = false;
        return line;
    }
    state.lastFull = isFull(state, bytes);
    return line;
}

}  // namespace

// With no separator the date is eight digits for a four-digit year, 20240506, and is sliced into
// 2024, 05 and 06. The header is built in a buffer of its own so that the capacity counts from its
// first byte, whatever out already holds.
void appendNoteHeader(BoundedString& out, CalendarDate date, std::string_view name) {
    BoundedString digits;
    appendDate(digits, date.year, date.month, date.day, 0);
    const std::string_view d = digits.text();
    BoundedString header;
    header.append(bytesAt(d, 1, 4))
        .push('-')
        .append(bytesAt(d, 5, 2))
        .push('-')
        .append(bytesAt(d, 7, 2))
        .push(headerWeekdayOpen)
        .append(weekdayName(weekdayOf(dayNumberOf(date))))
        .push(headerWeekdayClose)
        .append(noteMarker)
        .append(name);
    out.append(cutToCapacity(header.text(), headerCapacity));
}

// The weekday is printed as given; the caller must pass the one that belongs to date.
void appendEmptyDayLine(BoundedString& out, CalendarDate date, int weekday) {
    appendDate(out, date.year, date.month, date.day, '-');
    out.push(weekdayOpen).append(weekdayName(weekday)).push(weekdayClose);
}

// The date bytes go out unchanged, even when they are no real date. With ten of them the prefix is
// as wide as sameDayIndent, so further items line up below the first.
void appendItemPrefix(BoundedString& out, std::string_view dateBytes, int weekday) {
    out.append(dateBytes)
        .push(weekdayOpen)
        .append(weekdayName(weekday))
        .push(weekdayClose)
        .push(' ');
}

bool isRule(RefillLineKind kind) {
    return kind == RefillLineKind::singleRule || kind == RefillLineKind::doubleRule;
}

RefillLineParts readRefillLine(RefillLineState& state, std::string_view bytes) {
    RefillLineParts line;
    const bool single = allOf(bytes, singleRuleByte);
    if (single || allOf(bytes, doubleRuleByte)) {
        line.kind = single ? RefillLineKind::singleRule : RefillLineKind::doubleRule;
        // A rule starts afresh wherever it stands: its length becomes the width that later lines
        // are measured against, and a heading may follow.
        state = {bytes.size(), true, false, false, false};
        return line;
    }
    // Both flags hold for one line only, so they are kept here before they are cleared. A heading
    // that does not follow at once is not recognised later.
    const bool mayHead = state.blockOpen || state.afterHeader;
    const bool wasHeader = state.afterHeader;
    state.blockOpen = false;
    state.afterHeader = false;
    if (bytes == pageBreakLine || bytes == freeMemoHeading) {
        line.kind =
            bytes == pageBreakLine ? RefillLineKind::pageBreak : RefillLineKind::memoHeading;
        state.inItems = false;
        return line;
    }
    if (mayHead) return readHeading(state, bytes, wasHeader);
    if (state.inItems) return readItemLine(state, bytes);
    return line;
}

bool readRefillDate(std::string_view date, CalendarDate& read) {
    constexpr std::size_t monthAndDay = 6;  // -MM-DD
    // Leaves one to five bytes for the year, which also keeps the month and day slices below
    // within the text.
    if (date.size() <= monthAndDay || date.size() > monthAndDay + 5) return false;
    const std::string_view year = date.substr(0, date.size() - monthAndDay);
    const std::string_view month = date.substr(year.size() + 1, 2);
    const std::string_view day = date.substr(year.size() + 4, 2);
    const auto digits = [](std::string_view field) {
        return std::all_of(field.begin(), field.end(), isDigit);
    };
    if (!digits(year) || !digits(month) || !digits(day) || isDigit(date[year.size()]) ||
        isDigit(date[year.size() + 3]))
        return false;
    int value = 0;
    std::from_chars(year.data(), year.data() + year.size(), value);
    // Five digits can reach 99999; this must be refused before the cast to 16 bits would turn it
    // into another year.
    if (value > INT16_MAX) return false;
    const CalendarDate made{static_cast<std::int16_t>(value),
                            static_cast<std::int16_t>((month[0] - '0') * 10 + (month[1] - '0')),
                            static_cast<std::int16_t>((day[0] - '0') * 10 + (day[1] - '0'))};
    if (made.month < 1 || made.month > 12 || made.day < 1 ||
        made.day > daysInMonth(made.year, made.month))
        return false;
    read = made;
    return true;
}

namespace {

// The reading of the days, across pages.
struct DaysReading {
    RefillLineState state;
    // Lets takeLine see that a heading belongs to the note header just before it.
    RefillLineKind last = RefillLineKind::other;
    bool afterSunday = false;  // the last rule was the double one
    std::size_t ruleLine = 0;  // in its page
};

// The day is added even when its date cannot be read; dated tells whether calendarDate was set.
RefillDay& openDay(RefillPageDays& page, const DaysReading& reading, const RefillLineParts& line) {
    RefillDay& day = page.days.emplace_back();
    day.date = line.date;
    day.dated = readRefillDate(line.date, day.calendarDate);
    day.weekday = line.weekday;
    day.afterSunday = reading.afterSunday;
    day.firstLine = reading.ruleLine;
    return day;
}

void takeLine(RefillPageDays& page, DaysReading& reading, std::string_view bytes) {
    const RefillLineParts line = readRefillLine(reading.state, bytes);
    const RefillLineKind last = std::exchange(reading.last, line.kind);
    // Lines count from 0 within their page, rules and unrecognised lines included.
    const std::size_t number = page.lines++;
    switch (line.kind) {
        case RefillLineKind::singleRule:
        case RefillLineKind::doubleRule:
            reading.afterSunday = line.kind == RefillLineKind::doubleRule;
            reading.ruleLine = number;
            return;
        case RefillLineKind::memoHeading:
            page.memoHeading = true;
            return;
        case RefillLineKind::noteHeader: {
            RefillDay& day = openDay(page, reading, line);
            day.hasNote = true;
            day.noteName = line.name;
            day.noteCut = line.nameCut;
            return;
        }
        case RefillLineKind::emptyDay:
        case RefillLineKind::firstItem: {
            // After its note header, the line goes on the same day.
            if (last != RefillLineKind::noteHeader) openDay(page, reading, line);
            if (line.kind == RefillLineKind::firstItem)
                page.days.back().items.push_back({line.time, std::string(line.text), {line.text}});
            return;
        }
        case RefillLineKind::sameDayItem:
            // There is a day to add to: items are only read after a first item, and a page break
            // ends them, so the last day is on this page.
            page.days.back().items.push_back({line.time, std::string(line.text), {line.text}});
            return;
        case RefillLineKind::continuation: {
            RefillItem& item = page.days.back().items.back();
            item.text += line.text;
            item.lines.push_back(line.text);
            return;
        }
        case RefillLineKind::pageBreak:
        case RefillLineKind::other:
            ++page.otherLines;
            return;
    }
}

}  // namespace

std::vector<RefillPageDays> readRefillDays(std::string_view bytes) {
    std::vector<RefillPageDays> pages(1);
    DaysReading reading;
    for (const FileLine& line : splitLines(bytes).lines) {
        if (line.text == pageBreakLine) {
            // The state must see the page break too, or an item line at the top of the next page
            // would be added to a page without days. The break itself is counted in neither page.
            readRefillLine(reading.state, line.text);
            reading.last = RefillLineKind::pageBreak;
            pages.emplace_back();
            continue;
        }
        takeLine(pages.back(), reading, line.text);
    }
    // A page break at the very end opens a page with no lines, which is dropped. Empty input still
    // gives one empty page.
    if (pages.size() > 1 && pages.back().lines == 0) pages.pop_back();
    return pages;
}

}  // namespace tovak
