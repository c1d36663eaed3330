// Runs at once in one folder take turns on the refill file: the real binary,
// started twice together, or beside another process that holds the turn.
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/system.h"
#include "run/run_binary.h"
#include "support.h"

namespace tovak {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::RunResult;
using Turns = testing::BinaryTest;

constexpr const char* holdVariable = "TOVAK_REFILL_TURN_HOLD";

// In the holder: takes the turn on the file named in the variable, says so
// with a file .ready beside it, and lets it go when a file .release is put
// beside it (or after a minute, so that a failed test leaves no process).
TEST(RefillTurnHolder, HoldsTheTurnUntilReleased) {
    std::string name;
    if (!environmentValue(holdVariable, name))
        GTEST_SKIP() << "only as the holder of the turn in the tests below";
    FileLock lock;
    ASSERT_EQ(lockFile(name, lock, 0), 0);
    testing::writeFile(name + ".ready", "");
    for (int i = 0; i < 6000 && !fs::exists(name + ".release"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// This test program, as a command.
std::vector<std::string> selfWords() {
    std::vector<std::string> words = testing::commandWords();
#ifdef _WIN32
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    words.back() = fs::path(self).string();
#else
    words.back() = fs::read_symlink("/proc/self/exe").string();
#endif
    words.emplace_back("--gtest_filter=RefillTurnHolder.HoldsTheTurnUntilReleased");
    return words;
}

// Whether the file appears within ten seconds.
bool appears(const fs::path& file) {
    for (int i = 0; i < 1000; ++i) {
        if (fs::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void copyExamples(const fs::path& work) {
    const fs::path examples = fs::path(TOVAK_SOURCE_DIR) / "examples";
    fs::copy_file(examples / "ZT_SCHED.DAT", work / "ZT_SCHED.DAT");
    fs::copy_file(examples / "ZT_EVENT.DAT", work / "ZT_EVENT.DAT");
}

// The note of a run that waits for the other, as the console shows it.
std::string waitingNote() {
    return testing::consoleShows(
        "SCHEDPRT.DAT: ほかの変換が書いています。終わるのを待ちます（30秒まで）\n");
}

// Two runs with different widths, started together round after round: the
// file is always one run's whole diary, never the start of one with the end
// of the other, and both succeed. The second to come waits with a note and
// its console is the one it gives alone after it. The rounds stop after a
// few seconds where the machine is slow (a sanitizer, an emulator), for
// whichever of them come close together are what is looked at.
TEST_F(Turns, TwoRunsAtOnceEachWriteAWholeFile) {
    copyExamples(work);
    const std::vector<std::vector<std::string>> options = {{"/S1995/04/01"},
                                                           {"/S1995/04/01", "/H60"}};
    std::vector<std::string> alone;
    std::vector<std::string> consoles;
    for (const auto& arguments : options) {
        const RunResult result = run(arguments);
        ASSERT_EQ(result.exitCode, 0);
        alone.push_back(refill());
        consoles.push_back(result.err);
    }
    ASSERT_NE(alone[0], alone[1]);
    const std::vector<fs::path> outputs = {root / "first", root / "second"};
    for (const fs::path& folder : outputs) fs::create_directory(folder);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int waited = 0;
    for (int round = 0; round < 60 && std::chrono::steady_clock::now() < until; ++round) {
        std::vector<testing::Child> children;
        for (std::size_t i = 0; i < options.size(); ++i) {
            std::vector<std::string> words = testing::commandWords();
            words.insert(words.end(), options[i].begin(), options[i].end());
            children.push_back(testing::startProgram(work, outputs[i], words));
        }
        for (std::size_t i = 0; i < options.size(); ++i) {
            const RunResult result = testing::finishProgram(work, outputs[i], children[i]);
            EXPECT_EQ(result.exitCode, 0) << "round " << round << ", run " << i;
            if (result.err.starts_with(waitingNote())) ++waited;
            EXPECT_TRUE(result.err == consoles[i] || result.err == waitingNote() + consoles[i])
                << "round " << round << ", run " << i << ":\n"
                << result.err;
        }
        const std::string written = refill();
        ASSERT_TRUE(written == alone[0] || written == alone[1])
            << "round " << round << ": a file of " << written.size() << " bytes, neither run's";
    }
    // No lock file is left in the user's folder.
    EXPECT_EQ(names(), (std::vector<std::string>{"SCHEDPRT.DAT", "ZT_EVENT.DAT", "ZT_SCHED.DAT"}));
    RecordProperty("RunsThatWaited", waited);
}

// A turn held by another process is waited for, with the note; once it is
// let go the run writes its whole file and succeeds, and leaves no lock file.
TEST_F(Turns, ARunWaitsForTheTurnHeldByAnotherProcess) {
    copyExamples(work);
    const fs::path file = work / "SCHEDPRT.DAT";
    const fs::path holderOutputs = root / "holder";
    fs::create_directory(holderOutputs);
    const testing::Child holder = testing::startProgram(
        root, holderOutputs, selfWords(), {.environment = {{holdVariable, file.string()}}});
    ASSERT_TRUE(appears(file.string() + ".ready")) << "the holder took no turn";
    fs::remove(file.string() + ".ready");

    const testing::Child conversion = start({"/S1995/04/01"});
    // The run says it waits before anything else, and writes nothing yet.
    bool noted = false;
    for (int i = 0; i < 1000 && !noted; ++i) {
        noted = readFile(root / "stderr") == waitingNote();
        if (!noted) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(noted) << readFile(root / "stderr");
    EXPECT_FALSE(fs::exists(file));
    testing::writeFile(file.string() + ".release", "");
    const RunResult held = testing::finishProgram(root, holderOutputs, holder);
    EXPECT_EQ(held.exitCode, 0) << held.out;
    fs::remove(file.string() + ".release");

    const RunResult result = finish(conversion);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.err.starts_with(waitingNote())) << result.err;
    EXPECT_EQ(refill(), readFile(fs::path(TOVAK_SOURCE_DIR) / "tests" / "golden" /
                                 "examples-S1995-04-01.DAT"));
    EXPECT_EQ(names(), (std::vector<std::string>{"SCHEDPRT.DAT", "ZT_EVENT.DAT", "ZT_SCHED.DAT"}));
}

#ifndef _WIN32
// A folder in which no new file may be made, with a refill file there that
// may be written: the run cannot make its lock and converts as it did
// without one, with the same console and the same file.
TEST_F(Turns, AFolderWithoutRoomForTheLockStillConverts) {
    copyExamples(work);
    testing::writeFile(work / "SCHEDPRT.DAT", "the diary before\r\n");
    fs::permissions(work / "SCHEDPRT.DAT", fs::perms(0666));
    const RunResult before = run({"/S1995/04/01"});
    ASSERT_EQ(before.exitCode, 0);
    const std::string expected = refill();
    testing::writeFile(work / "SCHEDPRT.DAT", "the diary before\r\n");
    if (!handOverToOrdinaryUser())
        GTEST_SKIP() << "the scratch directory cannot be given to the user nobody";
    ASSERT_EQ(chmod(work.c_str(), 0555), 0);
    const RunResult result = run({"/S1995/04/01"}, {.ordinaryUser = true});
    if (result.exitCode == testing::ranAsRootOnly)
        GTEST_SKIP() << "the test runs as root and cannot drop to an ordinary user";
    if (result.exitCode == testing::programOutOfReach)
        GTEST_SKIP() << "the user nobody cannot reach " << root.string();
    if (getuid() != 0 && access(work.c_str(), W_OK) == 0)
        GTEST_SKIP() << "the folder is writable whatever its mode";
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, before.err);
    EXPECT_EQ(refill(), expected);
    EXPECT_EQ(names(), (std::vector<std::string>{"SCHEDPRT.DAT", "ZT_EVENT.DAT", "ZT_SCHED.DAT"}));
}
#endif

}  // namespace
}  // namespace tovak
