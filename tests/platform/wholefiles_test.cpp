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

}  // namespace
}  // namespace tovak
