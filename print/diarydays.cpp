#include "diarydays.h"

#include <algorithm>

#include "formats/refilllayout.h"

namespace tovak::print {

namespace {

// Day numbers of 1 January 1970, from which the civil calendar's eras are
// counted.

// The UTF-8 text of the columns [from, to) of a line, its trailing blanks
// dropped.
std::string columnsOf(const RefillLine& line, std::size_t from, std::size_t to) {
    std::size_t start = line.text.size();
    std::size_t end = line.text.size();
    for (const LineChar& c : line.chars) {
        if (c.column >= from && start == line.text.size()) start = c.textOffset;
        if (c.column >= to) {
            end = c.textOffset;
            break;
        }
    }
    std::string text = start < end ? line.text.substr(start, end - start) : std::string();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (text.ends_with("\u3000")) text.resize(text.size() - 3);
    return text;
}

std::string restOf(const RefillLine& line, std::size_t from) {
    return columnsOf(line, from, static_cast<std::size_t>(line.columns));
}

// The weekday in a heading's brackets, "(MON)" or "<MON>".
int weekdayOfHeading(const RefillLine& line, int fallback) {
    const std::size_t open = line.text.find_first_of({weekdayOpen, headerWeekdayOpen});
    if (open == std::string::npos) return fallback;
    const std::string_view label = std::string_view(line.text).substr(open + 1, 3);
    for (int day = 0; day < 7; ++day)
        if (weekdayName(day) == label) return day;
    return fallback;
}

// A new day opened by a heading line; a date that does not read is the
// day after the one before.
DiaryDay openDay(const RefillLine& line, const DiaryDay* before) {
    DiaryDay day;
    CalendarDate date;
    if (headingDate(line, date)) {
        day.day = dayNumberOf(date);
    } else {
        day.day = before != nullptr ? before->day + 1 : 0;
    }
    day.date = dateOfDay(day.day);
    day.weekday = weekdayOfHeading(line, weekdayOf(day.day));
    day.kind = line.day.kind;
    return day;
}

// An item line's time field and the text after it.
DiaryItem itemOf(const RefillLine& line) {
    return {columnsOf(line, sameDayIndent, continuationIndent), restOf(line, continuationIndent),
            1};
}

bool isHeading(RefillLineKind role) {
    return role == RefillLineKind::noteHeader || role == RefillLineKind::emptyDay ||
           role == RefillLineKind::firstItem;
}

// A heading line into the days: a note header opens a day, and the date
// line after it (an empty-day or first item line) is the same day's.
void takeHeading(const RefillLine& line, DayCollector& collector) {
    std::vector<DiaryDay>& days = collector.days;
    const RefillLineKind role = line.day.role;
    const bool sameDay = collector.inDay && !days.empty() && !days.back().note.empty() &&
                         days.back().items.empty() && role != RefillLineKind::noteHeader;
    if (!sameDay) {
        const DiaryDay* before = days.empty() ? nullptr : &days.back();
        days.push_back(openDay(line, before));
    }
    collector.inDay = true;
    DiaryDay& day = days.back();
    if (role == RefillLineKind::noteHeader) {
        const std::size_t marker = line.text.find(noteMarker);
        day.note = columnsOf(line, 0, static_cast<std::size_t>(line.columns))
                       .substr(marker + noteMarker.size());
    } else if (role == RefillLineKind::firstItem) {
        day.items.push_back(itemOf(line));
    }
}

}  // namespace

IsoWeek isoWeekOf(DayNumber day) {
    // The week's Thursday decides its year.
    const int isoWeekday = (weekdayOf(day) + 6) % 7;  // 0 Monday .. 6 Sunday
    const DayNumber thursday = day - isoWeekday + 3;
    const int year = dateOfDay(thursday).year;
    const DayNumber newYear = dayNumberOf({static_cast<std::int16_t>(year), 1, 1});
    return {year, (thursday - newYear) / 7 + 1};
}

bool headingDate(const RefillLine& line, CalendarDate& date) {
    const std::size_t open = line.text.find_first_of({weekdayOpen, headerWeekdayOpen});
    if (open == std::string::npos) return false;
    return readRefillDate(std::string_view(line.text).substr(0, open), date) && isPlainDate(date);
}

void collectDays(const RefillPage& page, DayCollector& collector) {
    for (const RefillLine& line : page.lines) {
        const RefillLineKind role = line.day.role;
        // Below the free-memo heading: the page's own notes.
        if (role == RefillLineKind::memoHeading) break;
        if (isRule(role)) {
            collector.inDay = false;
            continue;
        }
        if (isHeading(role)) {
            takeHeading(line, collector);
            continue;
        }
        if (!collector.inDay || collector.days.empty() || line.chars.empty()) continue;
        std::vector<DiaryItem>& items = collector.days.back().items;
        if (role == RefillLineKind::continuation && !items.empty()) {
            items.back().text += restOf(line, continuationIndent);
            ++items.back().lines;
        } else if (role == RefillLineKind::sameDayItem) {
            items.push_back(itemOf(line));
        } else {
            // A line the converter would not write under a day: kept whole,
            // so that nothing of the file is lost.
            const std::string text = restOf(line, 0);
            const std::size_t start = text.find_first_not_of(' ');
            if (start != std::string::npos) items.push_back({{}, text.substr(start), 1});
        }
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

const DiaryDay* findDay(const std::vector<DiaryDay>& days, DayNumber day) {
    const auto found = std::find_if(days.begin(), days.end(), [day](const DiaryDay& candidate) {
        return candidate.day == day;
    });
    return found == days.end() ? nullptr : &*found;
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
