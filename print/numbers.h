// Decimal numbers as options write them: "12", "7.5", nothing else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovak::print {

// The whole text as a finite decimal number (digits with at most one point,
// no sign, no exponent); nothing otherwise.
std::optional<double> parseDecimal(std::string_view text);

// The number in the fewest digits that read back as it ("95", "215.9").
std::string shortestDecimal(double value);

// The number to `decimals` places ("7.6" for one, "34.02" for two).
std::string fixedDecimal(double value, int decimals);

}  // namespace tovak::print
