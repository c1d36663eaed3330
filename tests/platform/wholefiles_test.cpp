// Whole files for tovak-print, the same on every system: a file read whole,
// and a file replaced only once the new one is complete, with no temporary
// file left behind whatever happens.
#include "platform/wholefiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "run/run_binary.h"

namespace tovak {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

class WholeFiles : public testing::BinaryTest {
public:
    std::string name(const char* file) const { return (work / file).string(); }
    std::vector<std::string> filesInWork() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(work)) names.push_back(entry.path().filename().string());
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
        int error;
        std::string bytes;
    } cases[] = {
        {"diary.dat", 0, bytes},
        {"empty.dat", 0, ""},
        {"missing.dat", ENOENT, ""},
        {"folder", EISDIR, ""},
    };
    for (const auto& c : cases) {
        std::string read = "left over";
        EXPECT_EQ(readWholeFile(name(c.file), read), c.error) << c.file;
        if (c.error == 0) {
            EXPECT_EQ(read, c.bytes) << c.file;
        }
    }
}

TEST_F(WholeFiles, TheOldFileStaysUntilTheNewOneIsCommitted) {
    writeFile(work / "page.html", "the last page");
    ReplacementFile file;
    ASSERT_EQ(openReplacement(name("page.html"), file), 0);
    const std::string page = "the new " + std::string(100000, 'p');
    EXPECT_TRUE(writeReplacement(file, page.data(), 8));
    EXPECT_TRUE(writeReplacement(file, page.data() + 8, page.size() - 8));
    EXPECT_EQ(readFile(work / "page.html"), "the last page");
    EXPECT_EQ(filesInWork().size(), 2U) << "the temporary file beside it";
    EXPECT_EQ(commitReplacement(file), 0);
    EXPECT_EQ(readFile(work / "page.html"), "the new " + std::string(100000, 'p'));
    EXPECT_EQ(filesInWork(), std::vector<std::string>{"page.html"});
}

TEST_F(WholeFiles, AFileNeverCommittedLeavesTheOldOneAndNoTemporary) {
    writeFile(work / "page.html", "the last page");
    {
        ReplacementFile file;
        ASSERT_EQ(openReplacement(name("page.html"), file), 0);
        EXPECT_TRUE(writeReplacement(file, "half a page", 11));
    }
    EXPECT_EQ(readFile(work / "page.html"), "the last page");
    EXPECT_EQ(filesInWork(), std::vector<std::string>{"page.html"});
}

TEST_F(WholeFiles, ANameThatCannotBeWrittenIsRefusedAtTheOpen) {
    fs::create_directory(work / "folder.html");
    ReplacementFile file;
    EXPECT_EQ(openReplacement(name("folder.html"), file), EISDIR);
    EXPECT_EQ(openReplacement((work / "missing" / "page.html").string(), file), ENOENT);
    EXPECT_EQ(filesInWork(), std::vector<std::string>{"folder.html"});
}

#ifndef _WIN32
TEST_F(WholeFiles, TheNewFileKeepsThePermissionsOfTheOld) {
    writeFile(work / "page.html", "the last page");
    fs::permissions(work / "page.html", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ReplacementFile file;
    ASSERT_EQ(openReplacement(name("page.html"), file), 0);
    EXPECT_EQ(commitReplacement(file), 0);
    EXPECT_EQ(fs::status(work / "page.html").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

}  // namespace
}  // namespace tovak
