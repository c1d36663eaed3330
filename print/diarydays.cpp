#include "diarydays.h"

#include <algorithm>

#include "writer/layout.h"

namespace tovak::print {

namespace {

// After a note header's weekday: the marker before the note's name.
constexpr std::string_view noteMarker = " *+*+* ";
// The date at the start of a heading: a four-digit year, the month and the
// day, each after one separator ("1995/04/03", "1995-04-03").
constexpr std::size_t dateLength = 10;

// Day numbers of 1 January 1970 and of 0000-03-01 in the proleptic
// Gregorian calendar's count of days from 1970.
constexpr DayNumber unixEpochDay = 40587;

// The UTF-8 text of the columns [from, to) of a line, its trailing blanks
// dropped.
std::string columnsOf(const RefillLine& line, int from, int to) {
    std::size_t start = line.text.size();
    std::size_t end = line.text.size();
    for (std::size_t i = 0; i < line.chars.size(); ++i) {
        const LineChar& c = line.chars[i];
        if (c.column >= from && start == line.text.size()) start = c.textOffset;
        if (c.column >= to) {
            end = c.textOffset;
            break;
        }
    }
    std::string text = start < end ? line.text.substr(start, end - start) : std::string();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (text.size() >= 3 && text.ends_with("\u3000")) text.resize(text.size() - 3);
    return text;
}

// The columns of blanks a line starts with.
int leadingBlanks(const RefillLine& line) {
    for (const LineChar& c : line.chars)
        if (line.text[c.textOffset] != ' ') return c.column;
    return line.columns;
}

bool isNoteHeader(const RefillLine& line) {
    const std::size_t marker = line.text.find(noteMarker);
    return marker != std::string::npos && marker > 0 && line.text[marker - 1] == '>';
}

int weekdayOfHeading(const RefillLine& line, int fallback) {
    const std::size_t open = line.text.find_first_of("(<");
    if (open == std::string::npos) return fallback;
    const std::string_view label = std::string_view(line.text).substr(open + 1, 3);
    for (int day = 0; day < 7; ++day)
        if (weekdayName(day) == label) return day;
    return fallback;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitsOf(std::string_view text) {
    int value = 0;
    for (const char c : text) value = value * 10 + (c - '0');
    return value;
}

// A new day opened by a heading line.
DiaryDay openDay(const RefillLine& line, const std::vector<DiaryDay>& days, bool continuing,
                 DayNumber before) {
    DiaryDay day;
    CalendarDate date;
    if (headingDate(line, date)) {
        day.day = dayNumberOf(date);
    } else {
        day.day = !days.empty() ? days.back().day + 1 : continuing ? before + 1 : 0;
    }
    day.date = dateOfDay(day.day);
    day.weekday = weekdayOfHeading(line, weekdayOf(day.day));
    day.kind = line.day.kind;
    return day;
}

// An appointment's line: its time and the start of its text.
DiaryItem itemOf(const RefillLine& line) {
    const int time = static_cast<int>(sameDayIndent);
    const int text = static_cast<int>(continuationIndent);
    DiaryItem item;
    item.time = columnsOf(line, time, text);
    item.text = columnsOf(line, text, line.columns);
    return item;
}

void takeItemLine(const RefillLine& line, DiaryDay& day) {
    const int blanks = leadingBlanks(line);
    if (blanks >= line.columns) return;  // an empty line
    if (blanks >= static_cast<int>(continuationIndent) && !day.items.empty()) {
        day.items.back().text +=
            columnsOf(line, static_cast<int>(continuationIndent), line.columns);
        ++day.items.back().lines;
        return;
    }
    if (blanks >= static_cast<int>(sameDayIndent)) {
        day.items.push_back(itemOf(line));
        return;
    }
    // A line the converter would not write under a day: kept whole, so
    // that nothing of the file is lost.
    day.items.push_back({{}, columnsOf(line, blanks, line.columns), 1});
}

}  // namespace

CalendarDate dateOfDay(DayNumber day) {
    // Days from 0000-03-01, counted in eras of 400 years.
    const std::int64_t z = static_cast<std::int64_t>(day) - unixEpochDay + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    const std::int64_t dayOfMonth = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const std::int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
            static_cast<std::int16_t>(dayOfMonth)};
}

IsoWeek isoWeekOf(DayNumber day) {
    // The week's Thursday decides its year.
    const int isoWeekday = (weekdayOf(day) + 6) % 7;  // 0 Monday .. 6 Sunday
    const DayNumber thursday = day - isoWeekday + 3;
    const int year = dateOfDay(thursday).year;
    const DayNumber newYear = dayNumberOf({static_cast<std::int16_t>(year), 1, 1});
    return {year, (thursday - newYear) / 7 + 1};
}

bool headingDate(const RefillLine& line, CalendarDate& date) {
    const std::string_view text = line.text;
    if (text.size() < dateLength) return false;
    const std::string_view year = text.substr(0, 4);
    const std::string_view month = text.substr(5, 2);
    const std::string_view day = text.substr(8, 2);
    for (const std::string_view part : {year, month, day})
        if (!std::all_of(part.begin(), part.end(), isDigit)) return false;
    date = {static_cast<std::int16_t>(digitsOf(year)), static_cast<std::int16_t>(digitsOf(month)),
            static_cast<std::int16_t>(digitsOf(day))};
    return isPlainDate(date);
}

void collectDays(const RefillPage& page, DayCollector& collector) {
    std::vector<DiaryDay>& days = collector.days;
    bool memo = false;  // below the free-memo heading: the page's notes
    for (const RefillLine& line : page.lines) {
        if (line.memoHeading) memo = true;
        if (memo) continue;
        if (line.kind != LineKind::text) {
            collector.inDay = false;
            continue;
        }
        if (line.day.headingColumns > 0) {
            // A note header's date line comes next and opens no day of its own.
            const bool sameDay = collector.inDay && !days.empty() && !days.back().note.empty() &&
                                 days.back().items.empty() && !isNoteHeader(line);
            if (!sameDay) {
                const DayNumber before = days.empty() ? 0 : days.back().day;
                days.push_back(openDay(line, days, before != 0, before));
            }
            collector.inDay = true;
            DiaryDay& day = days.back();
            if (isNoteHeader(line)) {
                const std::size_t name = line.text.find(noteMarker) + noteMarker.size();
                day.note = columnsOf(line, 0, line.columns).substr(name);
            } else {
                const DiaryItem item = itemOf(line);
                if (!item.time.empty() || !item.text.empty()) day.items.push_back(item);
            }
            continue;
        }
        if (!collector.inDay || days.empty()) continue;
        takeItemLine(line, days.back());
    }
}

bool indexDays(PageReader& reader, const RefillDocument& document, DayIndex& index) {
    index = {};
    DayCollector collector;
    RefillPage page;
    for (int number = 0; number < static_cast<int>(document.pages.size()); ++number) {
        if (!readRefillPage(reader, document, number, page)) return false;
        // Only the last day is kept from page to page: it may run on.
        if (collector.days.size() > 1)
            collector.days.erase(collector.days.begin(), collector.days.end() - 1);
        const std::size_t before = collector.days.size();
        collectDays(page, collector);
        for (std::size_t i = before == 0 ? 0 : before - 1; i < collector.days.size(); ++i) {
            const DiaryDay& day = collector.days[i];
            if (index.first == 0) index.first = day.day;
            index.last = std::max(index.last, day.day);
            const bool red = day.kind == DayKind::holiday;
            if (red && (index.holidays.empty() || index.holidays.back() < day.day))
                index.holidays.push_back(day.day);
        }
        DayNumber day = 0;
        if (collector.days.size() > before) {
            day = collector.days[before].day;
        } else if (!collector.days.empty()) {
            day = collector.days.back().day;
        }
        index.firstOfPage.push_back(day);
    }
    return true;
}

std::vector<DiaryDay> daysBetween(PageReader& reader, const RefillDocument& document,
                                  const DayIndex& index, DayNumber first, DayNumber last) {
    const std::vector<DayNumber>& firsts = index.firstOfPage;
    const auto pages = static_cast<int>(firsts.size());
    int page =
        static_cast<int>(std::lower_bound(firsts.begin(), firsts.end(), first) - firsts.begin()) -
        1;
    page = std::max(page, 0);
    DayCollector collector;
    RefillPage refill;
    std::vector<DiaryDay> days;
    const auto keep = [&] {
        for (DiaryDay& day : collector.days)
            if (day.day >= first && day.day <= last) days.push_back(std::move(day));
        collector.days.clear();
    };
    for (; page < pages; ++page) {
        const bool runsOn =
            collector.inDay && !collector.days.empty() && collector.days.back().day <= last;
        if (firsts[static_cast<std::size_t>(page)] > last && !runsOn) break;
        if (!readRefillPage(reader, document, page, refill)) break;
        // The open day stays with the collector until the page after it is read.
        DiaryDay open;
        const bool keepOpen = collector.inDay && !collector.days.empty();
        if (keepOpen) {
            open = std::move(collector.days.back());
            collector.days.pop_back();
        }
        keep();
        if (keepOpen) collector.days.push_back(std::move(open));
        collectDays(refill, collector);
    }
    keep();
    return days;
}

}  // namespace tovak::print
