// An error on the converting thread while the writer thread still has blocks
// to write: the blocks handed over land in the file before the report, as
// they did when the converter wrote them itself.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/files.h"
#include "run/run_binary.h"
#include "text/linereader.h"

namespace tovak {
namespace {

namespace fs = std::filesystem;
using testing::makeScratchDirectory;

constexpr std::size_t blockSize = std::size_t{16} << 20;  // large, so that the writes take longer than the read
constexpr std::size_t blocksHandedOver = 3;

// Opens OUT.DAT in dir and hands it blocksHandedOver full blocks; exits 95
// and up when something fails before.
void handOverBlocks(const fs::path& dir) {
    if (chdir(dir.c_str()) != 0) std::_Exit(99);
    static OutputFile out;  // left open: the error ends the process
    if (openOutputFile("OUT.DAT", out) != openedFine) std::_Exit(98);
    std::unique_ptr<char[]> block(new char[blockSize]);
    for (std::size_t i = 0; i < blocksHandedOver; ++i) {
        std::fill(block.get(), block.get() + blockSize, static_cast<char>('a' + i));
        block = writeBytesBehind(out, std::move(block), blockSize, blockSize);
    }
}

// The file the blocks went to holds all of them, in order.
void expectAllBlocks(const fs::path& dir) {
    std::ifstream in(dir / "OUT.DAT", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), blocksHandedOver * blockSize);
    for (std::size_t i = 0; i < blocksHandedOver; ++i)
        EXPECT_TRUE(bytes.compare(i * blockSize, blockSize, std::string(blockSize, static_cast<char>('a' + i))) == 0)
            << "block " << i;
}

TEST(WriterThread, AReadErrorComesAfterTheBlocksHandedOver) {
    const fs::path dir = makeScratchDirectory();
    fs::create_symlink("/proc/self/mem", dir / "MEM.DAT");  // reading it at offset 0 fails with EIO
    EXPECT_EXIT(
        {
            handOverBlocks(dir);
            LineReader input;
            if (openInputFile("MEM.DAT", input.file) != openedFine) std::_Exit(97);
            Line line;
            readLine(input, line);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(5), "cannot read MEM\\.DAT");
    expectAllBlocks(dir);
    fs::remove_all(dir);
}

TEST(WriterThread, AMappedInputCutShortIsReportedAfterTheBlocksHandedOver) {
    if (!fastPaths) GTEST_SKIP() << "the plain build maps no input and has no writer thread";
    const fs::path dir = makeScratchDirectory();
    {
        std::ofstream big(dir / "BIG.DAT", std::ios::binary);
        for (int i = 0; i < 100000; ++i) big << "1995/04/01 10:00 a line of about forty bytes\r\n";
    }
    EXPECT_EXIT(
        {
            handOverBlocks(dir);
            LineReader input;
            if (openInputFile("BIG.DAT", input.file) != openedFine) std::_Exit(97);
            Line line;
            if (!readLine(input, line)) std::_Exit(96);
            if (truncate("BIG.DAT", 0) != 0) std::_Exit(95);
            while (readLine(input, line)) {
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(5), "cannot read BIG\\.DAT");
    expectAllBlocks(dir);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tovak
