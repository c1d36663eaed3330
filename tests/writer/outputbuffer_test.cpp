#include "writer/outputbuffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/blockwriter.h"
#include "platform/fastpaths.h"
#include "run/run_binary.h"

namespace tovak {
namespace {

TEST(WriteLine, EndsEachLineWithCrLf) {
    OutputBuffer out = memoryOutput();
    writeLine(out, "abc");
    writeLine(out, "");
    EXPECT_EQ(memoryContents(out), "abc\r\n\r\n");
}

TEST(WriteLine, AMemoryOutputStopsAtItsLimit) {
    OutputBuffer out = memoryOutput(10);
    writeLine(out, "12345678");
    EXPECT_THROW(writeLine(out, "x"), OutputLimitReached);
}

// A memory output hands its buffer on when it is full, and what it got
// stays in order, whole, across many buffers.
TEST(WriteLine, AMemoryOutputKeepsEverythingAcrossBuffers) {
    OutputBuffer out = memoryOutput();
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        const std::string line =
            std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x');
        writeLine(out, line);
        expected += line + "\r\n";
    }
    EXPECT_EQ(memoryContents(out), expected);
    flushOutput(out);
    EXPECT_EQ(memoryContents(out), expected);
}

// A reservation knows its end, and a Debug build (the sanitizer build of the
// suite) stops at a write past it.
TEST(OutputReservation, AWritePastItsEndStopsADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "the bounds of a reservation are asserted in a Debug build";
#else
    EXPECT_DEATH(
        {
            OutputBuffer out = memoryOutput();
            OutputReservation room = reserveOutput(out, 4);
            putBytes(room, "abc");
            putLineEnd(room);
        },
        "fitsInRoom");
#endif
}

namespace fs = std::filesystem;

// A file output in a scratch directory of its own, made current while the
// test runs (a file is opened by its name in the current directory).
class FileOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        before = fs::current_path();
        work = testing::makeScratchDirectory();
        ASSERT_FALSE(work.empty());
        fs::current_path(work);
    }
    void TearDown() override {
        fs::current_path(before);
        std::error_code ignored;
        fs::remove_all(work, ignored);
    }
    static OutputBuffer openOutput(std::size_t blockSize) {
        OutputFile file;
        EXPECT_EQ(openOutputFile("OUT.DAT", file), openedFine);
        return fileOutput(std::move(file), blockSize);
    }
    std::string written() const {
        std::ifstream in(work / "OUT.DAT", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path before;
    fs::path work;
};

// Blocks handed to the writer thread (the plain build writes them itself)
// land in the file in order and whole, down to blocks of a few lines, and
// the last block, written at the close, comes after them all.
TEST_F(FileOutput, EveryBlockLandsInOrderWhateverItsSize) {
    for (const std::size_t blockSize :
         {std::size_t{64}, std::size_t{1000}, std::size_t{4096}, threadBlockSize, fileBlockSize}) {
        OutputBuffer out = openOutput(blockSize);
        std::string expected;
        for (int i = 0; i < 60000; ++i) {
            const std::string line =
                std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x');
            writeLine(out, line);
            expected += line + "\r\n";
        }
        closeOutput(out);
        EXPECT_TRUE(written() == expected) << "blocks of " << blockSize << " bytes";
    }
}

// Every write but the last is whole blocks, the bytes past them carried to
// the next, so that the file grows a block boundary at a time; a line longer
// than the buffer's slack is written whole all the same.
TEST_F(FileOutput, TheFileGrowsWholeBlocksAtATime) {
    constexpr std::size_t blockSize = 4096;
    OutputBuffer out = openOutput(blockSize);
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        const std::size_t length =
            i % 1000 == 999 ? 3 * blockSize : static_cast<std::size_t>(i % 97);
        const std::string line = std::to_string(i) + std::string(length, 'x');
        writeLine(out, line);
        expected += line + "\r\n";
        if (i % 1000 == 500) {
            finishHandedOverBlocks();
            EXPECT_EQ(fs::file_size(work / "OUT.DAT") % blockSize, 0U) << "after line " << i;
        }
    }
    closeOutput(out);
    EXPECT_TRUE(written() == expected);
}

// The writer and its thread come with the first full block, never for an output
// that fits in one, and the plain build has none.
TEST_F(FileOutput, TheWriterThreadStartsWithTheFirstFullBlock) {
    OutputBuffer out = openOutput(4096);
    for (int i = 0; i < 100; ++i) writeLine(out, "a line of about thirty bytes");
    EXPECT_EQ(out.file.writer, nullptr);
    for (int i = 0; i < 100; ++i) writeLine(out, "a line of about thirty bytes");
    EXPECT_EQ(out.file.writer != nullptr, fastPaths);
    closeOutput(out);
    EXPECT_EQ(out.file.writer, nullptr);
    EXPECT_EQ(written().size(), std::size_t{200} * 30);
}

}  // namespace
}  // namespace tovak
