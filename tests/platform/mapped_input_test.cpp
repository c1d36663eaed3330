// A large input file read through a window mapped onto it, on this system.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "text/linereader.h"

namespace tovak {
namespace {

namespace fs = std::filesystem;

fs::path directoryWithLargeFiles(std::initializer_list<const char*> names) {
    std::string pattern = (fs::temp_directory_path() / "tovak-mapped-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    for (const char* name : names) {
        std::ofstream out(dir / name, std::ios::binary);
        for (int i = 0; i < 100000; ++i) out << "1995/04/01 10:00 a line of about forty bytes\r\n";
    }
    return dir;
}

TEST(MappedInput, AFileCutShortWhileBeingReadIsAReadError) {
    if (!fastPaths) GTEST_SKIP() << "the plain build reads every file without mapping it";
    const fs::path dir = directoryWithLargeFiles({"BIG.DAT"});
    // Another process cuts the file to nothing after the first line: the rest
    // of the mapped window is gone, and the run ends as on a read error.
    EXPECT_EXIT(
        {
            if (chdir(dir.c_str()) != 0) std::_Exit(99);
            LineReader file;
            if (openInputFile("BIG.DAT", file.file) != openedFine) std::_Exit(98);
            Line line;
            if (!readLine(file, line)) std::_Exit(97);
            if (truncate("BIG.DAT", 0) != 0) std::_Exit(96);
            while (readLine(file, line)) {
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(5), "");
    fs::remove_all(dir);
}

// Both inputs mapped at once, as when the run looks at the start of each
// before converting: the report names the file that was cut.
TEST(MappedInput, TheReportNamesTheFileThatWasCut) {
    if (!fastPaths) GTEST_SKIP() << "the plain build reads every file without mapping it";
    const fs::path dir = directoryWithLargeFiles({"FIRST.DAT", "SECOND.DAT"});
    EXPECT_EXIT(
        {
            if (chdir(dir.c_str()) != 0) std::_Exit(99);
            LineReader first;
            LineReader second;
            if (openInputFile("FIRST.DAT", first.file) != openedFine) std::_Exit(98);
            if (openInputFile("SECOND.DAT", second.file) != openedFine) std::_Exit(98);
            Line line;
            if (!readLine(first, line) || !readLine(second, line)) std::_Exit(97);
            if (truncate("FIRST.DAT", 0) != 0) std::_Exit(96);
            while (readLine(first, line)) {
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(5), "cannot read FIRST\\.DAT");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tovak
