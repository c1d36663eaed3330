#include "calendar/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace tovak {
namespace {

CalendarDate date(int y, int m, int d) {
    return {static_cast<std::int16_t>(y), static_cast<std::int16_t>(m),
            static_cast<std::int16_t>(d)};
}

TEST(Calendar, KnownDayNumbersAndWeekdays) {
    EXPECT_EQ(dayNumberOf(date(1995, 4, 1)), 49808);
    EXPECT_EQ(weekdayOf(49808), 6);
    EXPECT_EQ(weekdayName(6), "SAT");
    EXPECT_EQ(dayNumberOf(date(1858, 11, 17)), 0);
    EXPECT_EQ(weekdayOf(dayNumberOf(date(1995, 5, 14))), 0);
    EXPECT_EQ(weekdayName(0), "SUN");
}

TEST(Calendar, LeapYears) {
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_TRUE(isLeapYear(1996));
    EXPECT_FALSE(isLeapYear(1995));
}

TEST(Calendar, SteppingAcrossMonthAndYearEnds) {
    struct Case {
        CalendarDate from;
        CalendarDate next;
    };
    const std::vector<Case> forward = {
        {date(1996, 2, 28), date(1996, 2, 29)}, {date(1995, 2, 28), date(1995, 3, 1)},
        {date(2000, 2, 29), date(2000, 3, 1)},  {date(1995, 12, 31), date(1996, 1, 1)},
        {date(1995, 4, 30), date(1995, 5, 1)},
    };
    for (const Case& c : forward) EXPECT_EQ(nextDay(c.from), c.next);
    const std::vector<Case> backward = {
        {date(1996, 3, 1), date(1996, 2, 29)},  {date(1900, 3, 1), date(1900, 2, 28)},
        {date(1995, 1, 1), date(1994, 12, 31)}, {date(1995, 5, 1), date(1995, 4, 30)},
        {date(1995, 8, 1), date(1995, 7, 31)},
    };
    for (const Case& c : backward) EXPECT_EQ(previousDay(c.from), c.next);
}

// Walks every real date from 1 March of year 1 to 31 December 9999 and checks
// day numbers, both steps and weekdays against a plain count and against the
// standard library's calendar, which shares no code with ours.
TEST(Calendar, AgreesWithAPlainDayCountOverTenThousandYears) {
    using namespace std::chrono;
    const sys_days epoch = year{1858} / November / 17;
    CalendarDate d = date(1, 3, 1);
    sys_days expected = year{1} / March / 1;
    DayNumber count = static_cast<DayNumber>((expected - epoch).count());
    const CalendarDate last = date(9999, 12, 31);
    std::size_t failures = 0;
    for (;;) {
        const year_month_day ymd{expected};
        const bool same = static_cast<int>(ymd.year()) == d.year &&
                          static_cast<unsigned>(ymd.month()) == static_cast<unsigned>(d.month) &&
                          static_cast<unsigned>(ymd.day()) == static_cast<unsigned>(d.day);
        const auto monthLength = static_cast<unsigned>(
            year_month_day_last{ymd.year(), month_day_last{ymd.month()}}.day());
        const bool ok = same && dayNumberOf(d) == count &&
                        weekdayOf(count) == static_cast<int>(weekday{expected}.c_encoding()) &&
                        daysInMonth(d.year, d.month) == static_cast<int>(monthLength);
        if (!ok && ++failures <= 5) ADD_FAILURE() << d.year << "-" << d.month << "-" << d.day;
        if (d == last) break;
        const CalendarDate next = nextDay(d);
        if (previousDay(next) != d && ++failures <= 5)
            ADD_FAILURE() << "previousDay(nextDay) at " << d.year << "-" << d.month << "-" << d.day;
        d = next;
        expected += days{1};
        ++count;
    }
    EXPECT_EQ(failures, 0u);
}

// Every day from 1000 to 9999 and past either end, at the first and the
// last second of the day: the date and the time of day that a count of
// seconds since 1970 stands for, agreeing with the day numbers.
TEST(Calendar, SecondsSince1970AreTheirUtcDateAndTime) {
    const struct {
        std::int64_t seconds;
        CalendarDate date;
        int hour, minute, second;
    } known[] = {
        {0, {1970, 1, 1}, 0, 0, 0},
        {-1, {1969, 12, 31}, 23, 59, 59},
        {951782400, {2000, 2, 29}, 0, 0, 0},
        {32503680000, {3000, 1, 1}, 0, 0, 0},
        {-30610224000, {1000, 1, 1}, 0, 0, 0},
        {253402300799, {9999, 12, 31}, 23, 59, 59},
        {1767225600 + 12 * 3600 + 34 * 60 + 56, {2026, 1, 1}, 12, 34, 56},
    };
    for (const auto& k : known) {
        const UtcTime time = utcTimeOf(k.seconds);
        EXPECT_EQ(time.date, k.date) << k.seconds;
        EXPECT_EQ(time.hour * 3600 + time.minute * 60 + time.second,
                  k.hour * 3600 + k.minute * 60 + k.second)
            << k.seconds;
    }
    const DayNumber from = dayNumberOf({999, 12, 1});
    const DayNumber to = dayNumberOf({10000, 1, 31});
    for (DayNumber day = from; day <= to; ++day) {
        const std::int64_t start = (std::int64_t{day} - 40587) * 86400;
        const UtcTime first = utcTimeOf(start);
        const UtcTime last = utcTimeOf(start + 86399);
        ASSERT_EQ(dayNumberOf(first.date), day);
        ASSERT_EQ(first.date, last.date) << day;
        ASSERT_EQ(first.hour + first.minute + first.second, 0) << day;
        ASSERT_EQ(last.hour * 3600 + last.minute * 60 + last.second, 86399) << day;
    }
}

TEST(Calendar, WeekdaysBefore1858HaveNames) {
    // 17 November 1858 was a Wednesday; 1 January 1600 a Saturday.
    EXPECT_EQ(weekdayName(weekdayOf(0)), "WED");
    EXPECT_EQ(weekdayName(weekdayOf(dayNumberOf(date(1858, 11, 20)))), "SAT");
    EXPECT_EQ(weekdayName(weekdayOf(dayNumberOf(date(1600, 1, 1)))), "SAT");
    for (DayNumber n = -1000; n < 10; ++n) {
        EXPECT_GE(weekdayOf(n), 0);
        EXPECT_LE(weekdayOf(n), 6);
    }
}

TEST(Calendar, AnyFieldValuesAreDefined) {
    // Not real dates, but every operation still gives an answer: fields wrap
    // at 16 bits and months past 12 simply count on.
    EXPECT_EQ(nextDay(date(1995, 13, 40)), date(1995, 13, 41));
    EXPECT_EQ(nextDay(date(1995, 4, 32767)), date(1995, 4, -32768));
    EXPECT_EQ(previousDay(date(-32768, 1, 1)), date(32767, 12, 31));
    EXPECT_EQ(dayNumberOf(date(0, 0, 0)), (3059 * -2) / 100 - 678912);
    EXPECT_EQ(daysInMonth(1995, 0), 0);
    EXPECT_EQ(daysInMonth(1995, 13), 0);
}

}  // namespace
}  // namespace tovak
