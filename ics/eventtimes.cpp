#include "eventtimes.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "zones.h"

namespace tovak::ics {

void lookInCalendarOf(ZoneLookup& zones, icalcomponent* event) {
    icalcomponent* calendar = icalcomponent_get_parent(event);
    if (calendar == zones.calendar) return;
    zones.calendar = calendar;
    zones.known.clear();
}

icaltimetype withItsZone(icalproperty* property, icaltimetype time, ZoneLookup& zones, int line) {
    if (time.is_date || icaltime_is_utc(time)) return time;
    icalparameter* parameter = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    const char* tzid = parameter == nullptr ? nullptr : icalparameter_get_tzid(parameter);
    if (tzid == nullptr) return time;  // a floating time stays as written
    auto found = zones.known.find(std::string_view(tzid));
    if (found == zones.known.end()) {
        icaltimezone* zone = findZone(zones.calendar, tzid);
        std::vector<UnknownZone>& unknown = zones.tally->unknownZones;
        const bool told = std::any_of(unknown.begin(), unknown.end(),
                                      [tzid](const UnknownZone& z) { return z.tzid == tzid; });
        if (zone == nullptr && !told) unknown.push_back({tzid, line});
        found = zones.known.emplace(tzid, zone).first;
    }
    if (found->second == nullptr) return time;
    return icaltime_set_timezone(&time, found->second);
}

std::int64_t instantOf(icaltimetype time) {
    return static_cast<std::int64_t>(icaltime_as_timet_with_zone(time, time.zone));
}

icaltimetype timeAt(std::int64_t instant, const icaltimezone* zone) {
    const UtcTime utc = utcTimeOf(instant);
    icaltimetype time = icaltime_null_time();
    time.year = utc.date.year;
    time.month = utc.date.month;
    time.day = utc.date.day;
    time.hour = utc.hour;
    time.minute = utc.minute;
    time.second = utc.second;
    icaltimezone* const universal = icaltimezone_get_utc_timezone();
    time.zone = zone == nullptr ? nullptr : universal;
    icaltimezone_convert_time(&time, universal, const_cast<icaltimezone*>(zone));
    return time;
}

namespace {

// The time as written, in seconds, as if it were UTC (by the calendar's
// arithmetic: libical's icaltime_as_timet gives nothing before 1902).
std::int64_t wallSeconds(icaltimetype time) {
    const std::int64_t days =
        dayNumberOf(dateOf(time)) - std::int64_t{40587};  // days since 1 January 1970
    return days * 86400 + time.hour * 3600 + time.minute * 60 + time.second;
}

// The instant an occurrence starts at, as calendar apps show it: a time that
// the clocks of its zone skip (02:30 on the night they go forward) stands
// for the instant that the offset before the change gives, which the clocks
// show as the time an hour on. libical reads some with the offset after the
// change: that instant shows as a time before the one written, and is moved
// on by the difference.
std::int64_t shownInstantOf(icaltimetype time) {
    const std::int64_t instant = instantOf(time);
    if (time.zone == nullptr || time.is_date || icaltime_is_utc(time)) return instant;
    const icaltimetype shown = timeAt(instant, time.zone);
    const std::int64_t skipped = wallSeconds(time) - wallSeconds(shown);
    return skipped > 0 ? instant + skipped : instant;
}

}  // namespace

bool names(icaltimetype excluded, icaltimetype start) {
    if (excluded.is_date || start.is_date)
        return excluded.year == start.year && excluded.month == start.month &&
               excluded.day == start.day;
    return instantOf(excluded) == instantOf(start);
}

CalendarDate dateOf(icaltimetype time) {
    return {static_cast<std::int16_t>(time.year), static_cast<std::int16_t>(time.month),
            static_cast<std::int16_t>(time.day)};
}

Length lengthOf(icalcomponent* event, icaltimetype start, ZoneLookup& zones, int line) {
    Length length;
    if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
        const icaltimetype until = withItsZone(end, icalproperty_get_dtend(end), zones, line);
        if (icaltime_is_null_time(until) || until.is_date != start.is_date) return length;
        if (start.is_date) {
            length.days = std::max(
                1, static_cast<int>(dayNumberOf(dateOf(until)) - dayNumberOf(dateOf(start))));
        } else {
            length.seconds = std::max<std::int64_t>(0, instantOf(until) - instantOf(start));
        }
    } else if (icalproperty* duration =
                   icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        const int seconds = icaldurationtype_as_int(icalproperty_get_duration(duration));
        if (start.is_date) {
            length.days = std::max(1, seconds / secondsPerDay);
        } else {
            length.seconds = std::max(0, seconds);
        }
    }
    return length;
}

Occurrence occurrenceAt(icaltimetype start, const Length& length, icaltimezone* shownZone) {
    Occurrence occurrence;
    if (start.is_date) {
        icaltimetype last = start;
        icaltime_adjust(&last, length.days - 1, 0, 0, 0);
        occurrence.firstDate = dateOf(start);
        occurrence.lastDate = dateOf(last);
        return occurrence;
    }
    icaltimetype shownStart = start;
    icaltimetype shownEnd = start;
    if (start.zone != nullptr && shownZone != nullptr) {
        const std::int64_t instant = shownInstantOf(start);
        shownStart = timeAt(instant, shownZone);
        shownEnd = timeAt(instant + length.seconds, shownZone);
    } else {
        icaltime_adjust(&shownEnd, 0, 0, 0,
                        static_cast<int>(std::min<std::int64_t>(length.seconds, INT32_MAX)));
    }
    // An end at midnight does not reach the day it opens.
    if (length.seconds > 0 && shownEnd.hour == 0 && shownEnd.minute == 0 && shownEnd.second == 0)
        icaltime_adjust(&shownEnd, -1, 0, 0, 0);
    occurrence.firstDate = dateOf(shownStart);
    occurrence.lastDate = length.seconds > 0 ? dateOf(shownEnd) : occurrence.firstDate;
    occurrence.startMinute = shownStart.hour * 60 + shownStart.minute;
    return occurrence;
}

icaltimetype dayLike(icaltimetype start, CalendarDate date, int offsetDays) {
    icaltimetype day = start.is_date ? icaltime_null_date() : icaltime_null_time();
    day.year = date.year;
    day.month = date.month;
    day.day = date.day;
    day.is_date = start.is_date;
    icaltime_adjust(&day, offsetDays, 0, 0, 0);
    if (!start.is_date && start.zone != nullptr)
        day = icaltime_set_timezone(&day, const_cast<icaltimezone*>(start.zone));
    return day;
}

}  // namespace tovak::ics
