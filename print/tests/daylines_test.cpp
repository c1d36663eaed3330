// Each line's day, read from the refill file's own date text: the date
// lines and note headers of Sundays, Saturdays and national holidays.
#include "daylines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

namespace tovak::print {
namespace {

using testing::sjis;

struct Expected {
    std::string line;  // UTF-8; "-" for a rule line
    DayKind kind;
    int headingColumns;
};

void expectDays(const std::vector<Expected>& lines) {
    DayReader reader;
    for (const Expected& e : lines) {
        SCOPED_TRACE(e.line);
        const LineDay day = readDayLine(reader, sjis(e.line));
        EXPECT_EQ(day.headingColumns, e.headingColumns);
        if (e.headingColumns > 0) {
            EXPECT_EQ(day.kind, e.kind);
        }
    }
}

constexpr DayKind weekday = DayKind::weekday;
constexpr DayKind saturday = DayKind::saturday;
constexpr DayKind sunday = DayKind::sunday;
constexpr DayKind holiday = DayKind::holiday;

TEST(DayLines, DateLinesShowTheirWeekday) {
    expectDays({
        {"-", weekday, 0},
        {"1995/05/08(MON) 09:00 週次ミーティング", weekday, 15},
        {"-", weekday, 0},
        {"1995-05-13(SAT)", saturday, 15},
        {"-", weekday, 0},
        {"1995/05/14(SUN) 07:00 ゴルフ", sunday, 15},
        {"                15:30 Call the bank re: ", weekday, 0},
        {"                      order #12", weekday, 0},
        {"=", weekday, 0},
    });
}

TEST(DayLines, ANationalHolidaysHeaderAndDateLineAreTheHolidays) {
    const std::string header = "1995-05-03<WED> *+*+* 憲法記念日";
    const int headerColumns = static_cast<int>(sjis(header).size());
    expectDays({
        {"-", weekday, 0},
        {"1995-04-29<SAT> *+*+* みどりの日", holiday,
         static_cast<int>(sjis("1995-04-29<SAT> *+*+* みどりの日").size())},
        {"-", weekday, 0},
        {header, holiday, headerColumns},
        {"1995/05/03(WED) 10:00 散歩", holiday, 15},
        {"                14:00 買い物", weekday, 0},
        {"-", weekday, 0},
        {"1995-05-04(THU)", weekday, 15},
    });
}

TEST(DayLines, EventsAndDaysOffKeepTheirWeekday) {
    expectDays({
        {"-", weekday, 0},
        {"1995-05-15<MON> *+*+* 私の休日", weekday, 30},
        {"-", weekday, 0},
        {"1995-05-20<SAT> *+*+* 創立記念日", saturday, 32},
        {"1995/05/20(SAT) 12:00 記念式典", saturday, 15},
        {"-", weekday, 0},
        {"1995-03-21<TUE> *+*+* 春分の日", holiday, 30},
    });
}

TEST(DayLines, OnlyTheLinesThatHeadADayAreRead) {
    expectDays({
        {"-", weekday, 0},
        {"1995/05/10(WED) 10:00 歯医者", weekday, 15},
        {"1995/05/14(SUN) not a heading: the day is headed already", weekday, 0},
        {"-", weekday, 0},
        {"《自由MEMO》", weekday, 0},
        {"-", weekday, 0},
        {"  1995-05-14(SUN)", weekday, 0},  // begins with a blank
        {"-", weekday, 0},
        {"1995-05-14(XYZ)", weekday, 0},  // no weekday
        {"-", weekday, 0},
        {"1995.05.14(SUN) a record's own date", sunday, 15},
        {"-", weekday, 0},
        {"Hello (SUN) world", weekday, 0},  // not ten bytes of a date
    });
}

TEST(DayLines, TheFirstAndLastDatesAreWrittenWithHyphens) {
    DayReader reader;
    for (const char* line :
         {"-", "1995/04/04(TUE) 10:00 x", "-", "1995-04-05(WED)", "-", "1995-06-30<FRI> *+*+* x"})
        readDayLine(reader, line);
    EXPECT_EQ(reader.firstDate, "1995-04-04");
    EXPECT_EQ(reader.lastDate, "1995-06-30");
}

TEST(DayLines, HolidayNamesAreTheirShiftJisBytes) {
    for (const char* name :
         {"元旦",          "元日",         "成人の日",   "建国記念の日", "みどりの日",
          "憲法記念日",    "国民の休日",   "こどもの日", "敬老の日",     "体育の日",
          "文化の日",      "勤労感謝の日", "天皇誕生日", "春分の日",     "秋分の日",
          "振替休日",      "海の日",       "山の日",     "昭和の日",     "スポーツの日",
          "即位礼正殿の儀"})
        EXPECT_TRUE(namesNationalHoliday(sjis(name))) << name;
    for (const char* name : {"私の休日", "創立記念日", "給料日", "春分", ""})
        EXPECT_FALSE(namesNationalHoliday(sjis(name))) << name;
    // A long name cut with its header at 36 bytes.
    EXPECT_TRUE(namesNationalHoliday(sjis("皇太子明仁親王"), true));
    EXPECT_FALSE(namesNationalHoliday(sjis("創立記念"), true));
    DayReader reader;
    EXPECT_EQ(readDayLine(reader, sjis("《自由MEMO》")).role, RefillLineKind::memoHeading);
}

}  // namespace
}  // namespace tovak::print
