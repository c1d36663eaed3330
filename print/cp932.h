// Shift-JIS (code page 932, as the organiser writes it) to UTF-8, one
// character at a time, with the columns each character takes, through the
// platform's conversion.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovak::print {

struct DecodedChar {
    std::size_t bytes = 1;  // taken from the input: 1 or 2
    int columns = 1;        // a half-width character 1, a double-byte character 2
    bool valid = true;      // false: not Shift-JIS, shown as the replacement mark
};

// False when the system cannot convert from CP932.
bool canDecodeCp932();

// Decodes the character at the start of bytes (not empty) and appends its
// UTF-8 text to out. Control bytes (a stray form feed, a tab) print as one
// blank, as the converter counts them; bytes that are no character print as
// the replacement mark U+FFFD.
DecodedChar decodeCp932Char(std::string_view bytes, std::string& out);

}  // namespace tovak::print
