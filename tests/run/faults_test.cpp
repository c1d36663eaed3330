// Hostile inputs and failing systems, through the real binary: every run
// either completes with a well-formed refill file in memory that does not
// grow with the input, or stops with the documented report and exit code.
#ifndef _WIN32
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "run/messages.h"
#include "run/run_binary.h"
#include "support.h"
#include "writer/outputbuffer.h"

namespace tovak {
namespace {

using testing::RunResult;
using testing::writeFile;
using Faults = testing::BinaryTest;

const std::string completed =
    "CONVERTING FROM Zeltrin SCHEDULE DATA TO REFILL NOTE DATA IS COMPLETED !!\n";

// Every line ends in CR LF and fits the width; the file ends with a rule.
void expectWellFormed(const std::string& bytes, std::size_t width, const std::string& what) {
    std::size_t start = 0;
    std::size_t lines = 0;
    std::string last;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << what << ": a line without CR LF";
        const std::string_view line(bytes.data() + start, end - start);
        ASSERT_LE(line.size(), width) << what << ": line " << lines;
        ASSERT_EQ(line.find_first_of("\r\n"), std::string_view::npos) << what << ": line " << lines;
        last = line;
        start = end + 2;
        ++lines;
    }
    ASSERT_GT(lines, 0u) << what;
    EXPECT_TRUE(last == std::string(width, '-') || last == std::string(width, '=')) << what;
}

std::string randomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// The inputs of the memory test are written a piece at a time: the peak
// memory of a started child counts the test process's own pages from before
// it started the binary, so the test must not hold them.

// A year of appointments, in as many lines as asked for.
void writeManyLines(const testing::fs::path& path, std::size_t lines) {
    std::ofstream out(path, std::ios::binary);
    char line[64];
    for (std::size_t i = 0; i < lines; ++i) {
        const std::size_t day = i * 336 / lines;
        std::snprintf(line, sizeof line, "1995/%02zu/%02zu 10:00 item %zu\r\n", 1 + day / 28,
                      1 + day % 28, i);
        out << line;
    }
}

// One appointment line of about count bytes and no line end.
void writeLongLine(const testing::fs::path& path, std::size_t count) {
    std::ofstream out(path, std::ios::binary);
    out << "1995/04/01 10:00 ";
    const std::string piece(64 * 1024, 'x');
    for (std::size_t written = 0; written < count; written += piece.size()) out << piece;
}

TEST_F(Faults, HostileInputsStillMakeAWellFormedRefillFile) {
    // Random bytes make lines with no date, which are named after the
    // completion message; lines of control bytes hold nothing and are not.
    struct Case {
        const char* what;
        std::string schedule;
        std::string events;
        bool namesSlips = false;  // lines named as slips
        int daysOff = 0;          // days off without a year, outside the diary of 1995
    };
    const std::string nulLine("1995/04/01 10:00 a\0b\0\r\n1995/04/02 \0\0:00 c\r\n", 44);
    const std::vector<Case> cases = {
        {"NUL bytes", nulLine, std::string("H 04/01'95 x\0y\r\n", 16), true},
        {"random bytes", randomBytes(1 << 20, 1), randomBytes(1 << 16, 2), true},
        {"one 10 MB line without a line end", "1995/04/01 10:00 " + std::string(10 << 20, 'x'), ""},
        {"only CR", std::string(100000, '\r'), std::string(1000, '\r')},
        {"only LF", std::string(100000, '\n'), std::string(1000, '\n')},
        {"Ctrl-Z at the start",
         "\x1A"
         "1995/04/01 10:00 a\r\n",
         "\x1AH 04/01'95 x\r\n"},
        {"mixed line ends", "1995/04/01 10:00 a\r1995/04/02 10:00 b\n1995/04/03 10:00 c\r\n\n\r",
         "H 04/02\nH 04/03\r", false, 2},
    };
    for (const Case& c : cases) {
        writeFile(work / "ZT_SCHED.DAT", c.schedule);
        writeFile(work / "ZT_EVENT.DAT", c.events);
        const RunResult result = run({"/S1995/04/01", "/H40"});
        EXPECT_EQ(result.exitCode, 0) << c.what;
        const std::string daysOff = c.daysOff > 0 ? testing::daysOffLine(c.daysOff, 1995) : "";
        if (c.namesSlips) {
            ASSERT_GT(result.err.size(), completed.size()) << c.what;
            EXPECT_EQ(result.err.find(completed + testing::consoleShows(testing::utf8(slipsText))),
                      result.err.find(completed))
                << c.what;
        } else {
            EXPECT_EQ(result.err, completed + daysOff) << c.what;
        }
        EXPECT_EQ(result.out, "") << c.what;
        expectWellFormed(refill(), 40, c.what);
    }
}

TEST_F(Faults, MemoryDoesNotGrowWithTheInput) {
    writeFile(work / "ZT_EVENT.DAT", "");
    writeManyLines(work / "ZT_SCHED.DAT", 100000);
    const RunResult small = run({"/S1995/01/01"});
    ASSERT_EQ(small.exitCode, 0);
    // One line of 10 MB is read 255 bytes at a time, not held.
    writeLongLine(work / "ZT_SCHED.DAT", 10 << 20);
    const RunResult longLine = run({"/S1995/01/01"});
    ASSERT_EQ(longLine.exitCode, 0);
    EXPECT_LE(longLine.peakKiB, small.peakKiB + 2048) << "a long line was held in memory";
    writeManyLines(work / "ZT_SCHED.DAT", 1000000);
    const RunResult large = run({"/S1995/01/01"});
    ASSERT_EQ(large.exitCode, 0);
    EXPECT_LE(large.peakKiB, small.peakKiB + 2048) << "peak memory grew with a tenfold input";
    expectWellFormed(refill(), 58, "a million lines");
}

#ifndef _WIN32
// A file size limit, a small file system and a pipe in the file system, and
// SIGINT: POSIX only. (On Windows the break handler ends the run in the same
// way, but only the processes of a console can be sent a Ctrl-C or a
// Ctrl-Break, and wine gives a test run without a display no console:
// windows_break.sh types one in a console window of its own.)
TEST_F(Faults, AFileSizeLimitIsARunTimeErrorAndNoSuccess) {
    // A far-future line asks for about 6 MB of fill days; the limit is 1.125
    // MiB, in the middle of a block of the output buffer (of either size), so
    // that its write is cut short at the limit, is carried on, and then fails.
    constexpr std::uint64_t limit = 9 << 17;
    static_assert(limit % fileBlockSize != 0 && limit % threadBlockSize != 0);
    writeFile(work / "ZT_SCHED.DAT", "2200/01/01 10:00 a\r\n");
    writeFile(work / "ZT_EVENT.DAT", "");
    const RunResult result = run({"/S1995/01/01"}, {.fileSizeLimit = limit});
    EXPECT_EQ(result.exitCode, 27);  // EFBIG
    EXPECT_EQ(result.out, "Runtime error 027 at write SCHEDPRT.DAT.\r\n");
    EXPECT_EQ(result.err,
              "tovak: cannot write SCHEDPRT.DAT: File too large\n");  // and no completion message
    EXPECT_EQ(testing::fs::file_size(work / "SCHEDPRT.DAT"), limit);
}

TEST_F(Faults, AFileSystemFillingUpIsARunTimeError) {
    // A 1.5 MiB file system, where one may be mounted (as root): a real file
    // system, not a device like /dev/full, fills up in the middle of the file.
    if (mount("tovak-test", work.c_str(), "tmpfs", 0, "size=1536k") != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    struct Unmount {
        const char* path;
        ~Unmount() { umount2(path, MNT_DETACH); }
    } unmount{work.c_str()};
    writeFile(work / "ZT_SCHED.DAT", "2200/01/01 10:00 a\r\n");
    writeFile(work / "ZT_EVENT.DAT", "");
    const RunResult result = run({"/S1995/01/01"});
    EXPECT_EQ(result.exitCode, 101);
    EXPECT_EQ(result.out, "Runtime error 101 at write SCHEDPRT.DAT.\r\n");
    EXPECT_EQ(result.err, "tovak: cannot write SCHEDPRT.DAT: No space left on device\n");
}

// What the user asked to see that the standard output would not take is no
// success: the reason on the console, exit code 1, and no file touched.
TEST_F(Faults, HelpAndVersionThatCannotBeWrittenAreNoSuccess) {
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    for (const char* asked : {"--help", "--version"}) {
        const RunResult result = run({asked}, {.outputStream = full});
        EXPECT_EQ(result.exitCode, 1) << asked;
        EXPECT_EQ(result.err, "tovak: cannot write the standard output: No space left on device\n")
            << asked;
        EXPECT_FALSE(testing::fs::exists(work / "SCHEDPRT.DAT")) << asked;
    }
    close(full);
}

TEST_F(Faults, ABreakEndsTheRunWithExitCode255) {
    // The refill file is a pipe that is read only once: the conversion fills
    // it and waits in the middle of a write when the break comes.
    ASSERT_EQ(mkfifo((work / "SCHEDPRT.DAT").c_str(), 0644), 0);
    const int reader = open((work / "SCHEDPRT.DAT").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    writeFile(work / "ZT_SCHED.DAT", "2200/01/01 10:00 a\r\n");
    writeFile(work / "ZT_EVENT.DAT", "");
    const pid_t child = start({"/S1995/01/01"});
    pollfd ready{reader, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 10000), 1) << "the conversion never wrote";
    char some[16];
    ASSERT_GT(read(reader, some, sizeof some), 0);
    kill(child, SIGINT);
    const RunResult result = finish(child);
    close(reader);
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_EQ(result.out, "");  // no run-time report
    EXPECT_EQ(result.err, "");  // and no completion message
}

#endif

}  // namespace
}  // namespace tovak
