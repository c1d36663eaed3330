// The law's holidays against the published list of 1955-2050 (which checks
// every name's Shift-JIS bytes against its readable text too), at the edges
// of each rule, and where the law gives none.
#include "notes/lawholidays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support.h"

namespace tovak {
namespace {

using testing::sjis;
using testing::utf8;
using Lines = std::vector<std::string>;

constexpr int firstListedYear = 1955;
constexpr int lastListedYear = 2050;

std::string dateText(CalendarDate date) {
    std::ostringstream text;
    text << std::setfill('0') << std::setw(4) << date.year << '-' << std::setw(2) << date.month
         << '-' << std::setw(2) << date.day;
    return text.str();
}

// "YYYY-MM-DD name" a holiday, the name in Shift-JIS.
Lines linesOf(const std::vector<NationalHoliday>& holidays) {
    Lines lines;
    for (const NationalHoliday& holiday : holidays)
        lines.push_back(dateText(holiday.date) + ' ' + std::string(holiday.name));
    return lines;
}

// The fixture's lines by year, the names converted to Shift-JIS.
std::map<int, Lines> publishedHolidays() {
    std::ifstream file(TOVAK_SOURCE_DIR "/tests/data/national-holidays.txt");
    EXPECT_TRUE(file) << "cannot read tests/data/national-holidays.txt";
    std::map<int, Lines> byYear;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        byYear[std::stoi(line.substr(0, 4))].push_back(line.substr(0, 11) + sjis(line.substr(11)));
    }
    return byYear;
}

// The lines of a that are not in b, readable.
std::string missingFrom(Lines a, Lines b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    Lines missing;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(missing));
    std::string text;
    for (const std::string& line : missing) text += "\n    " + utf8(line);
    return text.empty() ? " none" : text;
}

TEST(LawHolidays, EveryYearFrom1955To2050IsThePublishedList) {
    std::map<int, Lines> published = publishedHolidays();
    ASSERT_EQ(published.size(), static_cast<std::size_t>(lastListedYear - firstListedYear + 1));
    ASSERT_EQ(published.begin()->first, firstListedYear);
    int yearsDiffering = 0;
    for (int year = firstListedYear; year <= lastListedYear; ++year) {
        const Lines ours = linesOf(lawHolidaysOf(year));
        if (ours == published[year]) continue;
        ADD_FAILURE() << year << ": listed, not given:" << missingFrom(published[year], ours)
                      << "\n  given, not listed:" << missingFrom(ours, published[year]);
        if (++yearsDiffering == 5) {
            ADD_FAILURE() << "years after " << year << " not compared";
            break;
        }
    }
}

// The name the law gives date, in UTF-8; empty for no holiday.
std::string holidayOn(CalendarDate date) {
    for (const NationalHoliday& holiday : lawHolidaysOf(date.year))
        if (holiday.date == date) return utf8(holiday.name);
    return "";
}

TEST(LawHolidays, TheEdgesOfEachRule) {
    struct Case {
        CalendarDate date;
        const char* name;
    };
    const Case cases[] = {
        // Days that became holidays, or came back.
        {{1966, 2, 11}, ""},
        {{1967, 2, 11}, "建国記念の日"},
        {{1965, 9, 15}, ""},
        {{1966, 9, 15}, "敬老の日"},
        {{1966, 10, 10}, "体育の日"},
        {{1995, 7, 20}, ""},
        {{1996, 7, 20}, "海の日"},
        {{2015, 8, 11}, ""},
        {{2016, 8, 11}, "山の日"},
        // The emperor's birthday and 4/29.
        {{1988, 4, 29}, "天皇誕生日"},
        {{1988, 12, 23}, ""},
        {{1989, 4, 29}, "みどりの日"},
        {{1989, 12, 23}, "天皇誕生日"},
        {{2006, 4, 29}, "みどりの日"},
        {{2006, 5, 4}, "国民の休日"},
        {{2007, 4, 29}, "昭和の日"},
        {{2007, 5, 4}, "みどりの日"},
        {{2019, 2, 23}, ""},
        {{2019, 12, 23}, ""},
        {{2020, 2, 23}, "天皇誕生日"},
        // Mondays from 2000 (成人の日, 体育の日) and from 2003 (海の日, 敬老の日).
        {{1999, 1, 15}, "成人の日"},
        {{2000, 1, 15}, ""},
        {{2000, 1, 10}, "成人の日"},
        {{1999, 10, 10}, "体育の日"},
        {{2000, 10, 10}, ""},
        {{2000, 10, 9}, "体育の日"},
        {{2002, 7, 20}, "海の日"},
        {{2003, 7, 20}, ""},
        {{2003, 7, 21}, "海の日"},
        {{2002, 9, 15}, "敬老の日"},
        {{2003, 9, 15}, "敬老の日"},
        {{2004, 9, 15}, ""},
        {{2004, 9, 20}, "敬老の日"},
        // Substitute holidays: none before 1973-04-12; until 2006 the Monday
        // only; from 2007 the first day after the Sunday that is no holiday.
        {{1973, 2, 12}, ""},
        {{1973, 4, 30}, "振替休日"},
        {{1999, 10, 11}, "振替休日"},
        {{2002, 9, 16}, "振替休日"},
        {{1998, 5, 4}, "振替休日"},
        {{1998, 5, 6}, ""},
        {{2007, 4, 30}, "振替休日"},
        {{2008, 5, 6}, "振替休日"},
        {{2009, 5, 6}, "振替休日"},
        {{2018, 12, 24}, "振替休日"},
        {{2020, 2, 24}, "振替休日"},
        // Days between two holidays: none before 1985-12-27; until 2006 not a
        // Sunday nor a substitute holiday.
        {{1985, 5, 4}, ""},
        {{1986, 5, 4}, ""},
        {{1987, 5, 4}, "振替休日"},
        {{1988, 5, 4}, "国民の休日"},
        {{1997, 5, 4}, ""},
        {{2009, 9, 22}, "国民の休日"},
        {{2015, 9, 22}, "国民の休日"},
        {{2026, 9, 22}, "国民の休日"},
        // The one-time holidays.
        {{1959, 4, 10}, "皇太子明仁親王の結婚の儀"},
        {{1989, 2, 24}, "昭和天皇の大喪の礼"},
        {{1990, 11, 12}, "即位礼正殿の儀"},
        {{1993, 6, 9}, "皇太子徳仁親王の結婚の儀"},
        // 2019-2022: the enthronement, the Olympic Games, スポーツの日.
        {{2019, 4, 30}, "国民の休日"},
        {{2019, 5, 1}, "天皇の即位の日"},
        {{2019, 5, 2}, "国民の休日"},
        {{2019, 5, 6}, "振替休日"},
        {{2019, 10, 14}, "体育の日"},
        {{2019, 10, 22}, "即位礼正殿の儀"},
        {{2020, 7, 20}, ""},
        {{2020, 7, 23}, "海の日"},
        {{2020, 7, 24}, "スポーツの日"},
        {{2020, 8, 10}, "山の日"},
        {{2020, 8, 11}, ""},
        {{2020, 10, 12}, ""},
        {{2021, 7, 19}, ""},
        {{2021, 7, 22}, "海の日"},
        {{2021, 7, 23}, "スポーツの日"},
        {{2021, 8, 8}, "山の日"},
        {{2021, 8, 9}, "振替休日"},
        {{2021, 10, 11}, ""},
        {{2022, 7, 18}, "海の日"},
        {{2022, 8, 11}, "山の日"},
        {{2022, 10, 10}, "スポーツの日"},
    };
    for (const Case& c : cases) EXPECT_EQ(holidayOn(c.date), c.name) << dateText(c.date);
}

