// Times past the last year libical keeps a zone's changes for: converted
// as libical converts them, from the changes it keeps. The last day of an
// occurrence of many days: the day libical's own arithmetic gives.
#include "eventtimes.h"

#include <gtest/gtest.h>

#include "calendarreader.h"

namespace tovak::ics {
namespace {

icaltimetype timeIn(icaltimezone* zone, int year, int month, int day, int hour, int minute) {
    icaltimetype time = icaltime_null_time();
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.zone = zone;
    return time;
}

TEST(EventTimes, TimesPastTheLastYearFollowedConvertAsLibicalConvertsThem) {
    struct Case {
        int year, month, day, hour, minute;
    };
    // Summer and winter on both sides of the equator, the last minutes of a
    // year, and the first year past the last one followed.
    const Case cases[] = {{2583, 1, 1, 0, 30},    {2600, 7, 1, 12, 0}, {4052, 2, 10, 10, 0},
                          {4052, 12, 31, 23, 30}, {9999, 6, 15, 3, 0}, {2582, 12, 31, 23, 0}};
    for (const char* name :
         {"Europe/Berlin", "Australia/Sydney", "America/New_York", "Asia/Tokyo", "UTC"}) {
        icaltimezone* zone = std::string_view(name) == "UTC"
                                 ? icaltimezone_get_utc_timezone()
                                 : icaltimezone_get_builtin_timezone(name);
        ASSERT_NE(zone, nullptr) << name;
        for (const Case& c : cases) {
            const icaltimetype time = timeIn(zone, c.year, c.month, c.day, c.hour, c.minute);
            const auto expected =
                static_cast<std::int64_t>(icaltime_as_timet_with_zone(time, zone));
            EXPECT_EQ(instantOf(time), expected) << name << " " << c.year << "-" << c.month;

            icaltimetype converted =
                timeIn(icaltimezone_get_utc_timezone(), c.year, c.month, c.day, c.hour, c.minute);
            icaltimezone_convert_time(&converted, icaltimezone_get_utc_timezone(), zone);
            const icaltimetype shown = timeAt(wallSeconds(time), zone);
            EXPECT_EQ(icaltime_compare(shown, converted), 0)
                << name << " " << c.year << "-" << c.month << ": " << icaltime_as_ical_string(shown)
                << " for " << icaltime_as_ical_string(converted);
            EXPECT_EQ(shown.is_daylight, converted.is_daylight) << name << " " << c.year;
            EXPECT_EQ(shown.zone, converted.zone) << name;
        }
    }
    static_assert(lastYearFollowed == 2582, "the cases stand on either side of it");
}

TEST(EventTimes, TheLastDayOfALongOccurrenceIsTheOneLibicalCountsTo) {
    // Starts around leap days and centuries, lengths up to the longest a
    // DURATION gives (3,660,000 days).
    const CalendarDate starts[] = {{1753, 1, 1},  {1899, 12, 31}, {2026, 2, 28},
                                   {2028, 2, 29}, {2099, 3, 1},   {9998, 12, 31}};
    const int lengths[] = {1, 2, 59, 365, 366, 146098, 366 * 10000};
    icaltimezone* tokyo = icaltimezone_get_builtin_timezone("Asia/Tokyo");
    for (const CalendarDate& date : starts) {
        for (const int days : lengths) {
            icaltimetype start = icaltime_null_time();
            start.is_date = 1;
            start.year = date.year;
            start.month = date.month;
            start.day = date.day;
            icaltimetype last = start;
            icaltime_adjust(&last, days - 1, 0, 0, 0);
            const Occurrence allDay = occurrenceAt(start, Length{days, 0, 0}, tokyo);
            EXPECT_EQ(dayNumberOf(allDay.lastDate), dayNumberOf(dateOf(last)))
                << date.year << "-" << date.month << "-" << date.day << " + " << days;

            // A timed start, its whole days on the clock of its (floating) zone.
            start.is_date = 0;
            start.hour = 9;
            icaltimetype end = start;
            icaltime_adjust(&end, days, 0, 0, 0);
            const Occurrence timed = occurrenceAt(start, Length{1, days, 0}, nullptr);
            EXPECT_EQ(dayNumberOf(timed.lastDate), dayNumberOf(dateOf(end)))
                << date.year << "-" << date.month << "-" << date.day << " + " << days;
        }
        // And exact seconds, up to the most the end is moved by (68 years).
        for (const int seconds : {1, 3600, 86399, 86400 * 400 + 5, INT32_MAX}) {
            icaltimetype start = icaltime_null_time();
            start.year = date.year;
            start.month = date.month;
            start.day = date.day;
            start.hour = 23;
            start.minute = 30;
            icaltimetype end = start;
            icaltime_adjust(&end, 0, 0, 0, seconds);
            const Occurrence timed = occurrenceAt(start, Length{1, 0, seconds}, nullptr);
            EXPECT_EQ(dayNumberOf(timed.lastDate), dayNumberOf(dateOf(end)))
                << date.year << "-" << date.month << "-" << date.day << " + " << seconds << "s";
            if (dayNumberOf(timed.lastDate) == dayNumberOf(timed.firstDate)) {
                EXPECT_EQ(timed.endMinute, end.hour * 60 + end.minute) << seconds;
            }
        }
    }
}

}  // namespace
}  // namespace tovak::ics
