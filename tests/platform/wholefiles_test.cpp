// Whole files for the programs beside the converter, the same on every
// system (replacement_test.cpp has the POSIX breaks and permissions): a file
// read whole or not at all, and a file replaced in one step, with no
// temporary file left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "run/run_binary.h"

namespace tovak {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

constexpr std::size_t noLimit = std::size_t{1} << 30;

class WholeFiles : public testing::BinaryTest {
  public:
    std::string name(const char* file) const { return (work / file).string(); }
    std::vector<std::string> filesInWork() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(work))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(WholeFiles, AFileIsReadWholeOrNotAtAll) {
    const std::string bytes = std::string("a\r\n\x1A\0b\xFF", 7) + std::string(200000, 'x');
    writeFile(work / "diary.dat", bytes);
    writeFile(work / "empty.dat", "");
    fs::create_directory(work / "folder");
    const struct {
        const char* file;
        std::size_t limit;
        int error;
        std::string bytes;
    } cases[] = {
        {"diary.dat", noLimit, 0, bytes},           {"diary.dat", bytes.size(), 0, bytes},
        {"diary.dat", bytes.size() - 1, EFBIG, ""}, {"empty.dat", noLimit, 0, ""},
        {"missing.dat", noLimit, ENOENT, ""},       {"folder", noLimit, EISDIR, ""},
    };
    for (const auto& c : cases) {
        std::string read = "left over";
        EXPECT_EQ(readWholeFile(name(c.file), c.limit, read), c.error) << c.file << " " << c.limit;
        if (c.error == 0) {
            EXPECT_EQ(read, c.bytes) << c.file;
        }
    }
}

TEST_F(WholeFiles, AFileIsReplacedOrMadeWithNothingLeftBeside) {
    writeFile(work / "page.html", "the last page");
    const std::string page = "the new " + std::string(100000, 'p');
    EXPECT_EQ(replaceFile(name("page.html"), page), 0);
    EXPECT_EQ(readFile(work / "page.html"), page);
    EXPECT_EQ(replaceFile(name("new.html"), "a first page"), 0);
    EXPECT_EQ(readFile(work / "new.html"), "a first page");
    std::vector<std::string> names = filesInWork();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"new.html", "page.html"}));
}

TEST_F(WholeFiles, ANameThatCannotBeWrittenLeavesEverythingAsItWas) {
    fs::create_directory(work / "folder.html");
    EXPECT_EQ(replaceFile(name("folder.html"), "a page"), EISDIR);
    EXPECT_EQ(replaceFile((work / "missing" / "page.html").string(), "a page"), ENOENT);
    EXPECT_EQ(filesInWork(), std::vector<std::string>{"folder.html"});
}

// Two names are one file when the system says so, whatever the names.
TEST_F(WholeFiles, TwoNamesAreOneFileByTheFileItself) {
    writeFile(work / "ZT_SCHED.DAT", "a line\r\n");
    writeFile(work / "ZT_EVENT.DAT", "a line\r\n");
    fs::create_directory(work / "sub");
    EXPECT_TRUE(sameFile(name("ZT_SCHED.DAT"), name("ZT_SCHED.DAT")));
    EXPECT_TRUE(sameFile(name("ZT_SCHED.DAT"), name("sub/../ZT_SCHED.DAT")));
    EXPECT_FALSE(sameFile(name("ZT_SCHED.DAT"), name("ZT_EVENT.DAT")));  // the same bytes
    EXPECT_FALSE(sameFile(name("ZT_SCHED.DAT"), name("SCHEDPRT.DAT")));  // not there
    std::error_code unsupported;
    fs::create_hard_link(work / "ZT_SCHED.DAT", work / "SCHEDPRT.DAT", unsupported);
    if (!unsupported) {
        EXPECT_TRUE(sameFile(name("SCHEDPRT.DAT"), name("ZT_SCHED.DAT")));
    }
}

// A temporary file whose process is gone is a killed run's: the next
// replacement of that file removes it. One of a process that runs, and one
// of another file, stay.
TEST_F(WholeFiles, AKilledRunsTemporaryFileIsRemovedByTheNextReplacement) {
    writeFile(work / "ZT_SCHED.DAT", "old\r\n");
    const std::string gone = ".ZT_SCHED.DAT.tovak-999999999-a1b2c3";  // beyond any process number
    const std::string running =
        ".ZT_SCHED.DAT.tovak-" + std::to_string(testing::ownProcess()) + "-d4e5f6";
    const std::string other = ".ZT_EVENT.DAT.tovak-999999999-a1b2c3";
    for (const std::string& file : {gone, running, other}) writeFile(work / file, "half");
    ASSERT_EQ(replaceFile(name("ZT_SCHED.DAT"), "new\r\n"), 0);
    std::vector<std::string> names = filesInWork();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{other, running, "ZT_SCHED.DAT"}));
}

// A file that may not be written is kept as it is; one that no one may
// write, by root too.
TEST_F(WholeFiles, AReadOnlyFileIsKept) {
    writeFile(work / "SCHEDPRT.pdf", "the last diary");
    fs::permissions(work / "SCHEDPRT.pdf",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(replaceFile(name("SCHEDPRT.pdf"), "a new diary"), EACCES);
    fs::permissions(work / "SCHEDPRT.pdf", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(readFile(work / "SCHEDPRT.pdf"), "the last diary");
    EXPECT_EQ(filesInWork(), std::vector<std::string>{"SCHEDPRT.pdf"});
}

// One lock at a time, within one process too; let go, it leaves no file.
TEST_F(WholeFiles, AFileIsLockedOnceAtATime) {
    writeFile(work / "ZT_SCHED.DAT", "old\r\n");
    {
        FileLock first;
        ASSERT_EQ(lockFile(name("ZT_SCHED.DAT"), first, 0), 0);
        FileLock second;
        EXPECT_EQ(lockFile(name("ZT_SCHED.DAT"), second, 0), lockBusy);
        EXPECT_EQ(lockFile(name("ZT_EVENT.DAT"), second, 0), 0);  // another file
    }
    FileLock again;
    EXPECT_EQ(lockFile(name("ZT_SCHED.DAT"), again, 1), 0);
    again.platform.reset();
    EXPECT_EQ(filesInWork(), std::vector<std::string>{"ZT_SCHED.DAT"});
    EXPECT_EQ(lockFile(name("missing/ZT_SCHED.DAT"), again, 0), ENOENT);
}

}  // namespace
}  // namespace tovak
