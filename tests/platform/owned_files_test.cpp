// Open files close themselves when they are dropped, on this system: an
// early return leaves no handle open behind it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "run/conversion.h"
#include "writer/outputbuffer.h"

namespace tovak {
namespace {

namespace fs = std::filesystem;

bool isOpenDescriptor(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

int openDescriptors() {
    int count = 0;
    for (int fd = 0; fd < 1024; ++fd) count += isOpenDescriptor(fd) ? 1 : 0;
    return count;
}

// A scratch directory with a small and a large input, made the current one
// for the test and left again after it.
struct ScratchDirectory : ::testing::Test {
    fs::path before = fs::current_path();
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tovak-owned-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::ofstream(dir / "SMALL.DAT", std::ios::binary) << "1995/04/01 10:00 a\r\n";
        std::ofstream large(dir / "ZT_SCHED.DAT", std::ios::binary);
        for (int i = 0; i < 100000; ++i)
            large << "1995/04/01 10:00 a line of about forty bytes\r\n";
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(before);
        fs::remove_all(dir);
    }
};
using OwnedFiles = ScratchDirectory;

TEST_F(OwnedFiles, ADroppedFileIsClosedOnceWhereverItWasMoved) {
    int small = -1;
    int large = -1;
    int output = -1;
    {
        InputFile first;
        InputFile second;
        OutputFile refill;
        ASSERT_EQ(openInputFile("SMALL.DAT", first), openedFine);
        ASSERT_EQ(openInputFile("ZT_SCHED.DAT", second), openedFine);  // mapped, in the fast build
        ASSERT_EQ(openOutputFile("OUT.DAT", refill), openedFine);
        small = static_cast<int>(first.handle.get());
        large = static_cast<int>(second.handle.get());
        output = static_cast<int>(refill.handle.get());
        EXPECT_FALSE(readChunk(second).empty());
        const InputFile moved = std::move(first);
        EXPECT_FALSE(first.handle.isOpen());
        OutputBuffer out = fileOutput(std::move(refill));
        writeLine(out, "x");  // in the buffer only: a drop writes nothing
        EXPECT_TRUE(isOpenDescriptor(small) && isOpenDescriptor(large) && isOpenDescriptor(output));
    }
    EXPECT_FALSE(isOpenDescriptor(small));
    EXPECT_FALSE(isOpenDescriptor(large));
    EXPECT_FALSE(isOpenDescriptor(output));
    EXPECT_EQ(fs::file_size("OUT.DAT"), 0u);
}

// A run whose event file is missing returns early, after opening the
// schedule and the refill file: it leaves neither open.
TEST_F(OwnedFiles, AnOpenFailureLeavesNoFileOpen) {
    EXPECT_EXIT(
        {
            const int open = openDescriptors();
            const int code = runConversion("", CalendarDate{1995, 4, 1});
            std::_Exit(code != 0 && openDescriptors() == open ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tovak
