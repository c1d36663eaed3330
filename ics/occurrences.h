// The model of an import: the occurrences of the calendar's events, each a
// span of days in the zone the schedule is shown in, and the window of days
// the user asked for. Readers fill it; the schedule writer turns it into lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "calendar/calendar.h"

namespace tovak::ics {

// The days asked for, both included.
struct DayWindow {
    CalendarDate firstDate;
    CalendarDate lastDate;
    DayNumber first = 0;  // dayNumberOf(firstDate)
    DayNumber last = 0;   // dayNumberOf(lastDate)
};

DayWindow dayWindow(CalendarDate firstDate, CalendarDate lastDate);

inline constexpr int allDay = -1;  // the startMinute of an all-day occurrence
inline constexpr int noEnd = -1;   // the endMinute of one that ends later than overnight

// One occurrence of an event: its first and last day (the last included),
// the minute of the day it starts at (allDay for an all-day one) and, for a
// timed one that ends on the day it starts, or overnight (on the next day,
// before the minute it started at), the minute it ends at (1440 at
// midnight), its texts as the calendar has them (UTF-8), the line of its
// event in the calendar file, for messages, and which event and instance it
// is, for a later import of the same calendar: the UID, and for an
// occurrence of a recurring event its start in the series (as its
// RECURRENCE-ID names it: YYYYMMDD, a UTC time, or a floating one), empty
// for a single event.
struct Occurrence {
    CalendarDate firstDate;
    CalendarDate lastDate;
    int startMinute = allDay;
    int endMinute = noEnd;
    std::string summary;
    std::string location;
    int line = 0;
    std::string uid;
    std::string instance;
};

// Whether a timed occurrence ends on the next day, before the minute it
// started at: a night shift, an overnight bus.
bool endsOvernight(const Occurrence& occurrence);

// Whether any day of the occurrence lies in the window.
bool reachesWindow(const Occurrence& occurrence, const DayWindow& window);

// One day of an occurrence inside the window: the first day with the start
// time, every other day with a blank time field (startMinute allDay).
struct OccurrenceDay {
    CalendarDate date;
    DayNumber day = 0;  // dayNumberOf(date)
    int startMinute = allDay;
    std::size_t occurrence = 0;  // index into the list the days were made from
};

// A schedule file of more lines than this would be of no use to print.
inline constexpr std::size_t mostScheduleLines = 1000000;

// How many days of the occurrences lie inside the window, counted up to
// a little over mostScheduleLines at most.
std::size_t countDaysInWindow(const std::vector<Occurrence>& occurrences, const DayWindow& window);

// Every day of the occurrences inside the window, in the schedule's order:
// by date; on one date the lines without a time first, then by time, then
// in the order of the list.
std::vector<OccurrenceDay> daysInWindow(const std::vector<Occurrence>& occurrences,
                                        const DayWindow& window);

}  // namespace tovak::ics
