// A file put in place of another: the new bytes land whole or not at all,
// and a break while it is written leaves the old file and no temporary one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
}  // namespace tovak
