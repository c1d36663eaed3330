// Shift-JIS byte classes and the character type at a byte position.
#pragma once

#include <string_view>

namespace tovak {

enum class CharType { invalid = -1, singleByte = 0, leadByte = 1, trailByte = 2 };

// First byte of a double-byte character: 0x81-0x9F and 0xE0-0xFC.
constexpr bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Bytes that can stand second in a double-byte character: 0x40-0x7E and 0x80-0xFC.
constexpr bool isTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// What the byte at 1-based position pos of text is. The two byte sets overlap,
// so a byte in both is judged by the run of lead-set bytes just before it.
CharType charTypeAt(std::string_view text, std::size_t pos);

// charTypeAt(text, pos) == CharType::leadByte: the byte at pos starts a
// double-byte character, which a cut after it would split.
bool startsDoubleByteAt(std::string_view text, std::size_t pos);

// The same, counting the lead run byte by byte.
bool startsDoubleByteAtPlain(std::string_view text, std::size_t pos);

}  // namespace tovak
