#include "numbers.h"

#include <array>
#include <charconv>

namespace tovak::print {

std::optional<double> parseDecimal(std::string_view text) {
    double whole = 0;
    double fraction = 0;
    double scale = 1;
    bool point = false;
    int digits = 0;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            if (point) {
                scale /= 10;
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || digits > 12) return std::nullopt;
    return whole + fraction;
}

// Room for any double in either form: the digits of the largest in fixed
// form with its decimals, a sign and a point.
constexpr std::size_t decimalRoom = 340;

std::string shortestDecimal(double value) {
    std::array<char, decimalRoom> text{};
    const std::to_chars_result end = std::to_chars(text.data(), text.data() + text.size(), value);
    return {text.data(), end.ptr};
}

std::string fixedDecimal(double value, int decimals) {
    std::array<char, decimalRoom> text{};
    const std::to_chars_result end = std::to_chars(text.data(), text.data() + text.size(), value,
                                                   std::chars_format::fixed, decimals);
    return {text.data(), end.ptr};
}

}  // namespace tovak::print
