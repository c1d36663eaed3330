// The times of an event: date and date-time values as written, how long
// each occurrence lasts, and where an occurrence falls in the zone the
// schedule is shown in. The one place where a time is converted between
// zones is occurrenceAt (with instantOf and its twin shownInstantOf).
#pragma once

#include <libical/ical.h>

#include <cstdint>
#include <string_view>

#include "occurrences.h"

namespace tovak::ics {

inline constexpr int secondsPerDay = 86400;

// How a date or date-time value was written.
enum class ValueForm {
    exact,    // as RFC 5545 writes it: 20260105, 20260105T093000, 20260105T003000Z
    lenient,  // readable all the same: 2026-01-05, 2026-01-05T09:30, 20260105T0930
    unreadable,
};

// Reads a DATE or DATE-TIME value; a trailing Z gives a UTC time.
ValueForm readTimeValue(std::string_view text, icaltimetype& time);

// The instant a time stands for, in seconds, to tell one occurrence from
// another: UTC for a zoned time, the time as written for a floating one.
std::int64_t instantOf(icaltimetype time);

// The time an instant shows in a zone, as libical's
// icaltime_from_timet_with_zone gives it (zone set to UTC unless there is
// none), but from the calendar's own arithmetic instead of the C library's
// gmtime, which on Windows fails before 1970 and after 3000.
icaltimetype timeAt(std::int64_t instant, const icaltimezone* zone);

// The time as written, in seconds, as if it were UTC.
std::int64_t wallSeconds(icaltimetype time);

CalendarDate dateOf(icaltimetype time);

// The date of a time as written, as a DATE value.
icaltimetype asDate(icaltimetype time);

// How long each occurrence lasts: days for an all-day event; for a timed one
// whole days on the clock of its zone (a DURATION's days and weeks, the same
// time of day so many days on, across a change of the clocks), then exact
// seconds.
struct Length {
    int days = 1;
    int nominalDays = 0;
    std::int64_t seconds = 0;
};

// The length of DTEND after start: the days up to a date (at least one),
// the days an end time reaches for a date start, the exact seconds between
// two times.
Length lengthUntil(icaltimetype start, icaltimetype end);

// The length of a DURATION from a start.
Length lengthOfDuration(icaltimetype start, icaldurationtype duration);

// The occurrence that starts at start, in the zone the schedule is shown in:
// its first and last day and its start time.
Occurrence occurrenceAt(icaltimetype start, const Length& length, icaltimezone* shownZone);

// A time like start (a date, or a time in its zone) on the day at an offset
// from the date, at midnight.
icaltimetype dayLike(icaltimetype start, CalendarDate date, int offsetDays);

}  // namespace tovak::ics
