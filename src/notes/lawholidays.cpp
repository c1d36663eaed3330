// The holiday law (国民の祝日に関する法律, in force from 20 July 1948) as
// amended, and the laws that made single days holidays. The holidays proper
// come from a table of rules, each in force for a span of years; the
// substitute holidays and the days between two holidays follow from them.
#include "notes/lawholidays.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "notes/holidaynames.h"

namespace tovak {
namespace {

constexpr CalendarDate lawInForce = {1948, 7, 20};
// The equinox forecast holds up to this year; from 2100 on nothing is given.
constexpr int lastYearGiven = lastLawYear;
// The 1973 amendment: from this day a holiday on a Sunday gives the next day off.
constexpr CalendarDate substitutesFrom = {1973, 4, 12};
// The 1985 amendment: from this day a day between two holidays is off.
constexpr CalendarDate daysBetweenFrom = {1985, 12, 27};
// The 2007 amendment: a substitute is the first day after the Sunday that is
// no holiday, and a Sunday between two holidays is a day between them too.
constexpr int amendmentOf2007 = 2007;

constexpr int sinceTheLaw = lawInForce.year;  // for rules the law had from the start
constexpr int stillInForce = lastYearGiven;

constexpr int sunday = 0;
constexpr int monday = 1;
constexpr int daysInWeek = 7;
constexpr int vernalMonth = 3;  // the month of the vernal equinox; the other is September

// The names, Shift-JIS: those the built-in table gives too are in
// holidaynames.h.
using namespace holidayNames;
constexpr std::string_view newYearsDay = "\x8C\xB3\x93\xFA";                         // 元日
constexpr std::string_view vernalEquinoxDay = "\x8F\x74\x95\xAA\x82\xCC\x93\xFA";    // 春分の日
constexpr std::string_view showaDay = "\x8F\xBA\x98\x61\x82\xCC\x93\xFA";            // 昭和の日
constexpr std::string_view marineDay = "\x8A\x43\x82\xCC\x93\xFA";                   // 海の日
constexpr std::string_view mountainDay = "\x8E\x52\x82\xCC\x93\xFA";                 // 山の日
constexpr std::string_view autumnalEquinoxDay = "\x8F\x48\x95\xAA\x82\xCC\x93\xFA";  // 秋分の日
constexpr std::string_view sportsDay =
    "\x83\x58\x83\x7C\x81\x5B\x83\x63\x82\xCC\x93\xFA";  // スポーツの日
constexpr std::string_view substituteHoliday = "\x90\x55\x91\xD6\x8B\x78\x93\xFA";  // 振替休日
// The one-time holidays, each under the name its law gives it.
constexpr std::string_view weddingOf1959 =  // 皇太子明仁親王の結婚の儀
    "\x8D\x63\x91\xBE\x8E\x71\x96\xBE\x90\x6D\x90\x65\x89\xA4\x82\xCC\x8C\x8B\x8D\xA5\x82\xCC\x8B"
    "\x56";
constexpr std::string_view funeralOf1989 =  // 昭和天皇の大喪の礼
    "\x8F\xBA\x98\x61\x93\x56\x8D\x63\x82\xCC\x91\xE5\x91\x72\x82\xCC\x97\xE7";
constexpr std::string_view enthronementCeremony =  // 即位礼正殿の儀
    "\x91\xA6\x88\xCA\x97\xE7\x90\xB3\x93\x61\x82\xCC\x8B\x56";
constexpr std::string_view weddingOf1993 =  // 皇太子徳仁親王の結婚の儀
    "\x8D\x63\x91\xBE\x8E\x71\x93\xBF\x90\x6D\x90\x65\x89\xA4\x82\xCC\x8C\x8B\x8D\xA5\x82\xCC\x8B"
    "\x56";
constexpr std::string_view enthronementDay =  // 天皇の即位の日
    "\x93\x56\x8D\x63\x82\xCC\x91\xA6\x88\xCA\x82\xCC\x93\xFA";

enum class DayRule : std::uint8_t {
    fixedDay,    // the day-th of the month
    nthMonday,   // the day-th Monday of the month
    equinoxDay,  // the equinox day of the month, March or September
};

struct HolidayRule {
    int firstYear;
    int lastYear;
    int month;
    DayRule rule;
    int day;
    std::string_view name;
};

// Each holiday with the years its date and name held, in the order of the
// calendar. The one-time holidays and the moves of 2020 and 2021 for the
// Olympic Games are rules of one year. The one-time holidays count as
// holidays proper for the substitute and between-days rules, as the law of
// 2019 has it (2019-04-30 and 05-02 lie between such days); for the earlier
// ones this changes nothing, none falling on a Sunday or next but one to a
// holiday.
constexpr auto holidayRules = std::to_array<HolidayRule>({
    {sinceTheLaw, stillInForce, 1, DayRule::fixedDay, 1, newYearsDay},
    {sinceTheLaw, 1999, 1, DayRule::fixedDay, 15, comingOfAgeDay},
    {2000, stillInForce, 1, DayRule::nthMonday, 2, comingOfAgeDay},
    {1967, stillInForce, 2, DayRule::fixedDay, 11, foundationDay},
    {2020, stillInForce, 2, DayRule::fixedDay, 23, emperorsBirthday},
    {1989, 1989, 2, DayRule::fixedDay, 24, funeralOf1989},
    {sinceTheLaw, stillInForce, 3, DayRule::equinoxDay, 0, vernalEquinoxDay},
    {1959, 1959, 4, DayRule::fixedDay, 10, weddingOf1959},
    {sinceTheLaw, 1988, 4, DayRule::fixedDay, 29, emperorsBirthday},
    {1989, 2006, 4, DayRule::fixedDay, 29, greeneryDay},
    {2007, stillInForce, 4, DayRule::fixedDay, 29, showaDay},
    {2019, 2019, 5, DayRule::fixedDay, 1, enthronementDay},
    {sinceTheLaw, stillInForce, 5, DayRule::fixedDay, 3, constitutionDay},
    {2007, stillInForce, 5, DayRule::fixedDay, 4, greeneryDay},
    {sinceTheLaw, stillInForce, 5, DayRule::fixedDay, 5, childrensDay},
    {1993, 1993, 6, DayRule::fixedDay, 9, weddingOf1993},
    {1996, 2002, 7, DayRule::fixedDay, 20, marineDay},
    {2003, 2019, 7, DayRule::nthMonday, 3, marineDay},
    {2020, 2020, 7, DayRule::fixedDay, 23, marineDay},
    {2020, 2020, 7, DayRule::fixedDay, 24, sportsDay},
    {2021, 2021, 7, DayRule::fixedDay, 22, marineDay},
    {2021, 2021, 7, DayRule::fixedDay, 23, sportsDay},
    {2022, stillInForce, 7, DayRule::nthMonday, 3, marineDay},
    {2021, 2021, 8, DayRule::fixedDay, 8, mountainDay},
    {2020, 2020, 8, DayRule::fixedDay, 10, mountainDay},
    {2016, 2019, 8, DayRule::fixedDay, 11, mountainDay},
    {2022, stillInForce, 8, DayRule::fixedDay, 11, mountainDay},
    {1966, 2002, 9, DayRule::fixedDay, 15, respectForTheAgedDay},
    {2003, stillInForce, 9, DayRule::nthMonday, 3, respectForTheAgedDay},
    {sinceTheLaw, stillInForce, 9, DayRule::equinoxDay, 0, autumnalEquinoxDay},
    {1966, 1999, 10, DayRule::fixedDay, 10, healthAndSportsDay},
    {2000, 2019, 10, DayRule::nthMonday, 2, healthAndSportsDay},
    {2022, stillInForce, 10, DayRule::nthMonday, 2, sportsDay},
    {2019, 2019, 10, DayRule::fixedDay, 22, enthronementCeremony},
    {sinceTheLaw, stillInForce, 11, DayRule::fixedDay, 3, cultureDay},
    {1990, 1990, 11, DayRule::fixedDay, 12, enthronementCeremony},
    {sinceTheLaw, stillInForce, 11, DayRule::fixedDay, 23, laborThanksgivingDay},
    {1989, 2018, 12, DayRule::fixedDay, 23, emperorsBirthday},
});

// The equinox days as announced, four years a line from a leap year: the day
// of March and the day of September. The government announces a year's
// equinox days in February of the year before; those of 1955-2026 are checked
// against the Cabinet Office's list by the tests.
struct EquinoxDays {
    std::int8_t march;
    std::int8_t september;
};

constexpr int firstAnnouncedYear = 1948;
constexpr auto announcedEquinoxDays = std::to_array<EquinoxDays>({
    {21, 23}, {21, 23}, {21, 23}, {21, 24},  // 1948-1951
    {21, 23}, {21, 23}, {21, 23}, {21, 24},  // 1952-1955
    {21, 23}, {21, 23}, {21, 23}, {21, 24},  // 1956-1959
    {20, 23}, {21, 23}, {21, 23}, {21, 24},  // 1960-1963
    {20, 23}, {21, 23}, {21, 23}, {21, 24},  // 1964-1967
    {20, 23}, {21, 23}, {21, 23}, {21, 24},  // 1968-1971
    {20, 23}, {21, 23}, {21, 23}, {21, 24},  // 1972-1975
    {20, 23}, {21, 23}, {21, 23}, {21, 24},  // 1976-1979
    {20, 23}, {21, 23}, {21, 23}, {21, 23},  // 1980-1983
    {20, 23}, {21, 23}, {21, 23}, {21, 23},  // 1984-1987
    {20, 23}, {21, 23}, {21, 23}, {21, 23},  // 1988-1991
    {20, 23}, {20, 23}, {21, 23}, {21, 23},  // 1992-1995
    {20, 23}, {20, 23}, {21, 23}, {21, 23},  // 1996-1999
    {20, 23}, {20, 23}, {21, 23}, {21, 23},  // 2000-2003
    {20, 23}, {20, 23}, {21, 23}, {21, 23},  // 2004-2007
    {20, 23}, {20, 23}, {21, 23}, {21, 23},  // 2008-2011
    {20, 22}, {20, 23}, {21, 23}, {21, 23},  // 2012-2015
    {20, 22}, {20, 23}, {21, 23}, {21, 23},  // 2016-2019
    {20, 22}, {20, 23}, {21, 23}, {21, 23},  // 2020-2023
    {20, 22}, {20, 23}, {20, 23}, {21, 23},  // 2024-2027
});
constexpr int lastAnnouncedYear =
    firstAnnouncedYear + static_cast<int>(announcedEquinoxDays.size()) - 1;

// The usual approximation of the equinox days from 1980 to 2099: the day of
// the month is floor(base + 0.242194 (y - 1980) - floor((y - 1980) / 4)),
// the equinox moving 0.242194 days later each year and back a day each leap
// year, with the base 20.8431 for March and 23.2488 for September. Worked in
// millionths of a day, so that no rounding can move a day.
constexpr int formulaEpoch = 1980;
constexpr std::int32_t millionths = 1000000;
constexpr std::int32_t yearlyDrift = 242194;
constexpr std::int32_t marchBase = 20843100;
constexpr std::int32_t septemberBase = 23248800;

int forecastEquinoxDay(int year, int month) {
    assert(year >= formulaEpoch && year <= lastYearGiven);
    const std::int32_t yearsSince = year - formulaEpoch;
    const std::int32_t base = month == vernalMonth ? marchBase : septemberBase;
    return (base + yearlyDrift * yearsSince - millionths * (yearsSince / 4)) / millionths;
}

int equinoxDayOf(int year, int month) {
    assert(year >= firstAnnouncedYear);
    if (year > lastAnnouncedYear) return forecastEquinoxDay(year, month);
    const EquinoxDays& days =
        announcedEquinoxDays[static_cast<std::size_t>(year - firstAnnouncedYear)];
    return month == vernalMonth ? days.march : days.september;
}

CalendarDate dateOf(int year, int month, int day) {
    return {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
            static_cast<std::int16_t>(day)};
}

int weekdayOfDate(CalendarDate date) { return weekdayOf(dayNumberOf(date)); }

int nthMondayOf(int year, int month, int n) {
    const int firstWeekday = weekdayOfDate(dateOf(year, month, 1));
    const int firstMonday = 1 + (monday - firstWeekday + daysInWeek) % daysInWeek;
    return firstMonday + (n - 1) * daysInWeek;
}

CalendarDate dateOfRule(const HolidayRule& rule, int year) {
    switch (rule.rule) {
        case DayRule::nthMonday:
            return dateOf(year, rule.month, nthMondayOf(year, rule.month, rule.day));
        case DayRule::equinoxDay:
            return dateOf(year, rule.month, equinoxDayOf(year, rule.month));
        case DayRule::fixedDay:
            break;
    }
    return dateOf(year, rule.month, rule.day);
}

bool isBefore(CalendarDate a, CalendarDate b) { return dayNumberOf(a) < dayNumberOf(b); }

void sortByDate(std::vector<NationalHoliday>& holidays) {
    std::sort(holidays.begin(), holidays.end(),
              [](const NationalHoliday& a, const NationalHoliday& b) {
                  return isBefore(a.date, b.date);
              });
}

bool isListed(const std::vector<NationalHoliday>& holidays, CalendarDate date) {
    return std::any_of(holidays.begin(), holidays.end(),
                       [date](const NationalHoliday& holiday) { return holiday.date == date; });
}

// The holidays proper (国民の祝日) of the year, in date order, from the day
// the law took effect.
std::vector<NationalHoliday> holidaysProperOf(int year) {
    std::vector<NationalHoliday> holidays;
    for (const HolidayRule& rule : holidayRules) {
        if (year < rule.firstYear || year > rule.lastYear) continue;
        const CalendarDate date = dateOfRule(rule, year);
        if (!isBefore(date, lawInForce)) holidays.push_back({date, rule.name});
    }
    sortByDate(holidays);
    return holidays;
}

// 振替休日: a holiday on a Sunday gives the next day off, unless that day is a
// holiday itself; from 2007 the first day after it that is no holiday.
std::vector<NationalHoliday> substitutesFor(const std::vector<NationalHoliday>& holidays,
                                            int year) {
    std::vector<NationalHoliday> substitutes;
    for (const NationalHoliday& holiday : holidays) {
        if (weekdayOfDate(holiday.date) != sunday || isBefore(holiday.date, substitutesFrom))
            continue;
        CalendarDate day = nextDay(holiday.date);
        if (year >= amendmentOf2007) {
            while (isListed(holidays, day)) day = nextDay(day);
        } else if (isListed(holidays, day)) {
            continue;
        }
        substitutes.push_back({day, substituteHoliday});
    }
    return substitutes;
}

// 国民の休日: a day whose day before and day after are holidays, and which is
// no holiday itself. Until 2006 a Sunday or a substitute holiday was not one;
// from 2007 a substitute holiday keeps that name.
std::vector<NationalHoliday> daysBetween(const std::vector<NationalHoliday>& holidays,
                                         const std::vector<NationalHoliday>& substitutes,
                                         int year) {
    std::vector<NationalHoliday> between;
    for (std::size_t i = 1; i < holidays.size(); ++i) {
        const CalendarDate day = nextDay(holidays[i - 1].date);
        if (nextDay(day) != holidays[i].date || isBefore(day, daysBetweenFrom)) continue;
        if (isListed(substitutes, day)) continue;
        if (year < amendmentOf2007 && weekdayOfDate(day) == sunday) continue;
        between.push_back({day, citizensHoliday});
    }
    return between;
}

}  // namespace

std::vector<NationalHoliday> lawHolidaysOf(int year) {
    if (year < lawInForce.year || year > lastYearGiven) return {};
    std::vector<NationalHoliday> holidays = holidaysProperOf(year);
    const std::vector<NationalHoliday> substitutes = substitutesFor(holidays, year);
    const std::vector<NationalHoliday> between = daysBetween(holidays, substitutes, year);
    holidays.insert(holidays.end(), substitutes.begin(), substitutes.end());
    holidays.insert(holidays.end(), between.begin(), between.end());
    sortByDate(holidays);
    return holidays;
}

}  // namespace tovak
