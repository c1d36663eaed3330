// Decimal numbers as options write them: "12", "7.5", nothing else.
#pragma once

#include <optional>
#include <string_view>

namespace tovak::print {

// The whole text as a finite decimal number (digits with at most one point,
// no sign, no exponent); nothing otherwise.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace tovak::print
