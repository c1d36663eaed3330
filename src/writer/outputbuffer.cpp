#include "writer/outputbuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/fastpaths.h"

namespace tovak {

namespace {

constexpr std::size_t memoryBlockSize = std::size_t{16} * 1024;

// A buffer of this size, or larger for a reservation that needs it.
void allocate(OutputBuffer& out, std::size_t size) {
    out.bytes.reset(new char[size]);
    out.capacity = size;
}

// The first count bytes go to the file's writer thread, which writes them
// while the next block is filled: the block it hands back. The plain twin
// writes them from here.
void handOverBlock(OutputBuffer& out, std::size_t count) {
    if constexpr (!fastPaths) return writeBytes(out.file, out.bytes.get(), count);
    out.bytes = writeBytesBehind(out.file, std::move(out.bytes), count, out.capacity);
}

// A file output is written whole blocks at a time, so that every write
// starts and ends on a block boundary of the file and the system fills whole
// pages of its cache; the bytes past the last whole block move to the start
// of the next. A buffer that holds less than a block (before a reservation
// larger than the slack) is not written but made larger.
void handOverWholeBlocks(OutputBuffer& out) {
    const std::size_t count = out.used - out.used % out.blockSize;
    if (count == 0) return;
    const std::size_t rest = out.used - count;
    // The thread only reads the bytes it writes, and none past them.
    const char* const after = out.bytes.get() + count;
    handOverBlock(out, count);
    std::memmove(out.bytes.get(), after, rest);
    out.used = rest;
}

}  // namespace

// The plain twin writes every block from the converting thread.
std::size_t handOverBlockSize() {
    if constexpr (!fastPaths) return fileBlockSize;
    return writerThreadPays() ? threadBlockSize : fileBlockSize;
}

OutputBuffer fileOutput(OutputFile file, std::size_t blockSize) {
    OutputBuffer out;
    out.file = std::move(file);
    out.blockSize = blockSize;
    return out;
}

OutputBuffer memoryOutput(std::size_t limit) {
    OutputBuffer out;
    out.blockSize = memoryBlockSize;
    out.memory = std::make_unique<MemorySink>();
    out.memory->limit = limit;
    return out;
}

// A memory output with a limit is given no more room than the limit leaves,
// so that the write that would pass it is the one that stops. A file
// output's buffer holds a block and a sixteenth more (fileSlack), so that
// the reservation that does not fit finds the block full.
void makeRoom(OutputBuffer& out, std::size_t count) {
    if (!out.memory) {
        handOverWholeBlocks(out);
        const std::size_t size =
            std::max(out.blockSize + fileSlack(out.blockSize), out.used + count) +
            overwriteAllowance;
        if (out.capacity < size) {
            std::unique_ptr<char[]> larger(new char[size]);
            if (out.used != 0) std::memcpy(larger.get(), out.bytes.get(), out.used);
            out.bytes = std::move(larger);
            out.capacity = size;
        }
        return;
    }
    flushOutput(out);
    std::size_t size = std::max(out.blockSize, count) + overwriteAllowance;
    if (out.memory && out.memory->limit != 0) {
        const std::size_t left = out.memory->limit - out.memory->bytes.size();
        if (count > left) throw OutputLimitReached{std::move(out.memory->bytes)};
        size = std::min(size, left + overwriteAllowance);
    }
    if (out.capacity < size || (out.memory && out.memory->limit != 0)) allocate(out, size);
}

void flushOutput(OutputBuffer& out) {
    if (out.used == 0) return;
    if (out.memory) {
        out.memory->count += out.used;
        if (out.memory->keep) out.memory->bytes.append(out.bytes.get(), out.used);
    } else {
        handOverBlock(out, out.used);
    }
    out.used = 0;
}

// The last block is written from here: a run of one block starts no thread.
void closeOutput(OutputBuffer& out) {
    if (out.memory) {
        flushOutput(out);
        return;
    }
    writeBytes(out.file, out.bytes.get(), out.used);
    out.used = 0;
    closeOutputFile(out.file);
}

}  // namespace tovak
