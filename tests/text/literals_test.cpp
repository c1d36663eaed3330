// The program's Shift-JIS texts are escaped bytes in the source; each is
// checked here against its readable text converted to code page 932, so
// that a wrong byte cannot slip in.
#include <gtest/gtest.h>

#include <string>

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
    EXPECT_EQ(utf8InputText, sjis("はUTF-8で書かれているようです。Shift-JISに直してください：iconv -f UTF-8 -t CP932"));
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
