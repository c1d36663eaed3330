#include "eventtimes.h"

#include <algorithm>
#include <string>

#include "calendarreader.h"

namespace tovak::ics {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads count digits at text[at...], skipping one separator before them.
bool readNumber(std::string_view text, std::size_t& at, int count, char separator, int& number,
                bool& lenient) {
    if (separator != '\0' && at < text.size() && text[at] == separator) {
        ++at;
        lenient = true;
    }
    if (at + static_cast<std::size_t>(count) > text.size()) return false;
    number = 0;
    for (int i = 0; i < count; ++i, ++at) {
        if (!isDigit(text[at])) return false;
        number = number * 10 + (text[at] - '0');
    }
    return true;
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

ValueForm readTimeValue(std::string_view text, icaltimetype& time) {
    bool lenient = false;
    std::size_t at = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    if (!readNumber(text, at, 4, '\0', year, lenient) ||
        !readNumber(text, at, 2, '-', month, lenient) ||
        !readNumber(text, at, 2, '-', day, lenient))
        return ValueForm::unreadable;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return ValueForm::unreadable;
    time = icaltime_null_time();
    time.is_date = 1;
    time.year = year;
    time.month = month;
    time.day = day;
    if (at == text.size()) return lenient ? ValueForm::lenient : ValueForm::exact;
    if (text[at] != 'T' && text[at] != 't' && text[at] != ' ') return ValueForm::unreadable;
    if (text[at] != 'T') lenient = true;
    ++at;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!readNumber(text, at, 2, '\0', hour, lenient) ||
        !readNumber(text, at, 2, ':', minute, lenient))
        return ValueForm::unreadable;
    if (at < text.size() && text[at] != 'Z' && text[at] != 'z') {
        if (!readNumber(text, at, 2, ':', second, lenient)) return ValueForm::unreadable;
    } else {
        lenient = true;  // no seconds
    }
    const bool utc = at < text.size() && (text[at] == 'Z' || text[at] == 'z');
    if (utc) ++at;
    if (at != text.size() || hour > 23 || minute > 59 || second > 60) return ValueForm::unreadable;
    time.is_date = 0;
    time.hour = hour;
    time.minute = minute;
    time.second = std::min(second, 59);  // a leap second shows as the second before
    if (utc) time.zone = icaltimezone_get_utc_timezone();
    return lenient ? ValueForm::lenient : ValueForm::exact;
}

namespace {

// libical keeps a zone's changes up to the end of lastYearFollowed, and
// asked about a later time it expands them all again, on every call, to
// give the offset of the last change. A later time takes the offset of its
// zone on the last day followed instead, which libical answers from the
// changes it keeps.
bool pastChangesKept(int year) { return year > lastYearFollowed; }

icaltimetype onLastDayFollowed(icaltimetype time) {
    time.year = lastYearFollowed;
    time.month = 12;
    time.day = 31;
    return time;
}

// The time's date and clock set to the seconds' (counted as UTC's are).
icaltimetype withWallSeconds(icaltimetype time, std::int64_t seconds) {
    const UtcTime at = utcTimeOf(seconds);
    time.year = at.date.year;
    time.month = at.date.month;
    time.day = at.date.day;
    time.hour = at.hour;
    time.minute = at.minute;
    time.second = at.second;
    return time;
}

icaltimetype utcTimeAt(std::int64_t instant) {
    return withWallSeconds(icaltime_null_time(), instant);
}

}  // namespace

std::int64_t instantOf(icaltimetype time) {
    if (time.is_date || time.zone == nullptr || icaltime_is_utc(time) ||
        !pastChangesKept(time.year))
        return static_cast<std::int64_t>(icaltime_as_timet_with_zone(time, time.zone));
    icaltimetype last = onLastDayFollowed(time);
    const int offset =
        icaltimezone_get_utc_offset(const_cast<icaltimezone*>(time.zone), &last, nullptr);
    return wallSeconds(time) - offset;
}

icaltimetype timeAt(std::int64_t instant, const icaltimezone* zone) {
    icaltimetype time = utcTimeAt(instant);
    icaltimezone* const universal = icaltimezone_get_utc_timezone();
    time.zone = zone == nullptr ? nullptr : universal;
    if (zone == nullptr || !pastChangesKept(time.year)) {
        icaltimezone_convert_time(&time, universal, const_cast<icaltimezone*>(zone));
        return time;
    }
    icaltimetype last = onLastDayFollowed(time);
    last.hour = 23;
    last.minute = 59;
    last.second = 59;
    int daylight = 0;
    const int offset =
        icaltimezone_get_utc_offset_of_utc_time(const_cast<icaltimezone*>(zone), &last, &daylight);
    const icaltimezone* const kept = time.zone;
    time = utcTimeAt(instant + offset);
    time.zone = kept;
    time.is_daylight = daylight;
    return time;
}

// The time as written, in seconds, as if it were UTC (by the calendar's
// arithmetic: libical's icaltime_as_timet gives nothing before 1902).
std::int64_t wallSeconds(icaltimetype time) {
    constexpr std::int64_t firstDayOf1970 = 40587;
    const auto days = static_cast<std::int64_t>(dayNumberOf(dateOf(time))) - firstDayOf1970;
    return ((days * 24 + time.hour) * 60 + time.minute) * 60 + time.second;
}

CalendarDate dateOf(icaltimetype time) {
    return {static_cast<std::int16_t>(time.year), static_cast<std::int16_t>(time.month),
            static_cast<std::int16_t>(time.day)};
}

icaltimetype asDate(icaltimetype time) {
    // Not icaltime_null_date(): its time fields are -1, which libical's
    // iterator takes as a day before.
    icaltimetype date = icaltime_null_time();
    date.is_date = 1;
    date.year = time.year;
    date.month = time.month;
    date.day = time.day;
    return date;
}

namespace {

// The time so many days and seconds on, as icaltime_adjust gives it (a
// date takes the days alone). libical walks there a month at a time, a
// million steps for a length of thousands of years; from 1753 on, where its
// leap years are the Gregorian calendar's, the time comes from the day
// number and the seconds instead.
icaltimetype adjusted(icaltimetype time, int days, int seconds) {
    const bool gregorian = time.year > 1752 && time.year < 9999 && time.month >= 1 &&
                           time.month <= 12 && time.day >= 1 &&
                           time.day <= daysInMonth(time.year, time.month);
    const bool timeOfDay = time.hour >= 0 && time.hour < 24 && time.minute >= 0 &&
                           time.minute < 60 && time.second >= 0 && time.second < 60;
    if (days < 0 || seconds < 0 || days > 366 * 20000 || !gregorian || !timeOfDay) {
        icaltime_adjust(&time, days, 0, 0, seconds);
        return time;
    }
    if (time.is_date) {
        const CalendarDate date = dateOfDay(dayNumberOf(dateOf(time)) + days);
        time.year = date.year;
        time.month = date.month;
        time.day = date.day;
        return time;
    }
    return withWallSeconds(time, wallSeconds(time) + std::int64_t{days} * secondsPerDay + seconds);
}

int daysBetween(icaltimetype from, icaltimetype to) {
    return static_cast<int>(dayNumberOf(dateOf(to)) - dayNumberOf(dateOf(from)));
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

Length lengthUntil(icaltimetype start, icaltimetype end) {
    Length length;
    if (end.is_date) {
        // Up to the day before the end; a time start is taken as its date.
        length.days = std::max(1, daysBetween(start, end));
    } else if (start.is_date) {
        // The days the end time reaches, as written in its zone: an end at
        // midnight does not reach the day it opens.
        const bool midnight = end.hour == 0 && end.minute == 0 && end.second == 0;
        length.days = std::max(1, daysBetween(start, end) + (midnight ? 0 : 1));
    } else {
        length.seconds = std::max<std::int64_t>(0, instantOf(end) - instantOf(start));
    }
    return length;
}

Length lengthOfDuration(icaltimetype start, icaldurationtype duration) {
    Length length;
    if (duration.is_neg) return start.is_date ? length : Length{1, 0, 0};
    const auto days =
        static_cast<int>(std::min<unsigned>(duration.weeks * 7 + duration.days, 366U * 10000U));
    const std::int64_t seconds = std::int64_t{duration.hours} * 3600 +
                                 std::int64_t{duration.minutes} * 60 + duration.seconds;
    if (start.is_date) {
        length.days = std::max(1, days + static_cast<int>(seconds / secondsPerDay));
    } else {
        length.nominalDays = days;
        length.seconds = seconds;
    }
    return length;
}

Occurrence occurrenceAt(icaltimetype start, const Length& length, icaltimezone* shownZone) {
    Occurrence occurrence;
    if (start.is_date) {
        const icaltimetype last = adjusted(start, length.days - 1, 0);
        occurrence.firstDate = dateOf(start);
        occurrence.lastDate = dateOf(last);
        return occurrence;
    }
    // The end on the clock of the start's zone, the whole days first.
    const icaltimetype endOnTheClock =
        length.nominalDays > 0 ? adjusted(start, length.nominalDays, 0) : start;
    icaltimetype shownStart = start;
    icaltimetype shownEnd = endOnTheClock;
    if (start.zone != nullptr && shownZone != nullptr) {
        const std::int64_t instant = shownInstantOf(start);
        const std::int64_t end =
            (length.nominalDays > 0 ? shownInstantOf(endOnTheClock) : instant) + length.seconds;
        shownStart = timeAt(instant, shownZone);
        shownEnd = timeAt(std::max(instant, end), shownZone);
    } else {
        shownEnd = adjusted(shownEnd, 0,
                            static_cast<int>(std::min<std::int64_t>(length.seconds, INT32_MAX)));
    }
    const bool lasts = length.seconds > 0 || length.nominalDays > 0;
    // An end at midnight does not reach the day it opens.
    const bool atMidnight = shownEnd.hour == 0 && shownEnd.minute == 0 && shownEnd.second == 0;
    const int endMinute = atMidnight ? 24 * 60 : shownEnd.hour * 60 + shownEnd.minute;
    if (lasts && atMidnight) icaltime_adjust(&shownEnd, -1, 0, 0, 0);
    occurrence.firstDate = dateOf(shownStart);
    occurrence.lastDate = lasts ? dateOf(shownEnd) : occurrence.firstDate;
    occurrence.startMinute = shownStart.hour * 60 + shownStart.minute;
    const DayNumber days = dayNumberOf(occurrence.lastDate) - dayNumberOf(occurrence.firstDate);
    if (lasts && (days == 0 || (days == 1 && endMinute < occurrence.startMinute)))
        occurrence.endMinute = endMinute;
    return occurrence;
}

icaltimetype dayLike(icaltimetype start, CalendarDate date, int offsetDays) {
    icaltimetype day = icaltime_null_time();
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
