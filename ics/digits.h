// Fixed-width decimal fields: the dates and times of both file formats.
#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace tovak::ics {

// The value's last width digits, with leading zeros.
inline void appendDigits(std::string& out, int value, int width) {
    std::string digits(static_cast<std::size_t>(width), '0');
    for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10)
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    out += digits;
}

// The value of decimal digits: false when there are none, one is no digit
// (from_chars alone would take a sign) or the value is past an int.
inline bool readDigits(std::string_view digits, int& value) {
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return false;
    int read = 0;
    const std::from_chars_result end =
        std::from_chars(digits.data(), digits.data() + digits.size(), read);
    if (end.ec != std::errc{} || end.ptr != digits.data() + digits.size()) return false;
    value = read;
    return true;
}

// The value of the count digits from byte offset at (counted from 0).
inline bool digitsAt(std::string_view text, std::size_t at, std::size_t count, int& value) {
    return text.size() >= at + count && readDigits(text.substr(at, count), value);
}

}  // namespace tovak::ics
