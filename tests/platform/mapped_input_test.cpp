// A large input file read through a window mapped onto it, on this system.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "text/linereader.h"

namespace tovak {
namespace {

namespace fs = std::filesystem;

TEST(MappedInput, AFileCutShortWhileBeingReadIsAReadError) {
    if (!fastPaths) GTEST_SKIP() << "the plain build reads every file without mapping it";
    std::string pattern = (fs::temp_directory_path() / "tovak-mapped-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    {
        std::ofstream out(dir / "BIG.DAT", std::ios::binary);
        for (int i = 0; i < 100000; ++i) out << "1995/04/01 10:00 a line of about forty bytes\r\n";
    }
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

}  // namespace
}  // namespace tovak