TEST(LawHolidays, TheLawsFirstYearsAndNoneOutsideIt) {
    // In force from 1948-07-20: of 1948's holidays only those after it.
    EXPECT_EQ(linesOf(lawHolidaysOf(1948)),
              (Lines{sjis("1948-09-23 秋分の日"), sjis("1948-11-03 文化の日"),
                     sjis("1948-11-23 勤労感謝の日")}));
    EXPECT_EQ(
        linesOf(lawHolidaysOf(1949)),
        (Lines{sjis("1949-01-01 元日"), sjis("1949-01-15 成人の日"), sjis("1949-03-21 春分の日"),
               sjis("1949-04-29 天皇誕生日"), sjis("1949-05-03 憲法記念日"),
               sjis("1949-05-05 こどもの日"), sjis("1949-09-23 秋分の日"),
               sjis("1949-11-03 文化の日"), sjis("1949-11-23 勤労感謝の日")}));
    for (const int year : {-1, 0, 1, 1900, 1947, 2100, 2101, 9999, 32767})
        EXPECT_TRUE(lawHolidaysOf(year).empty()) << year;
    EXPECT_FALSE(lawHolidaysOf(2099).empty());
}

TEST(LawHolidays, EveryYearInDateOrderOnRealDays) {
    for (int year = 1948; year <= 2099; ++year) {
        const std::vector<NationalHoliday> holidays = lawHolidaysOf(year);
        for (std::size_t i = 0; i < holidays.size(); ++i) {
            const CalendarDate date = holidays[i].date;
            EXPECT_EQ(date.year, year);
            EXPECT_TRUE(date.day >= 1 && date.day <= daysInMonth(date.year, date.month))
                << dateText(date);
            if (i > 0) {
                EXPECT_LT(dayNumberOf(holidays[i - 1].date), dayNumberOf(date)) << dateText(date);
            }
        }
    }
}

// Past the announced years the equinox days are a forecast. These are the
// days (Japan time) of the equinoxes as computed astronomically; 2092's
// vernal equinox falls on 19 March, at 23:33.
TEST(LawHolidays, EquinoxDaysBeyondTheAnnouncedYears) {
    struct Case {
        int year;
        int marchDay;
        int septemberDay;
    };
    const Case cases[] = {{2028, 20, 22}, {2030, 20, 23}, {2055, 21, 23}, {2059, 20, 23},
                          {2088, 20, 22}, {2092, 19, 22}, {2096, 19, 22}, {2099, 20, 23}};
    for (const Case& c : cases) {
        const auto y = static_cast<std::int16_t>(c.year);
        EXPECT_EQ(holidayOn({y, 3, static_cast<std::int16_t>(c.marchDay)}), "春分の日") << c.year;
        EXPECT_EQ(holidayOn({y, 9, static_cast<std::int16_t>(c.septemberDay)}), "秋分の日")
            << c.year;
    }
}

}  // namespace
}  // namespace tovak
