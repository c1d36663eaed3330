// Helpers for the bounded Shift-JIS byte strings the converter works on.
// Text is bytes: nothing here converts between encodings.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/compiler.h"
#include "platform/fastpaths.h"
#include "text/paddedtext.h"

namespace tovak {

// The capacity of a line of text read from an input file.
inline constexpr std::size_t lineCapacity = 255;

// Two moves of size bytes, the first at the start and the second at the end
// of count bytes (size <= count <= 2 * size): any such length is copied
// without reading or writing past either end.
template <std::size_t size>
TOVAK_ALWAYS_INLINE inline void copyTwoMoves(char* to, const char* from, std::size_t count) {
    assert(size <= count && count <= 2 * size);
    char head[size];
    char tail[size];
    std::memcpy(head, from, size);
    std::memcpy(tail, from + count - size, size);
    std::memcpy(to, head, size);
    std::memcpy(to + count - size, tail, size);
}

// Copies count bytes with the library's copy (an empty text may have no
// bytes at all).
inline void copyBytesPlain(char* to, const char* from, std::size_t count) {
    if (count != 0) std::memcpy(to, from, count);
}

// Copies count bytes, inline wherever it is used. The pieces of a line are
// short, and a copy of a fixed size compiles to a single move. Only a piece
// longer than 64 bytes is left to the library's copy.
TOVAK_ALWAYS_INLINE inline void copyBytes(char* to, const char* from, std::size_t count) {
    if constexpr (!fastPaths) return copyBytesPlain(to, from, count);
    if (count > 64) {
        std::memcpy(to, from, count);
    } else if (count > 32) {
        copyTwoMoves<32>(to, from, count);
    } else if (count >= 16) {
        copyTwoMoves<16>(to, from, count);
    } else if (count >= 8) {
        copyTwoMoves<8>(to, from, count);
    } else if (count >= 4) {
        copyTwoMoves<4>(to, from, count);
    } else {
        for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
    }
}

// A byte string with room for one line, kept on the stack. Appending past
// the room keeps the first bytes, so it never writes beyond its end. The
// bytes past length are left as they are, since clearing the room for every
// line would cost more than the line: only a fixed-size move at the end of a
// text reads them, and what it copies of them is written over or never
// output.
struct BoundedString {
    static constexpr std::size_t capacity = 256;
    char bytes[capacity + readAllowance];  // the allowance is read, never written
    std::size_t length = 0;                // at most capacity

    std::string_view text() const { return {bytes, length}; }
    PaddedText padded() const {
        assert(length <= capacity);
        return {bytes, length};
    }
    void clear() { length = 0; }
    TOVAK_ALWAYS_INLINE BoundedString& append(std::string_view more) {
        assert(length <= capacity);
        const std::size_t n = more.size() < capacity - length ? more.size() : capacity - length;
        copyBytes(bytes + length, more.data(), n);
        length += n;
        return *this;
    }
    BoundedString& push(char c) {
        if (length < capacity) bytes[length++] = c;
        return *this;
    }
};

// Bytes i to i + n - 1 (1-based) of text, clipped to its end; empty when i is
// past the end.
constexpr std::string_view bytesAt(std::string_view text, std::size_t i, std::size_t n) {
    if (i < 1 || i > text.size()) return {};
    return text.substr(i - 1, n);
}

// Bytes from position i (1-based) to the end of text.
constexpr std::string_view restOf(std::string_view text, std::size_t i) {
    if (i < 1 || i > text.size()) return {};
    return text.substr(i - 1);
}

// The first capacity bytes of text, one fewer when the last byte kept would be
// the lead byte of a double-byte character, so that no cut leaves half a
// character behind.
std::string_view cutToCapacity(std::string_view text, std::size_t capacity);

// Appends text with each form feed (0x0C) made a blank: a stray form feed in
// an appointment or a note would eject the page in the middle of a day.
void appendWithoutFormFeeds(BoundedString& out, std::string_view text);

// The text with each form feed made a blank: the text itself when it has
// none, otherwise its copy in storage.
PaddedText withoutFormFeeds(PaddedText text, BoundedString& storage);

// Appends the decimal text of value, read as an unsigned 16-bit number (a
// month of -1 is written 65535).
void appendDecimal(BoundedString& out, std::int16_t value);

// Appends the decimal text of value with a leading "0" when it is one digit.
void appendTwoDigits(BoundedString& out, std::int16_t value);

// A date whose fields have the text YYYYMMDD: a four-digit year, and month
// and day below 100 (real or not).
constexpr bool hasEightDigitText(std::int16_t year, std::int16_t month, std::int16_t day) {
    return year >= 1000 && year <= 9999 && month >= 0 && month <= 99 && day >= 0 && day <= 99;
}

// "00" to "99": the two digits of a value below 100.
std::string_view twoDigitText(int value);

// The longest text of a date with an eight-digit text: YYYY-MM-DD.
inline constexpr std::size_t longestEightDigitDate = 10;

// Appends year, month and day as decimal year and two-digit month and day,
// with separator between them unless it is 0.
void appendDatePlain(BoundedString& out, std::int16_t year, std::int16_t month, std::int16_t day,
                     char separator);
void appendDate(BoundedString& out, std::int16_t year, std::int16_t month, std::int16_t day,
                char separator);

// The integer syntax of options and date fields: blanks in front, one optional
// sign, then decimal digits or '$' and hexadecimal digits (at most 32 bits),
// and nothing after. A decimal magnitude above 2147483647 fails for both
// signs. No value on any error.
std::optional<std::int32_t> parseInteger(std::string_view text);

}  // namespace tovak
