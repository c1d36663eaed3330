// Fixed-width decimal fields: the dates and times of both file formats.
#pragma once

#include <string>

namespace tovak::ics {

// The value's last width digits, with leading zeros.
inline void appendDigits(std::string& out, int value, int width) {
    std::string digits(static_cast<std::size_t>(width), '0');
    for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10)
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    out += digits;
}

}  // namespace tovak::ics
