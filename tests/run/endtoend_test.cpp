// The real binary, run in a scratch directory as a user would run it. The
// tests of a terminal, a locale and POSIX's special files are for POSIX
// systems only; Windows has none of them.
#ifndef _WIN32
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "run/conversion.h"
#include "run/options.h"
#include "run/run_binary.h"
#include "run/worked_example.h"
#include "support.h"
#include "text/utf16.h"

namespace tovak {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::RunResult;
using testing::sjis;
using testing::writeFile;
using EndToEnd = testing::BinaryTest;

const std::string completed =
    "CONVERTING FROM Zeltrin SCHEDULE DATA TO REFILL NOTE DATA IS COMPLETED !!\n";

// The abort report as the console shows it with standard error in a file:
// no bell, and then the reason for each file that could not be opened.
std::string abortReport(const std::vector<std::string>& reasons) {
    std::string report = testing::consoleShows(
        "ファイルがみつからないか、何か別にエラーが発生しました。\nプログラムの実行を中止します。"
        "\n");
    for (const std::string& reason : reasons) report += reason + "\n";
    return report;
}

TEST_F(EndToEnd, TheBundledExamplesGiveTheGoldenRefillFile) {
    // The examples' days off are dated in the clock's year, so they show in
    // no year but 1995's own and the file is the same whenever it is made.
    const fs::path source = TOVAK_SOURCE_DIR;
    fs::copy_file(source / "examples" / "ZT_SCHED.DAT", work / "ZT_SCHED.DAT");
    fs::copy_file(source / "examples" / "ZT_EVENT.DAT", work / "ZT_EVENT.DAT");
    const RunResult result = run({"/S1995/04/01"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(refill(), readFile(source / "tests" / "golden" / "examples-S1995-04-01.DAT"));
}

// The same examples saved as UTF-8, the schedule with a byte-order mark: the
// refill file is the golden one byte for byte, and the console says how the
// files were read; the line dated before the start is reported as in the
// Shift-JIS run.
TEST_F(EndToEnd, TheBundledExamplesInUtf8GiveTheSameRefillFile) {
    if (!charsetConversionAvailable()) GTEST_SKIP() << "the system here converts no code page 932";
    const fs::path source = TOVAK_SOURCE_DIR;
    writeFile(work / "ZT_SCHED.DAT",
              "\xEF\xBB\xBF" + testing::utf8(readFile(source / "examples" / "ZT_SCHED.DAT")));
    writeFile(work / "ZT_EVENT.DAT", testing::utf8(readFile(source / "examples" / "ZT_EVENT.DAT")));
    const RunResult result = run({"/S1995/04/01"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, testing::consoleShows(
                              "ZT_SCHED.DATはUTF-8で書かれています。Shift-JISに直して読みました\n"
                              "ZT_EVENT.DATはUTF-8で書かれています。Shift-JISに直して読みました\n"
                              "開始日より前の日付の行を省きました：1行（最初は1行目）\n") +
                              completed + testing::daysOffLine(2, 1995));
    EXPECT_TRUE(refill() == readFile(source / "tests" / "golden" / "examples-S1995-04-01.DAT"));
}

// The examples saved as UTF-8, the schedule behind ASCII lines dated before
// the start, 70 KiB of them (in the first read) and 300 KiB (past it): it is
// read as UTF-8 all the same, the refill file is the golden one, and its
// note comes before the run, or after it (after the event file's) when the
// choice was made past the first read. Behind the same lines in Shift-JIS
// the schedule is read as it stands.
TEST_F(EndToEnd, AUtf8ScheduleAfterManyAsciiLinesIsReadAsUtf8) {
    if (!charsetConversionAvailable()) GTEST_SKIP() << "the system here converts no code page 932";
    const fs::path source = TOVAK_SOURCE_DIR;
    const std::string schedule = readFile(source / "examples" / "ZT_SCHED.DAT");
    const std::string events = readFile(source / "examples" / "ZT_EVENT.DAT");
    const std::string scheduleNote =
        "ZT_SCHED.DATはUTF-8で書かれています。Shift-JISに直して読みました\n";
    const std::string eventNote =
        "ZT_EVENT.DATはUTF-8で書かれています。Shift-JISに直して読みました\n";
    for (const std::size_t kib : {70u, 300u}) {
        std::string ascii;
        int lines = 0;
        while (ascii.size() < kib * 1024) {
            ascii += "1995/03/31 10:00 an appointment before the start\r\n";
            ++lines;
        }
        const std::string leftOut = "開始日より前の日付の行を省きました：" +
                                    std::to_string(lines + 1) + "行（最初は1行目）\n";
        const std::string notes = kib < 256 ? scheduleNote + eventNote : eventNote + scheduleNote;
        for (const bool utf8 : {true, false}) {
            writeFile(work / "ZT_SCHED.DAT", ascii + (utf8 ? testing::utf8(schedule) : schedule));
            writeFile(work / "ZT_EVENT.DAT", utf8 ? testing::utf8(events) : events);
            const RunResult result = run({"/S1995/04/01"});
            EXPECT_EQ(result.exitCode, 0);
            EXPECT_EQ(result.err, testing::consoleShows((utf8 ? notes : "") + leftOut) + completed +
                                      testing::daysOffLine(2, 1995))
                << kib << " KiB " << utf8;
            EXPECT_TRUE(refill() ==
                        readFile(source / "tests" / "golden" / "examples-S1995-04-01.DAT"))
                << kib << " KiB " << utf8;
        }
    }
}

// The same examples saved as Notepad's "UTF-16 LE" (the schedule) and
// "UTF-16 BE" (the event file) write them: the refill file is the golden
// one byte for byte, and the console says how the files were read.
TEST_F(EndToEnd, TheBundledExamplesInUtf16GiveTheSameRefillFile) {
    if (!charsetConversionAvailable()) GTEST_SKIP() << "the system here converts no code page 932";
    const fs::path source = TOVAK_SOURCE_DIR;
    const std::string schedule = readFile(source / "examples" / "ZT_SCHED.DAT");
    const std::string events = readFile(source / "examples" / "ZT_EVENT.DAT");
    writeFile(work / "ZT_SCHED.DAT",
              "\xFF\xFE" + utf8ToUtf16(testing::utf8(schedule), Utf16Order::littleEndian));
    writeFile(work / "ZT_EVENT.DAT",
              "\xFE\xFF" + utf8ToUtf16(testing::utf8(events), Utf16Order::bigEndian));
    const RunResult result = run({"/S1995/04/01"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, testing::consoleShows(
                              "ZT_SCHED.DATはUTF-16で書かれています。Shift-JISに直して読みました\n"
                              "ZT_EVENT.DATはUTF-16で書かれています。Shift-JISに直して読みました\n"
                              "開始日より前の日付の行を省きました：1行（最初は1行目）\n") +
                              completed + testing::daysOffLine(2, 1995));
    EXPECT_TRUE(refill() == readFile(source / "tests" / "golden" / "examples-S1995-04-01.DAT"));
}

// Hand-typed slips, each field wrong in each way with a valid line beside
// it: the refill file is laid out by the conversion rules as it always was
// (the golden file was made before the slips were named), and after every
// other message the slips are named, the first five by their line and first
// 16 bytes, the rest counted. Lines whose date is none are no longer counted
// as dated before the start.
TEST_F(EndToEnd, HandTypedSlipsAreNamedAndLaidOutAsBefore) {
    struct Line {
        const char* text;
        const char* wrong;  // what the console says of it; null for a valid line
    };
    const Line lines[] = {
        {"2027/01/04 09:00 valid", nullptr},
        {"2027/1/05  10:00 one-digit month", "日付が数字のYYYY/MM/DDではありません"},
        {"2027/01/05 09:00 valid", nullptr},
        {"2027/01/0a 10:00 a letter in the day", "日付が数字のYYYY/MM/DDではありません"},
        {"2027/01/06x10:00 no blank after the date", "11バイト目が空白ではありません"},
        {"2027/01/07 9:00  one-digit hour", "時刻がHH:MMではありません"},
        {"2027/01/08 10:00x no blank after the time", "17バイト目が空白ではありません"},
        {"2027/01/09 25:00 no such hour", "時刻がHH:MMではありません"},
        {"2027/01/31 09:00 valid", nullptr},
        {"2027/02/30 10:00 past the month's end", "その月にない日です"},
        {"2027/03/02 09:00 valid", nullptr},
        {"2027/12/1 10:00 one-digit day", "日付が数字のYYYY/MM/DDではありません"},
        {"2027/12/01 09:00 valid", nullptr},
        {"0999/12/02 10:00 a year before 1000", "年が1000年より前です"},
        {"2027/12/03 09:00 valid", nullptr},
        {"2027/00/01 10:00 month 00", "月が01～12ではありません"},
        {"2027/13/01 10:00 month 13", "月が01～12ではありません"},
    };
    std::string schedule;
    std::string named;
    int slips = 0;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        schedule += std::string(lines[i].text) + "\r\n";
        if (lines[i].wrong == nullptr || ++slips > 5) continue;
        named += "  " + std::to_string(i + 1) + "行目「" + std::string(lines[i].text, 16) + "」：" +
                 lines[i].wrong + "\n";
    }
    writeFile(work / "ZT_SCHED.DAT", schedule);
    writeFile(work / "ZT_EVENT.DAT", "");
    const RunResult result = run({"/S2027/01/01", "/J"});
    EXPECT_EQ(result.exitCode, 0);
    const fs::path source = TOVAK_SOURCE_DIR;
    EXPECT_TRUE(refill() == readFile(source / "tests" / "golden" / "slips-S2027-01-01.DAT"));
    EXPECT_EQ(result.err,
              completed +
                  testing::consoleShows("日付・時刻の書き方が正しくない行：11行（最初は2行目）\n" +
                                        named + "  ほかに6行\n"));
}

TEST_F(EndToEnd, AnEmptyScheduleGivesOneRuleLine) {
    writeFile(work / "ZT_SCHED.DAT", "");
    writeFile(work / "ZT_EVENT.DAT", "");
    const RunResult result = run({});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(refill(), std::string(58, '-') + "\r\n");
    EXPECT_EQ(result.err, completed);
    EXPECT_EQ(result.out, "");
}

TEST_F(EndToEnd, TheWorkedExampleWithAStartDate) {
    writeFile(work / "ZT_SCHED.DAT", testing::workedExampleSchedule());
    writeFile(work / "ZT_EVENT.DAT", testing::workedExampleEvents());
    const RunResult result = run({"/H40", "/L12", "/S1995/05/08"});
    EXPECT_EQ(result.exitCode, 0);
    std::string expected;
    for (const std::string& line : testing::workedExampleOutput(false)) expected += line + "\r\n";
    EXPECT_EQ(refill(), expected);
}

TEST_F(EndToEnd, AMissingInputAbortsAndRemovesTheOutput) {
    for (const std::string present : {"ZT_SCHED.DAT", "ZT_EVENT.DAT"}) {
        fs::remove_all(work);
        fs::create_directory(work);
        writeFile(work / present, "1995/05/08 09:00 x\r\n");
        writeFile(work / "SCHEDPRT.DAT", "an older refill file\r\n");
        const RunResult result = run({});
        EXPECT_EQ(result.exitCode, 1) << present;
        const std::string missing = present == "ZT_SCHED.DAT" ? "ZT_EVENT.DAT" : "ZT_SCHED.DAT";
        EXPECT_EQ(result.err, abortReport({missing + ": No such file or directory"})) << present;
        EXPECT_FALSE(fs::exists(work / "SCHEDPRT.DAT")) << present;
        EXPECT_TRUE(fs::exists(work / present));
    }
}

#ifndef _WIN32
TEST_F(EndToEnd, TheAbortReportIsReadableInAUtf8Locale) {
    if (!testing::systemConvertsCp932())
        GTEST_SKIP() << "the C library here converts no code page 932";
    writeFile(work / "ZT_SCHED.DAT", "");
    const RunResult result = run({}, {.locale = "C.UTF-8"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(
        result.err,
        "ファイルがみつからないか、何か別にエラーが発生しました。\nプログラムの実行を中止します。\n"
        "ZT_EVENT.DAT: No such file or directory\n");
}

// Runs tovak with standard error on a pseudo-terminal and returns what the
// terminal got.
std::string onTerminal(testing::BinaryTest& test, testing::RunOptions options) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(grantpt(master), 0);
    EXPECT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    EXPECT_GE(terminal, 0);
    termios mode{};
    tcgetattr(terminal, &mode);
    cfmakeraw(&mode);  // bytes as written, no LF to CR LF
    tcsetattr(terminal, TCSANOW, &mode);
    options.errorStream = terminal;
    const pid_t child = test.start({}, options);
    close(terminal);
    std::string shown;
    char bytes[512];
    for (;;) {
        const ssize_t n = read(master, bytes, sizeof bytes);
        if (n <= 0) break;  // EIO once the child has closed the terminal
        shown.append(bytes, static_cast<std::size_t>(n));
    }
    close(master);
    EXPECT_EQ(test.finish(child).exitCode, 1);
    return shown;
}

TEST_F(EndToEnd, TheAbortReportIsReverseRedOnATerminalOnly) {
    writeFile(work / "ZT_SCHED.DAT", "");  // the event file is missing
    // The bell sounds on a terminal; the reason comes after the style is reset.
    const std::string report = testing::consoleShows(
        "ファイルがみつからないか、何か別にエラーが発生しました。\n\aプログラムの実行を中止します。"
        "\n");
    const std::string reason = "ZT_EVENT.DAT: No such file or directory\n";
    EXPECT_EQ(onTerminal(*this, {.locale = "C.UTF-8", .term = "xterm"}),
              "\x1b[7m\x1b[31m" + report + "\x1b[0m" + reason);
    EXPECT_EQ(onTerminal(*this, {.locale = "C.UTF-8", .term = "xterm", .noColor = true}),
              report + reason);
    EXPECT_EQ(onTerminal(*this, {.locale = "C.UTF-8", .term = "dumb"}), report + reason);
}

#endif  // a locale and a terminal: POSIX only

TEST_F(EndToEnd, ADirectoryInPlaceOfTheOutputIsLeftAlone) {
    writeFile(work / "ZT_SCHED.DAT", "");
    writeFile(work / "ZT_EVENT.DAT", "");
    fs::create_directory(work / "SCHEDPRT.DAT");
    const RunResult result = run({});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, abortReport({"SCHEDPRT.DAT: Is a directory"}));
    EXPECT_TRUE(fs::is_directory(work / "SCHEDPRT.DAT"));
}

TEST_F(EndToEnd, ADirectoryInPlaceOfAnInputCannotBeOpened) {
    fs::create_directory(work / "ZT_SCHED.DAT");
    writeFile(work / "ZT_EVENT.DAT", "");
    const RunResult result = run({});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(fs::exists(work / "SCHEDPRT.DAT"));
}

TEST_F(EndToEnd, FileNamesAreFoundInAnyLetterCase) {
    writeFile(work / "zt_sched.dat", "1995/04/01 10:00 a\r\n");
    writeFile(work / "Zt_Event.Dat", "");
    writeFile(work / "schedprt.dat", "old");
    const RunResult result = run({"/S1995/04/01"});
    EXPECT_EQ(result.exitCode, 0);
    // The refill file kept its spelling (on Windows any spelling exists).
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(work))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Zt_Event.Dat", "schedprt.dat", "zt_sched.dat"}));
    const std::string rule(58, '-');
    EXPECT_EQ(readFile(work / "schedprt.dat"),
              rule + "\r\n1995/04/01(SAT) 10:00 a\r\n" + rule + "\r\n");
}

#ifndef _WIN32
// /dev/full and /proc/self/mem: POSIX (Linux) only. The Windows program's
// reports of the same faults are checked under wine by wine_faults.sh.
TEST_F(EndToEnd, AFullDiskIsARunTimeError) {
    writeFile(work / "ZT_SCHED.DAT", "");
    writeFile(work / "ZT_EVENT.DAT", "");
    fs::create_symlink("/dev/full", work / "SCHEDPRT.DAT");
    const RunResult result = run({});
    EXPECT_EQ(result.exitCode, 101);
    EXPECT_EQ(result.out, "Runtime error 101 at write SCHEDPRT.DAT.\r\n");
    // The reason on standard error, and no completion message.
    EXPECT_EQ(result.err, "tovak: cannot write SCHEDPRT.DAT: No space left on device\n");
}

// A linked refill file stays a link: the file it leads to is written, and
// removed when the run stops at its opens, as the refill file itself is.
TEST_F(EndToEnd, ALinkedRefillFileIsWrittenThroughAndStaysALink) {
    writeFile(work / "ZT_SCHED.DAT", "1995/04/01 10:00 a\r\n");
    writeFile(work / "ZT_EVENT.DAT", "");
    fs::create_directory(work / "diary");
    writeFile(work / "diary" / "refill.dat", "an older refill file\r\n");
    fs::create_symlink("diary/refill.dat", work / "SCHEDPRT.DAT");
    ASSERT_EQ(run({"/S1995/04/01"}).exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(work / "SCHEDPRT.DAT"));
    EXPECT_NE(readFile(work / "diary" / "refill.dat").find("1995/04/01(SAT) 10:00 a"),
              std::string::npos);
    fs::remove(work / "ZT_EVENT.DAT");
    EXPECT_EQ(run({"/S1995/04/01"}).exitCode, 1);
    EXPECT_TRUE(fs::is_symlink(work / "SCHEDPRT.DAT"));
    EXPECT_FALSE(fs::exists(work / "diary" / "refill.dat"));
}

TEST_F(EndToEnd, AReadErrorIsARunTimeError) {
    // Reading /proc/self/mem at offset 0 fails with EIO.
    fs::create_symlink("/proc/self/mem", work / "ZT_SCHED.DAT");
    writeFile(work / "ZT_EVENT.DAT", "");
    const RunResult result = run({});
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_EQ(result.out, "Runtime error 005 at read ZT_SCHED.DAT.\r\n");
    EXPECT_EQ(result.err, "tovak: cannot read ZT_SCHED.DAT: Input/output error\n");
}

#endif

TEST_F(EndToEnd, ABadOptionShowsTheUsageAndTouchesNoFile) {
    writeFile(work / "ZT_SCHED.DAT", "1995/04/01 10:00 a\r\n");
    writeFile(work / "ZT_EVENT.DAT", "");
    const std::string before = "the last refill file\r\n";
    writeFile(work / "SCHEDPRT.DAT", before);
    for (const char* bad : {"/H39", "/x", "/S95/04/01", "/H300"}) {
        const RunResult result = run({bad});
        EXPECT_EQ(result.exitCode, 2) << bad;
        EXPECT_NE(result.err.find("USAGE"), std::string::npos) << bad;
        EXPECT_EQ(refill(), before) << bad;
    }
    const RunResult result = run({"/H40", "/L12", "/S1995/04/01", "/H40"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(refill(), before);
    // Missing inputs do not matter to a bad option: nothing is opened.
    fs::remove(work / "ZT_SCHED.DAT");
    EXPECT_EQ(run({"/L"}).exitCode, 2);
    EXPECT_EQ(refill(), before);
}

// The text of a bad option on the console, and the same text asked for with
// /? on the standard output; both in UTF-8 in the C locale.
TEST_F(EndToEnd, TheUsageTextByteForByte) {
    const RunResult result = run({"/x"});
    const char* lines[] = {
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
    std::string expected;
    for (const char* line : lines) expected += testing::consoleShows(line) + "\n";
    EXPECT_EQ(result.err,
              expected +
                  testing::consoleShows("/x：知らないオプションです（使えるのは/H、/L、/S、/J）") +
                  "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.exitCode, 2);
    const RunResult asked = run({"/?"});
    EXPECT_EQ(asked.out, expected);
    EXPECT_EQ(asked.err, "");
    EXPECT_EQ(asked.exitCode, 0);
}

// A diary of a whole year with /J: every note header is the holiday of the
// published list on its day, cut as headers are, and the day of an event of
// the event file that is also a holiday shows the holiday.
TEST_F(EndToEnd, WithJTheHolidaysOfTheLawHeadTheirDays) {
    writeFile(work / "ZT_SCHED.DAT", "2026/12/31 10:00 last\r\n");
    writeFile(work / "ZT_EVENT.DAT", sjis("H 05/03'26 創立記念日\r\nH 06/10'26 創立記念日\r\n"));
    ASSERT_EQ(run({"/S2026/01/01", "/J"}).exitCode, 0);
    std::vector<std::string> headers;
    for (const std::string& line : testing::outputLines(refill()))
        if (line.find("*+*+*") != std::string::npos) headers.push_back(line);

    std::vector<std::string> expected;
    std::ifstream fixture(fs::path(TOVAK_SOURCE_DIR) / "tests" / "data" / "national-holidays.txt");
    for (std::string entry; std::getline(fixture, entry);) {
        if (entry.rfind("2026-", 0) != 0) continue;
        const CalendarDate date{2026, static_cast<std::int16_t>(std::stoi(entry.substr(5, 2))),
                                static_cast<std::int16_t>(std::stoi(entry.substr(8, 2)))};
        if (date == CalendarDate{2026, 6, 10}) continue;
        const std::string weekday(weekdayName(weekdayOf(dayNumberOf(date))));
        expected.push_back(
            (entry.substr(0, 10) + "<" + weekday + "> *+*+* " + sjis(entry.substr(11)))
                .substr(0, 36));
    }
    expected.push_back(sjis("2026-06-10<WED> *+*+* 創立記念日"));
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(expected.size(), 19u);  // 2026's 18 holidays and the event
    EXPECT_EQ(headers, expected);
}

TEST_F(EndToEnd, ARefillFileOfManyBuffersIsTheConversionByteForByte) {
    // Several megabytes out of a schedule of two: the refill file is written a
    // buffer at a time and the schedule read through several mapped windows;
    // what lands on the disk is what the conversion in memory makes.
    std::string schedule;
    std::string text;
    while (text.size() < 200)
        text += sjis("打ち合わせ、新製品の発表会と") + " review " + sjis("資料の準備");
    for (int year = 1995; year <= 2024; ++year)
        for (int month = 1; month <= 12; ++month)
            for (std::size_t item = 0; item < 60; ++item)
                schedule += std::to_string(year) + "/" + (month < 10 ? "0" : "") +
                            std::to_string(month) + "/15 1" + std::to_string(item % 10) + ":00 " +
                            text.substr(0, item * 3) + "\r\n";
    writeFile(work / "ZT_SCHED.DAT", schedule);
    writeFile(work / "ZT_EVENT.DAT", "H 01/02'96 event\r\n");
    ASSERT_EQ(run({"/S1995/01/01"}).exitCode, 0);
    LineReader scheduleFile = memoryInput(schedule);
    LineReader eventFile = memoryInput("H 01/02'96 event\r\n");
    const RefillWriter expected =
        convertSchedule(scheduleFile, eventFile, memoryOutput(),
                        parseOptions("/S1995/01/01").value(), CalendarDate{1995, 1, 1});
    ASSERT_GT(memoryContents(expected.output).size(), std::size_t{3} << 20);
    EXPECT_TRUE(refill() == memoryContents(expected.output))
        << "the refill file differs from the conversion";
}

TEST_F(EndToEnd, LineEndsSplitAcrossReadsAreOneLineEnd) {
    // A CR as the last byte of one read and its LF as the first of the next:
    // one line end, not an empty line between. A small file is read 256 KiB
    // at a time, a large one through a window of 1 MiB.
    for (const std::size_t boundary : {std::size_t{256} * 1024, std::size_t{1024} * 1024}) {
        std::string schedule;
        const std::string line = "1995/04/01 10:00 a";
        while (schedule.size() + line.size() + 2 < boundary) schedule += line + "\r\n";
        schedule += std::string(boundary - 1 - schedule.size(), 'x') + "\r\n1995/04/02 10:00 b\r\n";
        ASSERT_EQ(schedule[boundary - 1], '\r');
        writeFile(work / "ZT_SCHED.DAT", schedule);
        writeFile(work / "ZT_EVENT.DAT", "");
        ASSERT_EQ(run({"/S1995/04/01", "/L255"}).exitCode, 0);
        const std::string out = refill();
        EXPECT_NE(out.find("1995/04/02(SUN) 10:00 b\r\n"), std::string::npos) << boundary;
        EXPECT_EQ(out.find("\r\n\r\n"), std::string::npos) << boundary;
    }
}

}  // namespace
}  // namespace tovak
