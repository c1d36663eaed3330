// The writer thread writes behind the converter on every system: a block
// handed over comes back at once while the thread still writes it. An
// error on the converting thread while the writer thread still has blocks
// to write: the blocks handed over land in the file before the report, as
// they did when the converter wrote them itself (POSIX: the faults are set up
// with /proc and truncate).
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/blockwriter.h"
#include "platform/fastpaths.h"
#include "platform/files.h"
#include "run/run_binary.h"
#include "text/linereader.h"

namespace tovak {
namespace {

// A pipe's two ends, as the system's handles.
struct PipeEnds {
    FileHandle read = noFile;
    FileHandle write = noFile;
};

#ifdef _WIN32
PipeEnds makePipe() {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (CreatePipe(&read, &write, nullptr, 65536) == 0) return {};
    return {reinterpret_cast<FileHandle>(read), reinterpret_cast<FileHandle>(write)};
}
std::size_t readSome(FileHandle end, char* bytes, std::size_t count) {
    DWORD got = 0;
    if (ReadFile(reinterpret_cast<HANDLE>(end), bytes, static_cast<DWORD>(count), &got, nullptr) ==
        0)
        return 0;
    return got;
}
#else
PipeEnds makePipe() {
    int ends[2];
    if (pipe(ends) != 0) return {};
    return {ends[0], ends[1]};
}
std::size_t readSome(FileHandle end, char* bytes, std::size_t count) {
    const ssize_t got = read(static_cast<int>(end), bytes, count);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}
#endif

// The refill file is a pipe that is not read until the first block has come
// back from the hand-over: with the thread it comes back at once, the block
// still unwritten (it is larger than the pipe holds); without it, the
// hand-over would wait for the reader, who gives up waiting after a while.
TEST(WriterThread, AHandedOverBlockComesBackWhileTheThreadWritesIt) {
    if (!fastPaths || std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "no writer thread in the plain build or on a machine of one processor";
    constexpr std::size_t size = std::size_t{1} << 20;
    const PipeEnds pipe = makePipe();
    ASSERT_NE(pipe.write, noFile);
    OwnedHandle readEnd(pipe.read);
    OutputFile out;
    out.handle = OwnedHandle(pipe.write);
    out.name = "PIPE";
    std::atomic<bool> handedBack{false};
    std::string received;
    std::thread reader([&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!handedBack.load() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        char bytes[65536];
        while (const std::size_t got = readSome(readEnd.get(), bytes, sizeof bytes))
            received.append(bytes, got);
    });
    std::unique_ptr<char[]> block(new char[size]);
    for (std::size_t i = 0; i < size; ++i) block[i] = static_cast<char>(i % 251);
    const std::string expected(block.get(), size);
    block = writeBytesBehind(out, std::move(block), size, size);
    const bool stillWriting = handedOverBlocksUnwritten();
    handedBack.store(true);
    closeOutputFile(out);
    reader.join();
    EXPECT_TRUE(stillWriting) << "the hand-over waited for the write";
    EXPECT_TRUE(received == expected) << received.size() << " bytes read back";
}

#ifndef _WIN32

namespace fs = std::filesystem;
using testing::makeScratchDirectory;

constexpr std::size_t blockSize = std::size_t{16}
                                  << 20;  // large, so that the writes take longer than the read
constexpr std::size_t blocksHandedOver = 3;

// How the blocks come to the thread: all at once, so that the error finds
// them still being written; or the last alone, after the thread has written
// the others and waits, idle, for more than one.
enum class LastBlock { withTheOthers, alone };

// Opens OUT.DAT in dir and hands it blocksHandedOver full blocks; exits 95
// and up when something fails before.
void handOverBlocks(const fs::path& dir, LastBlock last = LastBlock::withTheOthers) {
    if (chdir(dir.c_str()) != 0) std::_Exit(99);
    static OutputFile out;  // left open: the error ends the process
    if (openOutputFile("OUT.DAT", out) != openedFine) std::_Exit(98);
    std::unique_ptr<char[]> block(new char[blockSize]);
    for (std::size_t i = 0; i < blocksHandedOver; ++i) {
        if (i + 1 == blocksHandedOver && last == LastBlock::alone)
            while (handedOverBlocksUnwritten())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::fill(block.get(), block.get() + blockSize, static_cast<char>('a' + i));
        block = writeBytesBehind(out, std::move(block), blockSize, blockSize);
    }
}

// The file the blocks went to holds all of them, in order.
void expectAllBlocks(const fs::path& dir) {
    constexpr std::size_t count = blocksHandedOver;
    std::ifstream in(dir / "OUT.DAT", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), count * blockSize);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_TRUE(bytes.compare(i * blockSize, blockSize,
                                  std::string(blockSize, static_cast<char>('a' + i))) == 0)
            << "block " << i;
}

// A last block alone is fewer than the idle thread waits for before it
// writes: the error waits for it all the same, and finds it in the file.
TEST(WriterThread, AReadErrorComesAfterTheBlocksHandedOver) {
    for (const LastBlock last : {LastBlock::withTheOthers, LastBlock::alone}) {
        const fs::path dir = makeScratchDirectory();
        fs::create_symlink("/proc/self/mem",
                           dir / "MEM.DAT");  // reading it at offset 0 fails with EIO
        EXPECT_EXIT(
            {
                handOverBlocks(dir, last);
                LineReader input;
                if (openInputFile("MEM.DAT", input.file) != openedFine) std::_Exit(97);
                Line line;
                readLine(input, line);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(5), "cannot read MEM\\.DAT")
            << (last == LastBlock::alone ? "the last block alone" : "the blocks at once");
        expectAllBlocks(dir);
        fs::remove_all(dir);
    }
}

// The signal handler that reports it cannot wake the thread: a last block
// alone, which the idle thread would otherwise wait to pair, is written all
// the same.
TEST(WriterThread, AMappedInputCutShortIsReportedAfterTheBlocksHandedOver) {
    if (!fastPaths) GTEST_SKIP() << "the plain build maps no input and has no writer thread";
    for (const LastBlock last : {LastBlock::withTheOthers, LastBlock::alone}) {
        const fs::path dir = makeScratchDirectory();
        {
            std::ofstream big(dir / "BIG.DAT", std::ios::binary);
            for (int i = 0; i < 100000; ++i)
                big << "1995/04/01 10:00 a line of about forty bytes\r\n";
        }
        EXPECT_EXIT(
            {
                handOverBlocks(dir, last);
                LineReader input;
                if (openInputFile("BIG.DAT", input.file) != openedFine) std::_Exit(97);
                Line line;
                if (!readLine(input, line)) std::_Exit(96);
                if (truncate("BIG.DAT", 0) != 0) std::_Exit(95);
                while (readLine(input, line)) {
                }
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(5), "cannot read BIG\\.DAT")
            << (last == LastBlock::alone ? "the last block alone" : "the blocks at once");
        expectAllBlocks(dir);
        fs::remove_all(dir);
    }
}

#endif

}  // namespace
}  // namespace tovak
