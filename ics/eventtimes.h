// The times of an event as libical reads them: the zone a TZID names, how
// long each occurrence lasts, and where an occurrence falls in the zone the
// schedule is shown in.
#pragma once

#include <libical/ical.h>

#include <cstdint>
#include <map>
#include <string>

#include "calendarreader.h"
#include "occurrences.h"

namespace tovak::ics {

inline constexpr int secondsPerDay = 86400;

// The zones of the calendar an event belongs to (a file may hold several),
// found once for each TZID; the names known nowhere go into the tally.
struct ZoneLookup {
    icalcomponent* calendar = nullptr;
    std::map<std::string, icaltimezone*, std::less<>> known;  // in that calendar
    ReadTally* tally = nullptr;
};

void lookInCalendarOf(ZoneLookup& zones, icalcomponent* event);

// The time of the property with the zone its TZID names; a date, a UTC
// time and a floating time (also one of an unknown TZID) as they are.
icaltimetype withItsZone(icalproperty* property, icaltimetype time, ZoneLookup& zones, int line);

// The instant a time stands for, in seconds, to tell one occurrence from
// another: UTC for a zoned time, the time as written for a floating one.
std::int64_t instantOf(icaltimetype time);

// The time an instant shows in a zone, as libical's
// icaltime_from_timet_with_zone gives it (zone set to UTC unless there is
// none), but from the calendar's own arithmetic instead of the C library's
// gmtime, which on Windows fails before 1970 and after 3000.
icaltimetype timeAt(std::int64_t instant, const icaltimezone* zone);

// Whether an EXDATE or a RECURRENCE-ID names the occurrence starting at start:
// a date names the occurrence of its day.
bool names(icaltimetype excluded, icaltimetype start);

CalendarDate dateOf(icaltimetype time);

// How long each occurrence lasts (DTEND or DURATION): days for an all-day
// event, seconds for a timed one.
struct Length {
    int days = 1;
    std::int64_t seconds = 0;
};

Length lengthOf(icalcomponent* event, icaltimetype start, ZoneLookup& zones, int line);

// The occurrence that starts at start, in the zone the schedule is shown in:
// its first and last day and its start time.
Occurrence occurrenceAt(icaltimetype start, const Length& length, icaltimezone* shownZone);

// A time like start (a date, or a time in its zone) on the day at an offset
// from the date, at midnight.
icaltimetype dayLike(icaltimetype start, CalendarDate date, int offsetDays);

}  // namespace tovak::ics
