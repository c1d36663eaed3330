// The program's Shift-JIS texts are escaped bytes in the source; each is
// checked here against its readable text converted to code page 932, so
// that a wrong byte cannot slip in.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "formats/scheduleline.h"
#include "notes/daynotes.h"
#include "run/messages.h"
#include "support.h"
#include "writer/refillwriter.h"

namespace tovak {
namespace {

using testing::sjis;

TEST(Literals, BuiltinHolidaysAreTheirNames) {
    const char* expected[] = {
        "    0101元旦",       "    0115成人の日",   "    0211建国記念の日", "    0429みどりの日",
        "    0503憲法記念日", "    0504国民の休日", "    0505こどもの日",   "    0915敬老の日",
        "    1010体育の日",   "    1103文化の日",   "    1123勤労感謝の日", "    1223天皇誕生日",
    };
    for (std::size_t i = 0; i < builtinHolidays.size(); ++i)
        EXPECT_EQ(builtinHolidayNote(builtinHolidays[i]), sjis(expected[i])) << expected[i];
}

TEST(Literals, NoteAndPageTexts) {
    EXPECT_EQ(dayOffName, sjis("私の休日"));
    EXPECT_EQ(freeMemoHeading, sjis("《自由MEMO》"));
}

TEST(Literals, ConsoleMessages) {
    EXPECT_EQ(openFailedMessage, sjis("ファイルがみつからないか、何か別にエラーが発生しました。"));
    EXPECT_EQ(runStoppedMessage, sjis("プログラムの実行を中止します。"));
    EXPECT_EQ(completedMessage,
              "CONVERTING FROM Zeltrin SCHEDULE DATA TO REFILL NOTE DATA IS COMPLETED !!");
}

// What each slip in a schedule line is called, in both of the programs'
// languages.
TEST(Literals, LineFormWords) {
    const std::vector<std::tuple<LineForm, std::string_view, const char*>> words = {
        {LineForm::fieldNotDigits, "the date is not YYYY/MM/DD in digits",
         "日付が数字のYYYY/MM/DDではありません"},
        {LineForm::yearOutOfRange, "the year is before 1000", "年が1000年より前です"},
        {LineForm::noSuchMonth, "the month is not 01 to 12", "月が01～12ではありません"},
        {LineForm::noSuchDay, "the month has no such day", "その月にない日です"},
        {LineForm::noBlankAfterDate, "byte 11 is not a blank", "11バイト目が空白ではありません"},
        {LineForm::timeNotClock, "the time is not HH:MM", "時刻がHH:MMではありません"},
        {LineForm::noBlankAfterTime, "byte 17 is not a blank", "17バイト目が空白ではありません"},
    };
    for (const auto& [form, english, japanese] : words) {
        EXPECT_EQ(lineFormWords(form).english, english);
        EXPECT_EQ(lineFormWords(form).sjis, sjis(japanese)) << japanese;
    }
    EXPECT_TRUE(lineFormWords(LineForm::wellFormed).english.empty());
}

TEST(Literals, ReportTexts) {
    EXPECT_EQ(beforeStartText, sjis("開始日より前の日付の行を省きました："));
    EXPECT_EQ(backInTimeText, sjis("前の行より前の日付の行を省きました："));
    EXPECT_EQ(linesFirstText, sjis("行（最初は"));
    EXPECT_EQ(lineCloseText, sjis("行目）"));
    EXPECT_EQ(lineCommaText, sjis("行目、"));
    EXPECT_EQ(lineOfText, sjis("行目の"));
    EXPECT_EQ(earlierCloseText, sjis("より前）"));
    EXPECT_EQ(nothingWrittenText, sjis("書き出した予定はありません。"));
    EXPECT_EQ(startHintText, sjis("最初の行の日付から始めるには："));
    EXPECT_EQ(longEmptyRunText, sjis("予定のない日が10年を超えて続きます："));
    EXPECT_EQ(daysOpenText, sjis("日（"));
    EXPECT_EQ(untilCloseText, sjis("まで）"));
    EXPECT_EQ(hiddenNotesText, sjis("同じ日に重なった祝日・行事を省きました："));
    EXPECT_EQ(notesFirstText, sjis("件（最初は"));
    EXPECT_EQ(commaText, sjis("、"));
    EXPECT_EQ(shownNoteText, sjis("を表示し"));
    EXPECT_EQ(hiddenNoteCloseText, sjis("を省略）"));
    EXPECT_EQ(slipsText, sjis("日付・時刻の書き方が正しくない行："));
    EXPECT_EQ(slipLineOpenText, sjis("行目「"));
    EXPECT_EQ(slipLineCloseText, sjis("」："));
    EXPECT_EQ(moreSlipsText, sjis("ほかに"));
    EXPECT_EQ(linesText, sjis("行"));
    EXPECT_EQ(daysOffWithoutYearText, sjis("年を書いていない私の休日が"));
    EXPECT_EQ(daysOffCountText, sjis("件あります：今年（"));
    EXPECT_EQ(daysOffOfThisYearText, sjis("年）の日付なので、この日記には入りません（"));
    EXPECT_EQ(daysOffWithYearText, sjis("のように年を書けば入ります）"));
    EXPECT_EQ(otherRunWritingText, sjis("ほかの変換が書いています。終わるのを待ちます（"));
    EXPECT_EQ(secondsAtMostText, sjis("秒まで）"));
    EXPECT_EQ(otherRunText, sjis("ほかの変換が"));
    EXPECT_EQ(otherRunHeldText,
              sjis("秒たっても書き終わりません。終わってからもう一度実行してください"));
    EXPECT_EQ(builtInHolidaysText, sjis("組み込みの祝日は"));
    EXPECT_EQ(lawHolidaysHintText, sjis("年からの祝日法と合いません。祝日法どおりにするには：/J"));
    EXPECT_EQ(utf8ReadText, sjis("はUTF-8で書かれています。Shift-JISに直して読みました"));
    EXPECT_EQ(utf16ReadText, sjis("はUTF-16で書かれています。Shift-JISに直して読みました"));
    EXPECT_EQ(utf16InputText, sjis("はUTF-16で書かれているようです。Shift-JISに直してください："
                                   "iconv -f UTF-16 -t CP932"));
    EXPECT_EQ(missingCharactersText, sjis("のShift-JISにない文字を〓にしました："));
    EXPECT_EQ(charactersFirstText, sjis("文字（最初は"));
    EXPECT_EQ(
        utf8InputText,
        sjis("はUTF-8で書かれているようです。Shift-JISに直してください：iconv -f UTF-8 -t CP932"));
}

TEST(Literals, OptionRefusalTexts) {
    EXPECT_EQ(reasonColonText, sjis("："));
    EXPECT_EQ(notAnOptionText, sjis("オプションは/で始まります"));
    EXPECT_EQ(unknownOptionText, sjis("知らないオプションです（使えるのは/H、/L、/S、/J）"));
    EXPECT_EQ(oneTooManyText, sjis("オプションが多すぎます（3個まで、ほかに/J）"));
    EXPECT_EQ(lawTwiceText, sjis("/Jが2回あります（ほかのオプションは3個まで）"));
    EXPECT_EQ(valueAfterLawText, sjis("/Jのあとには何も付けません"));
    EXPECT_EQ(noNumberText, sjis("数がありません"));
    EXPECT_EQ(notANumberText, sjis("数ではありません"));
    EXPECT_EQ(numberFormsText, sjis("（10進、または$と16進）"));
    EXPECT_EQ(outOfRangeText, sjis("範囲外です（"));
    EXPECT_EQ(rangeDashText, sjis("～"));
    EXPECT_EQ(openParenText, sjis("（"));
    EXPECT_EQ(closeParenText, sjis("）"));
    EXPECT_EQ(positionsCloseText, sjis("文字目）"));
    EXPECT_EQ(subjectText, sjis("が"));
    EXPECT_EQ(topicText, sjis("は"));
    EXPECT_EQ(missingText, sjis("ありません"));
    EXPECT_EQ(yearText, sjis("年"));
    EXPECT_EQ(monthText, sjis("月"));
    EXPECT_EQ(dayText, sjis("日"));
}

TEST(Literals, UsageText) {
    const char* expected[] = {
        "",
        "USAGE",
        "",
        "     TOVAK /Hnn /Lnn /Syyyy/mm/dd",
        "     ~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "",
        "/Hnn        ：行幅  １行の桁数....半角を１とカウント",
        "                    最小は４０とする",
        "/Lnn        ：行数",
        "/Syyyy/mm/dd：印字開始日....年は４桁、月と日は２桁とする",
        "/J          ：祝日....現行の祝日法による（振替休日・国民の休日を含む）",
        "",
        "DEFAULT....行幅：５８  行数：５２  開始日：本日",
        "",
    };
    ASSERT_EQ(usageLines.size(), std::size(expected));
    for (std::size_t i = 0; i < usageLines.size(); ++i)
        EXPECT_EQ(usageLines[i], sjis(expected[i])) << "usage line " << i + 1;
    // The tilde line underlines the synopsis exactly.
    EXPECT_EQ(usageLines[4].size(), usageLines[3].size());
}

}  // namespace
}  // namespace tovak
