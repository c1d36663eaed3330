#include "numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

namespace tovak::print {

std::optional<double> parseDecimal(std::string_view text) {
    // from_chars alone would take a sign, "inf" and "nan".
    const auto digits = std::ranges::count_if(text, [](char c) { return c >= '0' && c <= '9'; });
    const auto points = std::ranges::count(text, '.');
    if (digits == 0 || digits > 12 || digits + points != std::ssize(text) || points > 1)
        return std::nullopt;
    double value = 0;
    const std::from_chars_result end =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (end.ec != std::errc{} || end.ptr != text.data() + text.size()) return std::nullopt;
    return value;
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
