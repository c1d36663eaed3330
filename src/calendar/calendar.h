// Calendar arithmetic: day numbers, weekdays, leap years and day stepping.
// Everything here is defined for any field values, real dates or not.
#pragma once

#include <cstdint>
#include <string_view>

namespace tovak {

// A date as its three fields; nothing checks that they form a real date.
struct CalendarDate {
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Days since 17 November 1858 (the Modified Julian Day for a real date).
using DayNumber = std::int32_t;

bool isLeapYear(std::int32_t year);

// The length of month 1..12 of the year; 0 for any other month.
int daysInMonth(std::int32_t year, int month);

// The four-digit years.
inline constexpr std::int32_t firstPlainYear = 1000;
inline constexpr std::int32_t lastPlainYear = 9999;

// A real date with a four-digit year: the dates a user can ask to start on,
// and the days of a long gap.
bool isPlainDate(CalendarDate date);

DayNumber dayNumberOf(CalendarDate date);

// The date of a day number: the inverse of dayNumberOf.
CalendarDate dateOfDay(DayNumber number);

// 0 (Sunday) to 6 (Saturday) for every day number, before 1858 too.
int weekdayOf(DayNumber number);

// "SUN" to "SAT" for an index 0..6.
std::string_view weekdayName(int index);

CalendarDate nextDay(CalendarDate date);
CalendarDate previousDay(CalendarDate date);

// A moment as the calendar and the clock of UTC give it.
struct UtcTime {
    CalendarDate date;
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;
};

// The moment a count of seconds since 1970-01-01 00:00 UTC stands for, in
// the Gregorian calendar, for the years 1000 to 9999 and beyond, by
// arithmetic alone: the C library's gmtime on Windows fails before 1970 and
// after 3000.
UtcTime utcTimeOf(std::int64_t secondsSince1970);

}  // namespace tovak
