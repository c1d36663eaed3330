#include "numbers.h"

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

}  // namespace tovak::print
