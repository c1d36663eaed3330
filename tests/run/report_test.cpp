// The lines about what a conversion left out, put together from the tally.
#include "run/report.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support.h"

namespace tovak {
namespace {

std::vector<std::string> readableReport(const LineTally& tally) {
    std::vector<std::string> lines;
    for (const std::string& line : leftOutReport(tally)) lines.push_back(testing::utf8(line));
    return lines;
}

TEST(LeftOutReport, OneLineForEachKindInItsOrder) {
    LineTally tally;
    EXPECT_EQ(readableReport(tally), std::vector<std::string>{});
    tally.beforeStart = {12, 3};
    tally.backInTime = {1234567, 10};
    tally.behindLine = 9;
    tally.behindDate = {2062, 4, 5};
    tally.longestEmptyRun = 13149;
    tally.emptyRunLine = 9;
    tally.emptyRunDate = {2062, 4, 5};
    EXPECT_EQ(readableReport(tally),
              (std::vector<std::string>{
                  "開始日より前の日付の行を省きました：12行（最初は3行目）",
                  "前の行より前の日付の行を省きました：1234567行（最初は10行目、9行目の2062/04/"
                  "05より前）",
                  "予定のない日が10年を超えて続きます：13149日（9行目の2062/04/05まで）",
              }));
}

TEST(LeftOutReport, NothingWrittenShowsTheOptionForTheFirstDate) {
    LineTally tally;
    tally.nothingWritten = true;
    EXPECT_EQ(readableReport(tally), std::vector<std::string>{})
        << "an empty schedule leaves nothing out";
    tally.beforeStart = {2, 1};
    tally.startHintKnown = true;
    tally.startHint = {1995, 4, 4};
    EXPECT_EQ(readableReport(tally),
              (std::vector<std::string>{
                  "開始日より前の日付の行を省きました：2行（最初は1行目）",
                  "書き出した予定はありません。最初の行の日付から始めるには：/S1995/04/04",
              }));
    tally.startHintKnown = false;
    EXPECT_EQ(readableReport(tally).back(), "書き出した予定はありません。");
}

TEST(LeftOutReport, ARunOfEmptyDaysCountsPastTenYears) {
    LineTally tally;
    tally.emptyRunLine = 1;
    tally.emptyRunDate = {2036, 1, 1};
    tally.longestEmptyRun = longEmptyRunDays;
    EXPECT_EQ(readableReport(tally).size(), 0u);
    tally.longestEmptyRun = longEmptyRunDays + 1;
    EXPECT_EQ(readableReport(tally),
              std::vector<std::string>{
                  "予定のない日が10年を超えて続きます：3654日（1行目の2036/01/01まで）"});
}

TEST(LeftOutReport, NotesHiddenBehindAnotherOfTheirDay) {
    LineTally tally;
    tally.hiddenNotes = 3;
    tally.hiddenDate = {1995, 5, 3};
    tally.shownNote = testing::sjis("憲法記念日");
    tally.hiddenNote = testing::sjis("私の休日");
    EXPECT_EQ(readableReport(tally),
              std::vector<std::string>{"同じ日に重なった祝日・行事を省きました：3件（最初は1995/05/"
                                       "03、憲法記念日を表示し私の休日を省略）"});
    // A name from the event file drives no terminal.
    tally.hiddenNote = "\x1B[2J\x7F" + testing::sjis("創立");
    EXPECT_EQ(readableReport(tally),
              std::vector<std::string>{"同じ日に重なった祝日・行事を省きました：3件（最初は1995/05/"
                                       "03、憲法記念日を表示し?[2J?創立を省略）"});
}

// The hint goes with the last day of a diary made without /J.
TEST(LawHolidaysHint, FromTheFirstDayOfTwoThousandWithoutJ) {
    const char* hint = "組み込みの祝日は2000年からの祝日法と合いません。祝日法どおりにするには：/J";
    LineTally tally;
    tally.lastDay = dayNumberOf(CalendarDate{1999, 12, 31});
    EXPECT_FALSE(lawHolidaysHint(tally, false).has_value());
    tally.lastDay += 1;
    EXPECT_EQ(testing::utf8(lawHolidaysHint(tally, false).value_or("")), hint);
    EXPECT_FALSE(lawHolidaysHint(tally, true).has_value());
    tally.nothingWritten = true;
    EXPECT_FALSE(lawHolidaysHint(tally, false).has_value());
}

// Days off without a year are today's year's: a diary that has no day of
// that year is told how many it leaves out and how to write them for it.
TEST(DaysOffHint, ForADiaryWithoutADayOfTodaysYear) {
    const CalendarDate today{2026, 12, 30};
    const struct {
        const char* what;
        CalendarDate first;
        CalendarDate last;
        std::uint32_t daysOff;
        bool nothingWritten;
        const char* hint;  // UTF-8; empty for none
    } cases[] = {
        {"next year's diary",
         {2027, 1, 1},
         {2027, 12, 31},
         2,
         false,
         "年を書いていない私の休日が2件あります：今年（2026年）の日付なので、この日記には入りま"
         "せん（H 01/05'27のように年を書けば入ります）"},
        {"a diary of 1995",
         {1995, 4, 1},
         {1995, 5, 31},
         1,
         false,
         "年を書いていない私の休日が1件あります：今年（2026年）の日付なので、この日記には入りま"
         "せん（H 01/05'95のように年を書けば入ります）"},
        {"from this December on", {2026, 12, 1}, {2027, 12, 31}, 2, false, ""},
        {"this year's", {2026, 1, 1}, {2026, 12, 31}, 2, false, ""},
        {"no day off without a year", {2027, 1, 1}, {2027, 12, 31}, 0, false, ""},
        {"nothing written", {2027, 1, 1}, {2027, 1, 1}, 2, true, ""},
    };
    for (const auto& c : cases) {
        LineTally tally;
        tally.startDay = dayNumberOf(c.first);
        tally.lastDay = dayNumberOf(c.last);
        tally.daysOffOfTodaysYear = c.daysOff;
        tally.nothingWritten = c.nothingWritten;
        EXPECT_EQ(testing::utf8(daysOffHint(tally, today).value_or("")), c.hint) << c.what;
    }
}

TEST(FileLines, NameTheFile) {
    EXPECT_EQ(openFailureLine("zt_sched.dat", ENOENT), "zt_sched.dat: No such file or directory");
    EXPECT_EQ(utf8ReadNote("ZT_SCHED.DAT"),
              testing::sjis("ZT_SCHED.DATはUTF-8で書かれています。Shift-JISに直して読みました"));
    EXPECT_EQ(utf16ReadNote("ZT_EVENT.DAT"),
              testing::sjis("ZT_EVENT.DATはUTF-16で書かれています。Shift-JISに直して読みました"));
    EXPECT_EQ(missingCharactersLine("ZT_EVENT.DAT", MissingCharacters{}), std::nullopt);
    EXPECT_EQ(
        missingCharactersLine("ZT_EVENT.DAT", MissingCharacters{12, 345}),
        testing::sjis("ZT_EVENT.DATのShift-JISにない文字を〓にしました：12文字（最初は345行目）"));
    EXPECT_EQ(utf8Warning("ZT_EVENT.DAT"),
              testing::sjis("ZT_EVENT.DATはUTF-8で書かれているようです。Shift-"
                            "JISに直してください：iconv -f UTF-8 -t CP932"));
}

}  // namespace
}  // namespace tovak
