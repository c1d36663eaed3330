// The refill file's bytes on their way out. Lines are put straight into a
// buffer through one small interface, reserve, put, commit, and the buffer
// goes to the file when it is full. Tests and fuzzers send it to memory.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/compiler.h"
#include "platform/files.h"
#include "text/bytestring.h"

namespace tovak {

// A writer that reserved room for count bytes may write up to this many
// bytes past them, so that its fixed-size moves need not stop short at the
// end of a line; what runs over is written over by the next line or never
// committed.
inline constexpr std::size_t overwriteAllowance = 32;

// Where the bytes go when there is no file: a string in memory, for the
// tests and fuzzers, which stops the run (OutputLimitReached) when a write
// would take it past its limit (0 for none). The in-process benchmark only
// counts them.
struct MemorySink {
    std::string bytes;
    std::size_t limit = 0;
    bool keep = true;
    std::size_t count = 0;  // all bytes handed over, kept or not
};
struct OutputLimitReached {
    std::string bytes;  // what the sink got before it
};

struct OutputBuffer {
    OutputFile file;  // no handle when the bytes go to memory
    std::unique_ptr<MemorySink> memory;
    std::unique_ptr<char[]> bytes;
    std::size_t used = 0;
    std::size_t capacity = 0;   // allowance included
    std::size_t blockSize = 0;  // what is handed on at a time, allowance not included
};

// A file is written a quarter of a megabyte at a time where the converting
// thread writes it itself, so that the block and the pages the system copies
// it into stay in the processor's own cache (a megabyte at a time took 2 to
// 4 % longer on one processor), and half a megabyte at a time where the
// writer thread does, so that its blocks (blocksPerOutput of them) take 3 MiB
// and more of them stand ready while the thread is slow to wake. Tests ask
// for smaller blocks.
inline constexpr std::size_t fileBlockSize = std::size_t{256} * 1024;
inline constexpr std::size_t threadBlockSize = std::size_t{512} * 1024;

// What a file output's buffer holds beyond its block: the bytes that run
// past the block's end go to the start of the next.
inline constexpr std::size_t fileSlack(std::size_t blockSize) { return blockSize / 16; }

// The block size of a new file output: threadBlockSize where the writer
// thread will write its blocks (handOverBlock), else fileBlockSize.
std::size_t handOverBlockSize();

OutputBuffer fileOutput(OutputFile file, std::size_t blockSize = handOverBlockSize());
OutputBuffer memoryOutput(std::size_t limit = 0);

// Hands the buffered bytes on and leaves room for count bytes and the
// allowance.
void makeRoom(OutputBuffer& out, std::size_t count);

// Room in the buffer for the bytes of one or more lines: next is where the
// next byte goes, end the end of the room asked for. The overwriteAllowance
// bytes after end may be written too, by a fixed-size move.
struct OutputReservation {
    char* next;
    char* end;
};

// Room for count bytes.
inline OutputReservation reserveOutput(OutputBuffer& out, std::size_t count) {
    if (out.capacity - out.used < count + overwriteAllowance) makeRoom(out, count);
    assert(out.used + count + overwriteAllowance <= out.capacity);
    char* const at = out.bytes.get() + out.used;
    return {at, at + count};
}

// Whether count bytes fit in the room that is left, and whether a move of
// count bytes fits in it with the allowance after it.
inline bool fitsInRoom(const OutputReservation& room, std::size_t count) {
    return room.next <= room.end && count <= static_cast<std::size_t>(room.end - room.next);
}
inline bool fitsWithAllowance(const OutputReservation& room, std::size_t count) {
    return room.next <= room.end &&
           count <= static_cast<std::size_t>(room.end - room.next) + overwriteAllowance;
}

// The bytes written into the reservation, up to its next byte, are output.
inline void commitOutput(OutputBuffer& out, const OutputReservation& room) {
    assert(room.next >= out.bytes.get() + out.used && room.next <= room.end);
    assert(room.end + overwriteAllowance <= out.bytes.get() + out.capacity);
    out.used = static_cast<std::size_t>(room.next - out.bytes.get());
}

// Every line ends in CR LF.
inline void putLineEnd(OutputReservation& room) {
    assert(fitsInRoom(room, 2));
    room.next[0] = '\r';
    room.next[1] = '\n';
    room.next += 2;
}

TOVAK_ALWAYS_INLINE inline void putBytes(OutputReservation& room, std::string_view text) {
    assert(fitsInRoom(room, text.size()));
    copyBytes(room.next, text.data(), text.size());
    room.next += text.size();
}

inline void writeLine(OutputBuffer& out, std::string_view text) {
    OutputReservation room = reserveOutput(out, text.size() + 2);
    putBytes(room, text);
    putLineEnd(room);
    commitOutput(out, room);
}

// Hands the buffered bytes to the memory sink or the file: to the file's
// writer thread, which writes them while the next block fills
// (handOverBlock), or in the plain build to the file at once.
void flushOutput(OutputBuffer& out);

// Writes what is buffered, after every block handed over, and closes the file.
void closeOutput(OutputBuffer& out);

// Everything a memory output got so far.
inline std::string memoryContents(const OutputBuffer& out) {
    assert(out.memory != nullptr);
    std::string all = out.memory->bytes;
    all.append(out.bytes.get(), out.used);
    return all;
}

}  // namespace tovak
