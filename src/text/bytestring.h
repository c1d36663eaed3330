// Helpers for the bounded Shift-JIS byte strings the converter works on.
// Text is bytes: nothing here converts between encodings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovak {

// The capacity of a line of text read from an input file.
inline constexpr std::size_t lineCapacity = 255;

// Bytes i to i + n - 1 (1-based) of text, clipped to its end; empty when i is
// past the end.
constexpr std::string_view copyOf(std::string_view text, std::size_t i, std::size_t n) {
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

// Appends the decimal text of value, read as an unsigned 16-bit number (a
// month of -1 is written 65535).
void appendDecimal(std::string& out, std::int16_t value);

// Appends the decimal text of value with a leading "0" when it is one digit.
void appendTwoDigits(std::string& out, std::int16_t value);

// The integer syntax of options and date fields: blanks in front, one optional
// sign, then decimal digits or '$' and hexadecimal digits (at most 32 bits),
// and nothing after. A decimal magnitude above 2147483647 fails for both
// signs. No value on any error.
std::optional<std::int32_t> parseInteger(std::string_view text);

}  // namespace tovak
