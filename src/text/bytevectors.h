// Byte masks over blocks of text: bit i of a mask tells whether byte i of the
// block is of the kind asked for. Where the processor has 16-byte vectors a
// block is judged at once; a plain loop does the same anywhere else. The
// line reader and the Shift-JIS rules use these and no vector code of their
// own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tovak {

inline constexpr std::size_t wideBlock = 64;    // bytes judged by lowBytesIn64
inline constexpr std::size_t narrowBlock = 16;  // bytes judged by leadBytesIn16

// Bytes at or below highest among the 64 bytes at block.
std::uint64_t lowBytesIn64(const char* block, unsigned char highest);

// Bytes beyond ASCII (0x80 and above) among the 64 bytes at block.
std::uint64_t highBytesIn64(const char* block);

// Bytes equal to byte among the 64 bytes at block.
std::uint64_t equalBytesIn64(const char* block, char byte);

// Bytes of the Shift-JIS lead set (0x81-0x9F, 0xE0-0xFC) among the 16 at block.
std::uint32_t leadBytesIn16(const char* block);

// The same answers one byte at a time: the plain twins the vector code is
// checked against, and what a processor without vectors runs.
std::uint64_t lowBytesIn64Plain(const char* block, unsigned char highest);
std::uint64_t highBytesIn64Plain(const char* block);
std::uint64_t equalBytesIn64Plain(const char* block, char byte);
std::uint32_t leadBytesIn16Plain(const char* block);

}  // namespace tovak
