// A file put in place of another: the new bytes land whole or not at all,
// and a break while it is written leaves the old file and no temporary one;
// a link is followed and kept, the permissions are kept or taken from the
// file named, room is reserved at the open; and a lock that other processes
// wait for, which a killed one lets go.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"

namespace tovak {
namespace {

namespace fs = std::filesystem;

struct Replacement : ::testing::Test {
    fs::path dir;
    fs::path target;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tovak-replace-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        target = dir / "ZT_SCHED.DAT";
        std::ofstream(target, std::ios::binary) << "old\r\n";
        fs::permissions(target,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string targetBytes() const {
        std::ifstream in(target, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::size_t filesInDir() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
};

TEST_F(Replacement, CommittedBytesTakeTheOldFilesPlaceAndPermissions) {
    ASSERT_EQ(replaceFile(target.string(), "new\r\n"), 0);
    EXPECT_EQ(targetBytes(), "new\r\n");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(filesInDir(), 1U);
}

TEST_F(Replacement, OneThatIsDroppedLeavesTheOldFile) {
    {
        ReplacementFile file;
        ASSERT_EQ(openReplacement(target.string(), file), 0);
        writeReplacement(file, "half of it");
        EXPECT_EQ(filesInDir(), 2U);
    }
    EXPECT_EQ(targetBytes(), "old\r\n");
    EXPECT_EQ(filesInDir(), 1U);
}

// The program ends at once, by the signal, with the temporary file removed;
// before and after the replacement a break does what it did.
TEST_F(Replacement, ABreakWhileWritingRemovesTheNewFileAndEndsTheProgram) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ReplacementFile file;
            if (openReplacement(target.string(), file) != 0) _exit(3);
            writeReplacement(file, "part of a long output");
            raise(signal);
            _exit(4);  // not reached: the signal ends the program
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signal << ", status " << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(targetBytes(), "old\r\n");
        EXPECT_EQ(filesInDir(), 1U) << "signal " << signal;
    }
}

TEST_F(Replacement, ABreakAfterTheCommitFindsTheNewFileInPlaceAndTheOldHandlerBack) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGINT, [](int) { _exit(7); });
        if (replaceFile(target.string(), "new\r\n") != 0) _exit(3);
        raise(SIGINT);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(targetBytes(), "new\r\n");
    EXPECT_EQ(filesInDir(), 1U);
}

constexpr auto ownerReadWrite = fs::perms::owner_read | fs::perms::owner_write;

TEST_F(Replacement, ALinkStaysALinkAndTheFileItLeadsToIsReplaced) {
    fs::create_directory(dir / "shared");
    fs::rename(target, dir / "shared" / "ZT_SCHED.DAT");
    fs::create_symlink("shared/ZT_SCHED.DAT", dir / "link");
    fs::create_symlink("link", target);  // a chain of two
    ASSERT_EQ(replaceFile(target.string(), "new\r\n"), 0);
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(targetBytes(), "new\r\n");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A link that leads nowhere yet makes the file it names.
    fs::create_symlink("shared/NEW.DAT", dir / "dangling");
    ASSERT_EQ(replaceFile((dir / "dangling").string(), "made\r\n"), 0);
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "shared" / "NEW.DAT")));
    EXPECT_EQ(filesInDir(), 4U);  // the folder, the three links
}

// A device is written to, never replaced by a file (root could).
TEST_F(Replacement, ADeviceIsWrittenToAndStaysADevice) {
    fs::create_symlink("/dev/null", dir / "null");
    for (const fs::path& device : {fs::path("/dev/null"), dir / "null"}) {
        ASSERT_EQ(replaceFile(device.string(), "into nothing"), 0) << device;
        EXPECT_TRUE(fs::is_character_file(device)) << device;
    }
    EXPECT_TRUE(fs::is_symlink(dir / "null"));
    EXPECT_EQ(replaceFile("/dev/full", "onto a full disk"), ENOSPC);
}

// A backup takes the schedule's permissions, not those of the backup before.
TEST_F(Replacement, TheNewFileTakesThePermissionsOfTheFileNamed) {
    fs::permissions(target, ownerReadWrite);
    const fs::path backup = dir / "ZT_SCHED.BAK";
    std::ofstream(backup) << "older\r\n";
    fs::permissions(backup, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read);
    ASSERT_EQ(replaceFile(backup.string(), "old\r\n", target.string()), 0);
    EXPECT_EQ(fs::status(backup).permissions(), ownerReadWrite);
}

// Room too much for the disk (here a file size limit) is told at the open,
// before a byte is written, and nothing is left; a file of the size told,
// or shorter, is as it was written.
TEST_F(Replacement, RoomIsReservedAtTheOpen) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        ReplacementFile file;
        const int error = openReplacement(target.string(), file, {.size = 1 << 20, .modeOf = {}});
        _exit(error == EFBIG && !file.platform ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(targetBytes(), "old\r\n");
    EXPECT_EQ(filesInDir(), 1U);

    ReplacementFile shorter;
    ASSERT_EQ(openReplacement(target.string(), shorter, {.size = 100, .modeOf = {}}), 0);
    writeReplacement(shorter, "new\r\n");
    ASSERT_EQ(commitReplacement(shorter), 0);
    EXPECT_EQ(targetBytes(), "new\r\n");
}

// A process that holds the lock in the background, until it is killed; the
// pipe says when it has it.
pid_t lockInChild(const fs::path& file) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        FileLock lock;
        if (lockFile(file.string(), lock, 0) != 0) _exit(1);
        const char byte = 'L';
        static_cast<void>(write(ready[1], &byte, 1));
        for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    const bool locked = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    return locked ? child : -1;
}

TEST_F(Replacement, ALockHeldByAnotherProcessIsWaitedForAndLetGoWhenItIsKilled) {
    const pid_t holder = lockInChild(target);
    ASSERT_GT(holder, 0);
    FileLock lock;
    EXPECT_EQ(lockFile(target.string(), lock, 0), lockBusy);
    EXPECT_EQ(filesInDir(), 2U);  // the schedule and its lock file
    const auto start = std::chrono::steady_clock::now();
    const pid_t killer = fork();
    if (killer == 0) {
        usleep(300 * 1000);
        kill(holder, SIGKILL);
        _exit(0);
    }
    EXPECT_EQ(lockFile(target.string(), lock, 20), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    waitpid(killer, nullptr, 0);
    waitpid(holder, nullptr, 0);
    // The killed holder's lock file is taken over, and removed when let go.
    lock.platform.reset();
    EXPECT_EQ(filesInDir(), 1U);
    // Through a link, the lock is the file's.
    const pid_t again = lockInChild(target);
    ASSERT_GT(again, 0);
    fs::create_symlink(target, dir / "link");
    EXPECT_EQ(lockFile((dir / "link").string(), lock, 0), lockBusy);
    kill(again, SIGKILL);
    waitpid(again, nullptr, 0);
}

}  // namespace
}  // namespace tovak
