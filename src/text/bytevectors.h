// Byte masks over blocks of text: bit i of a mask tells whether byte i of the
// block is of the kind asked for. Where the processor has 16-byte vectors a
// block is judged four vectors at once; a plain loop does the same anywhere
// else. The line reader uses this and no vector code of its own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tovak {

inline constexpr std::size_t wideBlock = 64;  // bytes judged by lowBytesIn64

// Bytes at or below highest among the 64 bytes at block.
std::uint64_t lowBytesIn64(const char* block, unsigned char highest);

// The same answer one byte at a time: the plain twin the vector code is
// checked against, and what a processor without vectors runs.
std::uint64_t lowBytesIn64Plain(const char* block, unsigned char highest);

}  // namespace tovak
