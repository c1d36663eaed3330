// What a user sees of whole runs, through the real binary: for each case the
// exit code, the lines of the console (standard error) and of the standard
// output, and what became of the refill file. The console lines are written
// here readably and converted to the character set the case's locale asks
// for: UTF-8 in the C and UTF-8 locales, EUC-JP in an EUC-JP one, the
// program's own Shift-JIS in a Shift-JIS one.
#include "run/messages.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <locale.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "run/run_binary.h"
#include "support.h"

namespace tovak {
namespace {

namespace fs = std::filesystem;
using testing::writeFile;
using Lines = std::vector<std::string>;

enum class Refill {
    absent,     // no SCHEDPRT.DAT afterwards
    old,        // the refill file of an earlier run, byte for byte
    fresh,      // a new refill file, holding the case's lines
    ruleOnly,   // a new refill file of one rule line
    directory,  // the directory of that name, left alone
    link,       // the symbolic link of that name, left alone
};

struct Scenario {
    const char* name;
    void (*prepare)(const fs::path& work);
    Lines arguments;
    int exitCode;
    Lines console;
    Lines output;
    Refill refill;
    Lines refillHolds = {};  // lines of a new refill file, as its bytes stand
    const char* locale = "C";
    bool ordinaryUser = false;
    bool readsUtf8 = false;  // the system must convert UTF-8 to code page 932
};

// A case is named by its name in gtest's reports.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

const std::string oldRefill = "an older refill file\r\n";
const std::string completed =
    "CONVERTING FROM Zeltrin SCHEDULE DATA TO REFILL NOTE DATA IS COMPLETED !!";
// After the completion message of a diary that reaches 2000 without /J.
const std::string lawHint =
    "組み込みの祝日は2000年からの祝日法と合いません。祝日法どおりにするには：/J";
const Lines stopped = {"ファイルがみつからないか、何か別にエラーが発生しました。",
                       "プログラムの実行を中止します。"};

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Lines usage() {
    Lines lines;
    for (const std::string_view line : usageLines) lines.push_back(testing::utf8(line));
    return lines;
}

void inputs(const fs::path& work, const std::string& schedule, const std::string& events = "") {
    writeFile(work / "ZT_SCHED.DAT", schedule);
    writeFile(work / "ZT_EVENT.DAT", events);
    writeFile(work / "SCHEDPRT.DAT", oldRefill);
}

// A year typed 2062 for 2026 on the second line.
const std::string mistypedYear =
    "2026/01/05 10:00 a\r\n2062/01/07 10:00 typo\r\n2026/01/08 10:00 b\r\n2026/01/09 10:00 c\r\n";

const std::vector<Scenario> scenarios = {
    // Files that cannot be opened: the two messages, then the reasons.
    {"TheScheduleMissing",
     [](const fs::path& w) {
         inputs(w, "");
         fs::remove(w / "ZT_SCHED.DAT");
     },
     {},
     1,
     stopped + Lines{"ZT_SCHED.DAT: No such file or directory"},
     {},
     Refill::absent},
    {"TheEventFileMissing",
     [](const fs::path& w) {
         inputs(w, "");
         fs::remove(w / "ZT_EVENT.DAT");
     },
     {},
     1,
     stopped + Lines{"ZT_EVENT.DAT: No such file or directory"},
     {},
     Refill::absent},
    {"BothInputsMissingInLowerCase",
     [](const fs::path& w) { writeFile(w / "schedprt.dat", oldRefill); },
     {},
     1,
     stopped + Lines{"ZT_SCHED.DAT: No such file or directory",
                     "ZT_EVENT.DAT: No such file or directory"},
     {},
     Refill::absent},
    {"TheOutputADirectory",
     [](const fs::path& w) {
         inputs(w, "");
         fs::remove(w / "SCHEDPRT.DAT");
         fs::create_directory(w / "SCHEDPRT.DAT");
     },
     {},
     1,
     stopped + Lines{"SCHEDPRT.DAT: Is a directory"},
     {},
     Refill::directory},
    {"AnUnreadableInput",
     [](const fs::path& w) {
         inputs(w, "");
         chmod((w / "ZT_SCHED.DAT").c_str(), 0);
     },
     {},
     1,
     stopped + Lines{"ZT_SCHED.DAT: Permission denied"},
     {},
     Refill::absent,
     {},
     "C",
     true},
    // The refill file that may not be written stays, even when an input is
    // missing too.
    {"AReadOnlyRefillFile",
     [](const fs::path& w) {
         inputs(w, "");
         chmod((w / "SCHEDPRT.DAT").c_str(), 0444);
     },
     {},
     1,
     stopped + Lines{"SCHEDPRT.DAT: Permission denied"},
     {},
     Refill::old,
     {},
     "C",
     true},
    {"AReadOnlyRefillFileAndAMissingInput",
     [](const fs::path& w) {
         inputs(w, "");
         fs::remove(w / "ZT_EVENT.DAT");
         chmod((w / "SCHEDPRT.DAT").c_str(), 0444);
     },
     {},
     1,
     stopped + Lines{"ZT_EVENT.DAT: No such file or directory", "SCHEDPRT.DAT: Permission denied"},
     {},
     Refill::old,
     {},
     "C",
     true},
    {"AReadOnlyFolder",
     [](const fs::path& w) {
         inputs(w, "");
         fs::remove(w / "SCHEDPRT.DAT");
         chmod(w.c_str(), 0555);
     },
     {},
     1,
     stopped + Lines{"SCHEDPRT.DAT: Permission denied"},
     {},
     Refill::absent,
     {},
     "C",
     true},

    // Lines left out, reported before the completion message.
    {"OutOfOrderLines",
     [](const fs::path& w) {
         inputs(w,
                "2026/01/05 10:00 a\r\n2026/01/20 10:00 b\r\n2026/01/08 10:00 c\r\n2026/01/21 "
                "10:00 d\r\n");
     },
     {"/S2026/01/01"},
     0,
     {"前の行より前の日付の行を省きました：1行（最初は3行目、2行目の2026/01/20より前）", completed,
      lawHint},
     {},
     Refill::fresh,
     {"2026/01/20(TUE) 10:00 b", "2026/01/21(WED) 10:00 d"}},
    {"AMistypedYear",
     [](const fs::path& w) { inputs(w, mistypedYear); },
     {"/S2026/01/01"},
     0,
     {"前の行より前の日付の行を省きました：2行（最初は3行目、2行目の2062/01/07より前）",
      "予定のない日が10年を超えて続きます：13150日（2行目の2062/01/07まで）", completed, lawHint},
     {},
     Refill::fresh,
     {"2062/01/07(SAT) 10:00 typo"}},
    {"ALongEmptyRun",
     [](const fs::path& w) { inputs(w, "2026/01/05 10:00 a\r\n2040/01/01 10:00 b\r\n"); },
     {"/S2026/01/05"},
     0,
     {"予定のない日が10年を超えて続きます：5108日（2行目の2040/01/01まで）", completed, lawHint},
     {},
     Refill::fresh,
     {"2040/01/01(SUN) 10:00 b"}},
    {"EverythingBeforeTheStart",
     [](const fs::path& w) { inputs(w, "1995/04/04 10:00 a\r\n\r\n1995/04/05 10:00 b\r\n"); },
     {"/S2026/01/01"},
     0,
     {"開始日より前の日付の行を省きました：2行（最初は1行目）",
      "書き出した予定はありません。最初の行の日付から始めるには：/S1995/04/04", completed},
     {},
     Refill::ruleOnly},
    {"TheSuggestedStartWritesThem",
     [](const fs::path& w) { inputs(w, "1995/04/04 10:00 a\r\n\r\n1995/04/05 10:00 b\r\n"); },
     {"/S1995/04/04"},
     0,
     {completed},
     {},
     Refill::fresh,
     {"1995/04/04(TUE) 10:00 a", "1995/04/05(WED) 10:00 b"}},

    // Notes hidden behind another of their day, before the completion
    // message; the built-in holidays' hint after it, for a diary that reaches
    // 2000 without /J.
    {"ANoteHiddenByAHoliday",
     [](const fs::path& w) {
         inputs(w, "1995/05/04 10:00 a\r\n", testing::sjis("H 05/03'95 創立記念日\r\n"));
     },
     {"/S1995/05/01"},
     0,
     {"同じ日に重なった祝日・行事を省きました：1件（最初は1995/05/"
      "03、憲法記念日を表示し創立記念日を省略）",
      completed},
     {},
     Refill::fresh,
     {testing::sjis("1995-05-03<WED> *+*+* 憲法記念日")}},
    {"ADiaryUpTo1999",
     [](const fs::path& w) { inputs(w, "1999/12/31 10:00 a\r\n"); },
     {"/S1999/12/30"},
     0,
     {completed},
     {},
     Refill::fresh,
     {"1999/12/31(FRI) 10:00 a"}},
    {"ADiaryInto2000",
     [](const fs::path& w) { inputs(w, "2000/01/01 10:00 a\r\n"); },
     {"/S1999/12/30"},
     0,
     {completed, lawHint},
     {},
     Refill::fresh,
     {"2000/01/01(SAT) 10:00 a"}},
    {"ADiaryInto2000WithJ",
     [](const fs::path& w) { inputs(w, "2000/01/01 10:00 a\r\n"); },
     {"/S1999/12/30", "/J"},
     0,
     {completed},
     {},
     Refill::fresh,
     {"2000/01/01(SAT) 10:00 a"}},
    {"NothingWrittenIn2026",
     [](const fs::path& w) { inputs(w, "1995/04/04 10:00 a\r\n"); },
     {"/S2026/01/01"},
     0,
     {"開始日より前の日付の行を省きました：1行（最初は1行目）",
      "書き出した予定はありません。最初の行の日付から始めるには：/S1995/04/04", completed},
     {},
     Refill::ruleOnly},

    // Help and version on the standard output; no file is touched, and the
    // inputs need not be there.
    {"Help",
     [](const fs::path& w) { writeFile(w / "SCHEDPRT.DAT", oldRefill); },
     {"--help"},
     0,
     {},
     usage(),
     Refill::old},
    {"HelpShort",
     [](const fs::path& w) { writeFile(w / "SCHEDPRT.DAT", oldRefill); },
     {"-h"},
     0,
     {},
     usage(),
     Refill::old},
    {"HelpTheOldWay",
     [](const fs::path& w) { writeFile(w / "SCHEDPRT.DAT", oldRefill); },
     {"/?"},
     0,
     {},
     usage(),
     Refill::old},
    {"HelpAmongOptions",
     [](const fs::path& w) { inputs(w, ""); },
     {"/H40", "--help"},
     0,
     {},
     usage(),
     Refill::old},
    {"Version",
     [](const fs::path& w) { writeFile(w / "SCHEDPRT.DAT", oldRefill); },
     {"--version"},
     0,
     {},
     {"tovak " TOVAK_VERSION},
     Refill::old},
    // A bad option: the usage text as before, then the argument and why.
    {"ABadOption",
     [](const fs::path& w) { inputs(w, ""); },
     {"--helpme"},
     2,
     usage() + Lines{"--helpme：オプションは/で始まります"},
     {},
     Refill::old},
    // An argument is shown back as it was typed: in the console's own
    // character set, whichever that is.
    {"ABadOptionTypedInUtf8",
     [](const fs::path& w) { inputs(w, ""); },
     {"/Xあ"},
     2,
     usage() + Lines{"/Xあ：知らないオプションです（使えるのは/H、/L、/S、/J）"},
     {},
     Refill::old,
     {},
     "C.UTF-8",
     false,
     true},
    {"ABadOptionTypedInShiftJis",
     [](const fs::path& w) { inputs(w, ""); },
     {testing::sjis("/Xあ")},
     2,
     usage() + Lines{"/Xあ：知らないオプションです（使えるのは/H、/L、/S、/J）"},
     {},
     Refill::old,
     {},
     "ja_JP.SJIS"},
    {"NoSuchStartDate",
     [](const fs::path& w) { inputs(w, ""); },
     {"/S2026/02/30"},
     2,
     usage() + Lines{"/S2026/02/30：日が範囲外です（2026年2月は1～28）"},
     {},
     Refill::old},

    // The console's character set follows the locale.
    {"TheAbortReportInAUtf8Locale",
     [](const fs::path& w) {
         inputs(w, "");
         fs::remove(w / "ZT_EVENT.DAT");
     },
     {},
     1,
     stopped + Lines{"ZT_EVENT.DAT: No such file or directory"},
     {},
     Refill::absent,
     {},
     "C.UTF-8"},
    {"TheAbortReportInAnEucJpLocale",
     [](const fs::path& w) {
         inputs(w, "");
         fs::remove(w / "ZT_EVENT.DAT");
     },
     {},
     1,
     stopped + Lines{"ZT_EVENT.DAT: No such file or directory"},
     {},
     Refill::absent,
     {},
     "ja_JP.EUC-JP"},
    {"TheAbortReportInAShiftJisLocale",
     [](const fs::path& w) {
         inputs(w, "");
         fs::remove(w / "ZT_EVENT.DAT");
     },
     {},
     1,
     stopped + Lines{"ZT_EVENT.DAT: No such file or directory"},
     {},
     Refill::absent,
     {},
     "ja_JP.SJIS"},
    {"LinesLeftOutInAnEucJpLocale",
     [](const fs::path& w) { inputs(w, mistypedYear); },
     {"/S2026/01/01"},
     0,
     {"前の行より前の日付の行を省きました：2行（最初は3行目、2行目の2062/01/07より前）",
      "予定のない日が10年を超えて続きます：13150日（2行目の2062/01/07まで）", completed, lawHint},
     {},
     Refill::fresh,
     {"2062/01/07(SAT) 10:00 typo"},
     "ja_JP.EUC-JP"},
    {"HelpInAnEucJpLocale",
     [](const fs::path& w) { writeFile(w / "SCHEDPRT.DAT", oldRefill); },
     {"--help"},
     0,
     {},
     usage(),
     Refill::old,
     {},
     "ja_JP.EUC-JP"},

    // An input in UTF-8 is read as UTF-8, converted to Shift-JIS as it is
    // read, with a note; a character Shift-JIS lacks becomes 〓 and is counted.
    {"AUtf8ScheduleFile",
     [](const fs::path& w) { inputs(w, "2026/01/05 10:00 会議\r\n"); },
     {"/S2026/01/05"},
     0,
     {"ZT_SCHED.DATはUTF-8で書かれています。Shift-JISに直して読みました", completed, lawHint},
     {},
     Refill::fresh,
     {testing::sjis("2026/01/05(MON) 10:00 会議")},
     "C",
     false,
     true},
    {"AUtf8ScheduleFileWithAByteOrderMark",
     [](const fs::path& w) {
         inputs(w,
                "\xEF\xBB\xBF"
                "2026/01/05 10:00 会議\r\n");
     },
     {"/S2026/01/05"},
     0,
     {"ZT_SCHED.DATはUTF-8で書かれています。Shift-JISに直して読みました", completed, lawHint},
     {},
     Refill::fresh,
     {testing::sjis("2026/01/05(MON) 10:00 会議")},
     "C",
     false,
     true},
    {"AUtf8EventFileWithAByteOrderMark",
     [](const fs::path& w) {
         inputs(w, "2026/01/07 10:00 a\r\n", "\xEF\xBB\xBFH 01/06'26 創立記念日\r\n");
     },
     {"/S2026/01/05"},
     0,
     {"ZT_EVENT.DATはUTF-8で書かれています。Shift-JISに直して読みました", completed, lawHint},
     {},
     Refill::fresh,
     {testing::sjis("2026-01-06<TUE> *+*+* 創立記念日")},
     "C",
     false,
     true},
    {"CharactersShiftJisLacks",
     [](const fs::path& w) {
         inputs(w,
                "2026/01/05 10:00 会議\r\n2026/01/06 10:00 \U0001F600と\U00020BB7\r\n2026/01/07 "
                "10:00 é\r\n");
     },
     {"/S2026/01/05"},
     0,
     {"ZT_SCHED.DATはUTF-8で書かれています。Shift-JISに直して読みました",
      "ZT_SCHED.DATのShift-JISにない文字を〓にしました：3文字（最初は2行目）", completed, lawHint},
     {},
     Refill::fresh,
     {testing::sjis("2026/01/06(TUE) 10:00 〓と〓"), testing::sjis("2026/01/07(WED) 10:00 〓")},
     "C",
     false,
     true},
    {"AShiftJisScheduleFileGivesNoWarning",
     [](const fs::path& w) { inputs(w, testing::sjis("2026/01/05 10:00 会議\r\n")); },
     {"/S2026/01/05"},
     0,
     {completed, lawHint},
     {},
     Refill::fresh,
     {testing::sjis("2026/01/05(MON) 10:00 会議")}},

    // A refill file that is an input by another name: the two messages, the
    // line that says so, and every file as it was.
    {"TheRefillFileALinkToTheSchedule",
     [](const fs::path& w) {
         inputs(w, "2026/01/05 10:00 a\r\n");
         fs::remove(w / "SCHEDPRT.DAT");
         fs::create_symlink("ZT_SCHED.DAT", w / "SCHEDPRT.DAT");
     },
     {},
     1,
     stopped + Lines{"SCHEDPRT.DAT: ZT_SCHED.DATと同じファイルなので書きません"},
     {},
     Refill::link},
    {"TheRefillFileAHardLinkOfTheEventFile",
     [](const fs::path& w) {
         inputs(w, "", oldRefill);
         fs::remove(w / "SCHEDPRT.DAT");
         fs::create_hard_link(w / "ZT_EVENT.DAT", w / "SCHEDPRT.DAT");
     },
     {},
     1,
     stopped + Lines{"SCHEDPRT.DAT: ZT_EVENT.DATと同じファイルなので書きません"},
     {},
     Refill::old},

    // A run-time error: the report on the standard output as before, the
    // reason on the console.
    {"AFullDisk",
     [](const fs::path& w) {
         inputs(w, "");
         fs::remove(w / "SCHEDPRT.DAT");
         fs::create_symlink("/dev/full", w / "SCHEDPRT.DAT");
     },
     {},
     101,
     {"tovak: cannot write SCHEDPRT.DAT: No space left on device"},
     {"Runtime error 101 at write SCHEDPRT.DAT.\r"},
     Refill::link},
};

// The console's character set in a locale, by the iconv name; empty when the
// locale is not installed here.
std::string consoleCharset(const std::string& locale) {
    locale_t found = newlocale(LC_CTYPE_MASK, locale.c_str(), nullptr);
    if (found == nullptr) return "";
    freelocale(found);
    // Without converters (a cross-built C library under qemu-user) the
    // console shows the bytes as they stand.
    if (!testing::systemConvertsCp932()) return "CP932";
    if (locale.find("EUC-JP") != std::string::npos) return "EUC-JP";
    if (locale.find("SJIS") != std::string::npos) return "CP932";
    return "UTF-8";
}

// EUC-JP from UTF-8, by the system's iconv.
std::string eucJp(const std::string& text) {
    iconv_t converter = iconv_open("EUC-JP", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open EUC-JP");
    std::string in = text;
    std::string out(in.size() * 2 + 16, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("iconv: " + text);
    out.resize(out.size() - outLeft);
    return out;
}

std::string joined(const Lines& lines, const std::string& charset) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    if (charset == "UTF-8") return text;
    return charset == "CP932" ? testing::sjis(text) : eucJp(text);
}

class Messages : public testing::BinaryTest, public ::testing::WithParamInterface<Scenario> {
    // gtest's own test body; the fixture's setup and teardown come from BinaryTest.
};

TEST_P(Messages, ExitCodeConsoleAndRefillFile) {
    const Scenario& s = GetParam();
    const std::string charset = consoleCharset(s.locale);
    if (charset.empty())
        GTEST_SKIP() << "the locale " << s.locale
                     << " is not installed (.ci/run makes it with localedef)";
    if (s.readsUtf8 && !testing::systemConvertsCp932())
        GTEST_SKIP()
            << "the C library here converts no code page 932: UTF-8 input is read as it stands";
    s.prepare(work);
    if (s.ordinaryUser && !handOverToOrdinaryUser())
        GTEST_SKIP() << "the scratch directory cannot be given to the user nobody";
    const testing::RunResult result =
        run(s.arguments, {.locale = s.locale, .ordinaryUser = s.ordinaryUser});
    if (s.ordinaryUser && result.exitCode == testing::ranAsRootOnly)
        GTEST_SKIP() << "the test runs as root and cannot drop to an ordinary user";
    if (s.ordinaryUser && result.exitCode == testing::programOutOfReach)
        GTEST_SKIP() << "the user nobody cannot reach " << root.string()
                     << ": the temporary folder lies in a private one (set TMPDIR to /tmp)";

    EXPECT_EQ(result.exitCode, s.exitCode);
    EXPECT_EQ(result.err, joined(s.console, charset));
    EXPECT_EQ(result.out, joined(s.output, charset));

    const fs::path refillPath = work / "SCHEDPRT.DAT";
    const std::string rule(58, '-');
    switch (s.refill) {
        case Refill::absent:
            EXPECT_FALSE(fs::exists(fs::symlink_status(refillPath)));
            EXPECT_FALSE(fs::exists(fs::symlink_status(work / "schedprt.dat")));
            break;
        case Refill::old:
            EXPECT_EQ(refill(), oldRefill);
            break;
        case Refill::fresh: {
            const Lines lines = testing::outputLines(refill());
            ASSERT_FALSE(lines.empty());
            EXPECT_TRUE(lines.back() == rule || lines.back() == std::string(58, '='))
                << lines.back();
            for (const std::string& wanted : s.refillHolds)
                EXPECT_NE(std::find(lines.begin(), lines.end(), wanted), lines.end()) << wanted;
            break;
        }
        case Refill::ruleOnly:
            EXPECT_EQ(refill(), rule + "\r\n");
            break;
        case Refill::directory:
            EXPECT_TRUE(fs::is_directory(refillPath));
            break;
        case Refill::link:
            EXPECT_TRUE(fs::is_symlink(refillPath));
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(WholeRuns, Messages, ::testing::ValuesIn(scenarios),
                         [](const ::testing::TestParamInfo<Scenario>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace tovak
