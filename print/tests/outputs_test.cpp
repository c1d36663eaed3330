// The real tovak-print keeps the user's files: an output that is the refill
// file is refused, a read-only page is kept, a page keeps the permissions of
// the one it replaces and a linked one stays a link; a pipe by name is read
// once; a killed run's temporary file goes with the next run; and a write
// that fails ends the run at once instead of after every page is made.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support.h"

namespace tovak::print {
namespace {

using testing::readFile;
using testing::Result;
using testing::sjis;
using testing::writeFile;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A refill file of `pages` pages of 50 lines.
std::string refillOf(int pages) {
    const std::string rule = std::string(58, '-') + "\r\n";
    std::string page = rule;
    for (int line = 0; line < 24; ++line)
        page += sjis("1995/04/03(MON) 09:00 新年度キックオフ会議") + "\r\n" + rule;
    std::string file;
    for (int i = 0; i < pages; ++i) file += page + (i + 1 < pages ? "\x0C\r\n" : "");
    return file;
}

std::size_t countOf(const std::string& bytes, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1))
        ++count;
    return count;
}

class Outputs : public testing::ScratchTest {
  public:
    std::vector<std::string> printWords(const std::vector<std::string>& arguments) const {
        std::vector<std::string> words{TOVAK_PRINT_BINARY, "--no-open"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return words;
    }
};

TEST_F(Outputs, AnOutputThatIsTheRefillFileIsRefused) {
    const std::string refill = refillOf(1);
    writeFile(work / "SCHEDPRT.DAT", refill);
    fs::create_symlink("SCHEDPRT.DAT", work / "diary.html");
    fs::create_hard_link(work / "SCHEDPRT.DAT", work / "same.html");
    for (const char* output : {"SCHEDPRT.DAT", "./SCHEDPRT.DAT", "diary.html", "same.html"}) {
        const Result result = print({"--format=html", "-o", output});
        EXPECT_EQ(result.exitCode, 1) << output;
        EXPECT_EQ(result.err, "tovak-print: " + std::string(output) +
                                  ": the output is the refill file read: writing it would lose "
                                  "the refill file (-o names another)\n");
    }
    EXPECT_EQ(readFile(work / "SCHEDPRT.DAT"), refill);
    EXPECT_EQ(names(), (std::vector<std::string>{"SCHEDPRT.DAT", "diary.html", "same.html"}));
}

TEST_F(Outputs, AReadOnlyPageIsKeptAndNamed) {
    writeFile(work / "SCHEDPRT.DAT", refillOf(1));
    writeFile(work / "SCHEDPRT.html", "the last page");
    fs::permissions(work / "SCHEDPRT.html",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (tovak::testing::runsAsRoot()) {
        fs::permissions(root, fs::perms::all);
        fs::permissions(work, fs::perms::all);
    }
    tovak::testing::RunOptions options;
    options.ordinaryUser = true;
    const Result result = runProgram(printWords({"--format=html"}), options);
    if (result.exitCode == tovak::testing::ranAsRootOnly ||
        result.exitCode == tovak::testing::programOutOfReach)
        GTEST_SKIP() << "the test cannot run tovak-print as an ordinary user here";
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "tovak-print: SCHEDPRT.html: Permission denied (it is kept as it was)\n");
    EXPECT_EQ(readFile(work / "SCHEDPRT.html"), "the last page");
    EXPECT_EQ(names(), (std::vector<std::string>{"SCHEDPRT.DAT", "SCHEDPRT.html"}));
}

// A private page stays private; a linked one stays a link, the page it
// leads to replaced.
TEST_F(Outputs, ThePageKeepsTheOldOnesPermissionsAndLink) {
    writeFile(work / "SCHEDPRT.DAT", refillOf(1));
    writeFile(work / "SCHEDPRT.html", "the last page");
    fs::permissions(work / "SCHEDPRT.html", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(print({"--format=html"}).exitCode, 0);
    EXPECT_EQ(fs::status(work / "SCHEDPRT.html").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(work / "pages");
    fs::rename(work / "SCHEDPRT.html", work / "pages" / "diary.html");
    fs::create_symlink("pages/diary.html", work / "SCHEDPRT.html");
    ASSERT_EQ(print({"--format=html"}).exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(work / "SCHEDPRT.html"));
    EXPECT_NE(readFile(work / "pages" / "diary.html").find("<svg"), std::string::npos);
    EXPECT_EQ(names(), (std::vector<std::string>{"SCHEDPRT.DAT", "SCHEDPRT.html", "pages"}));
}

// Waits for the child at most `seconds`; kills it after that, so that a
// run that hangs fails the test instead of holding up the suite.
Result finishWithin(const fs::path& work, const fs::path& outputs, pid_t child, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            Result result;
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            result.out = readFile(outputs / "stdout");
            result.err = readFile(outputs / "stderr");
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    return tovak::testing::finishProgram(work, outputs, child);
}

// A pipe by name (a FIFO, /dev/stdin on a pipe, the shell's <(...)) is read
// once, as "-" is, and its pages go to the standard output unless -o names
// a file: the same pages as the file's.
TEST_F(Outputs, APipeByNameIsReadOnce) {
    const std::string refill = refillOf(3);
    writeFile(work / "SCHEDPRT.DAT", refill);
    ASSERT_EQ(print({"--format=html", "-o", "file.html"}).exitCode, 0);
    const std::size_t pages = countOf(readFile(work / "file.html"), "<svg");
    ASSERT_GT(pages, 0U);

    ASSERT_EQ(mkfifo((work / "fifo").c_str(), 0600), 0);
    std::thread writer([&] { writeFile(work / "fifo", refill); });
    const Result fifo = finishWithin(
        work, root, tovak::testing::startProgram(work, root, printWords({"--format=html", "fifo"})),
        20);
    writer.join();
    EXPECT_EQ(fifo.exitCode, 0) << fifo.err;
    EXPECT_EQ(countOf(fifo.out, "<svg"), pages);

    const std::vector<std::string> shells[] = {
        {"/bin/sh", "-c",
         "cat SCHEDPRT.DAT | " + std::string(TOVAK_PRINT_BINARY) +
             " --no-open --format=html -o stdin.html /dev/stdin"},
        {"/bin/bash", "-c",
         std::string(TOVAK_PRINT_BINARY) +
             " --no-open --format=html -o substituted.html <(cat SCHEDPRT.DAT)"},
    };
    for (const auto& words : shells) {
        if (!fs::exists(words.front())) continue;
        const Result result =
            finishWithin(work, root, tovak::testing::startProgram(work, root, words), 20);
        EXPECT_EQ(result.exitCode, 0) << words.back() << "\n" << result.err;
    }
    EXPECT_EQ(countOf(readFile(work / "stdin.html"), "<svg"), pages);
    if (fs::exists("/bin/bash")) {
        EXPECT_EQ(countOf(readFile(work / "substituted.html"), "<svg"), pages);
    }
}

// A run killed while it writes leaves its temporary file; the next run
// removes it.
TEST_F(Outputs, AKilledRunsTemporaryFileGoesWithTheNextRun) {
    writeFile(work / "SCHEDPRT.DAT", refillOf(3000));
    const pid_t child = tovak::testing::startProgram(work, root, printWords({"--format=html"}));
    std::string temporary;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (temporary.empty() && Clock::now() < deadline) {
        for (const std::string& name : names())
            if (name.starts_with(".SCHEDPRT.html.tovak-")) temporary = name;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_FALSE(temporary.empty()) << "no temporary file was seen";
    ASSERT_TRUE(fs::exists(work / temporary));
    writeFile(work / "SCHEDPRT.DAT", refillOf(1));
    ASSERT_EQ(print({"--format=html"}).exitCode, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"SCHEDPRT.DAT", "SCHEDPRT.html"}));
}

// The processor time a run of the program takes (user and system), with
// its result: steadier than the clock on a machine shared with other runs.
std::chrono::microseconds runTimed(Outputs& test, const std::vector<std::string>& words,
                                   tovak::testing::RunOptions options, Result& result) {
    // As print() runs it: the leak check leaves out fontconfig's caches.
    options.environment.emplace_back(
        "LSAN_OPTIONS", "suppressions=" TOVAK_PRINT_LEAK_SUPPRESSIONS ":print_suppressions=0");
    options.environment.emplace_back("G_SLICE", "always-malloc");
    const pid_t child = tovak::testing::startProgram(test.work, test.root, words, options);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.err = readFile(test.root / "stderr");
    const auto microseconds = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    return microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
}

// A disk that fills (here a file size limit) ends the run with its message
// at the first write that fails, long before the whole diary would be made.
TEST_F(Outputs, AFailedWriteEndsTheRunAtOnce) {
    writeFile(work / "SCHEDPRT.DAT", refillOf(2000));
    std::vector<std::string> formats{"--format=html"};
    if (TOVAK_PRINT_PDF) formats.push_back("--format=pdf");
    for (const std::string& format : formats) {
        SCOPED_TRACE(format);
        Result whole;
        const auto wholeTime = runTimed(*this, printWords({format, "-o", "whole"}), {}, whole);
        ASSERT_EQ(whole.exitCode, 0) << whole.err;
        Result cut;
        const auto cutTime = runTimed(*this, printWords({format}), {.fileSizeLimit = 65536}, cut);
        EXPECT_EQ(cut.exitCode, 1);
        EXPECT_EQ(cut.err, "tovak-print: SCHEDPRT." + format.substr(9) + ": File too large\n");
        EXPECT_LT(cutTime, wholeTime / 2) << "the run went on after its write failed";
        fs::remove(work / "whole");
        EXPECT_EQ(names(), std::vector<std::string>{"SCHEDPRT.DAT"});
    }
}

// A file name reaches the terminal with no control character (C0, C1) and
// no byte that is not UTF-8, each shown as \xNN; other UTF-8 as it is.
TEST_F(Outputs, AFileNameIsShownEscapedInMessages) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"\x1B[2Jred", "\\x1B[2Jred"},
        {"csi\xC2\x9B"
         "31m",
         "csi\\xC2\\x9B"
         "31m"},
        {"line\nend", "line\\x0Aend"},
        {"sjis\x93\xFA", "sjis\\x93\\xFA"},
        {"日記.DAT", "日記.DAT"},
    };
    for (const auto& c : cases) {
        const Result result = print({c.name});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "tovak-print: " + c.shown + ": No such file or directory\n");
    }
}

}  // namespace
}  // namespace tovak::print
