#include "calendar/calendar.h"

#include <array>

namespace tovak {

bool isLeapYear(std::int32_t year) {
    if (year % 4 != 0) return false;
    if (year % 100 != 0) return true;
    return year % 400 == 0;
}

int daysInMonth(std::int32_t year, int month) {
    static constexpr std::array<int, 13> lengths = {0,  31, 28, 31, 30, 31, 30,
                                                    31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : lengths[static_cast<std::size_t>(month)];
}

bool isPlainDate(CalendarDate date) {
    return date.year >= firstPlainYear && date.year <= lastPlainYear && date.day >= 1 &&
           date.day <= daysInMonth(date.year, date.month);
}

// January and February count as months 13 and 14 of the year before, so that
// the leap day falls at the end of the counted year. Each term truncates
// toward zero on its own; 3059 / 100 is the month factor 30.59 in integers.
DayNumber dayNumberOf(CalendarDate date) {
    std::int32_t y = date.year;
    std::int32_t m = date.month;
    if (m == 1 || m == 2) {
        m += 12;
        y -= 1;
    }
    return (1461 * y) / 4 + y / 400 - y / 100 + (3059 * (m - 2)) / 100 + date.day - 678912;
}

namespace {

constexpr std::int64_t secondsPerDay = 86400;
constexpr DayNumber dayNumberOf1970 = 40587;  // 1 January 1970

// The date of a day number: the inverse of dayNumberOf, by counting 400-year
// cycles of 146097 days from 1 March of year 0, the day after a leap day.
CalendarDate dateOfDayNumber(std::int64_t number) {
    const std::int64_t days = number + 678881;  // days since 1 March of year 0
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
            static_cast<std::int16_t>(day)};
}

}  // namespace

CalendarDate dateOfDay(DayNumber number) { return dateOfDayNumber(number); }

UtcTime utcTimeOf(std::int64_t secondsSince1970) {
    const std::int64_t days =
        (secondsSince1970 >= 0 ? secondsSince1970 : secondsSince1970 - (secondsPerDay - 1)) /
        secondsPerDay;
    const std::int64_t second = secondsSince1970 - days * secondsPerDay;
    UtcTime time;
    time.date = dateOfDayNumber(days + dayNumberOf1970);
    time.hour = static_cast<int>(second / 3600);
    time.minute = static_cast<int>(second / 60 % 60);
    time.second = static_cast<int>(second % 60);
    return time;
}

// Day 4 (21 November 1858) was a Sunday. A floor modulo keeps the index in
// 0..6 for the days before it too.
int weekdayOf(DayNumber number) {
    const std::int64_t r = (static_cast<std::int64_t>(number) - 4) % 7;
    return static_cast<int>(r < 0 ? r + 7 : r);
}

std::string_view weekdayName(int index) {
    static constexpr std::array<std::string_view, 7> names = {"SUN", "MON", "TUE", "WED",
                                                              "THU", "FRI", "SAT"};
    if (index < 0 || index > 6) return {};
    return names[static_cast<std::size_t>(index)];
}

namespace {

// Field arithmetic wraps at 16 bits, as the fields do.
std::int16_t plus(std::int16_t value, int delta) {
    return static_cast<std::int16_t>(value + delta);
}

}  // namespace

CalendarDate nextDay(CalendarDate date) {
    CalendarDate d = date;
    d.day = plus(d.day, 1);
    if (d.day == 32) {
        d.day = 1;
        if (d.month == 12) {
            d.month = 1;
            d.year = plus(d.year, 1);
        } else {
            d.month = plus(d.month, 1);
        }
    }
    if (d.month == 2 && (d.day == 30 || (d.day == 29 && !isLeapYear(d.year)))) {
        d.day = 1;
        d.month = 3;
    }
    if (d.day == 31 && (d.month == 4 || d.month == 6 || d.month == 9 || d.month == 11)) {
        d.day = 1;
        d.month = plus(d.month, 1);
    }
    return d;
}

CalendarDate previousDay(CalendarDate date) {
    CalendarDate d = date;
    d.day = plus(d.day, -1);
    if (d.day != 0) return d;
    if (d.month == 3) {
        d.month = 2;
        d.day = isLeapYear(d.year) ? 29 : 28;
    } else if (d.month == 1) {
        d.year = plus(d.year, -1);
        d.month = 12;
        d.day = 31;
    } else if (d.month == 5 || d.month == 7 || d.month == 10 || d.month == 12) {
        d.month = plus(d.month, -1);
        d.day = 30;
    } else {
        d.month = plus(d.month, -1);
        d.day = 31;
    }
    return d;
}

}  // namespace tovak
