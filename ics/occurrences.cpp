#include "occurrences.h"

#include <algorithm>

namespace tovak::ics {

DayWindow dayWindow(CalendarDate firstDate, CalendarDate lastDate) {
    return {firstDate, lastDate, dayNumberOf(firstDate), dayNumberOf(lastDate)};
}

bool endsOvernight(const Occurrence& occurrence) {
    return occurrence.startMinute != allDay && occurrence.endMinute != noEnd &&
           dayNumberOf(occurrence.lastDate) == dayNumberOf(occurrence.firstDate) + 1;
}

bool reachesWindow(const Occurrence& occurrence, const DayWindow& window) {
    return dayNumberOf(occurrence.firstDate) <= window.last &&
           dayNumberOf(occurrence.lastDate) >= window.first;
}

std::size_t countDaysInWindow(const std::vector<Occurrence>& occurrences, const DayWindow& window) {
    std::size_t count = 0;
    for (const Occurrence& occurrence : occurrences) {
        const DayNumber first = std::max(dayNumberOf(occurrence.firstDate), window.first);
        const DayNumber last =
            std::min(std::max(dayNumberOf(occurrence.firstDate), dayNumberOf(occurrence.lastDate)),
                     window.last);
        if (last >= first) count += static_cast<std::size_t>(last - first) + 1;
        if (count > mostScheduleLines) break;
    }
    return count;
}

std::vector<OccurrenceDay> daysInWindow(const std::vector<Occurrence>& occurrences,
                                        const DayWindow& window) {
    std::vector<OccurrenceDay> days;
    for (std::size_t index = 0; index < occurrences.size(); ++index) {
        const Occurrence& occurrence = occurrences[index];
        const DayNumber first = dayNumberOf(occurrence.firstDate);
        const DayNumber last = std::max(first, dayNumberOf(occurrence.lastDate));
        if (first > window.last || last < window.first) continue;
        // A span that began before the window is taken up on its first day.
        DayNumber day = std::max(first, window.first);
        CalendarDate date = day == first ? occurrence.firstDate : window.firstDate;
        for (; day <= std::min(last, window.last); ++day, date = nextDay(date))
            days.push_back({date, day, day == first ? occurrence.startMinute : allDay, index});
    }
    std::stable_sort(days.begin(), days.end(), [](const OccurrenceDay& a, const OccurrenceDay& b) {
        if (a.day != b.day) return a.day < b.day;
        return a.startMinute < b.startMinute;
    });
    return days;
}

}  // namespace tovak::ics
