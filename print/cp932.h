// Shift-JIS (code page 932, as the organiser writes it) to UTF-8, one
// character at a time, with the columns each character takes.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tovak::print {

// The conversion descriptor of one run.
struct Cp932Decoder {
    iconv_t handle{};
    bool open = false;
};

// False when the C library cannot convert from CP932.
bool openCp932Decoder(Cp932Decoder& decoder);
void closeCp932Decoder(Cp932Decoder& decoder);

struct DecodedChar {
    std::size_t bytes = 1;  // taken from the input: 1 or 2
    int columns = 1;        // a half-width character 1, a double-byte character 2
    bool valid = true;      // false: not Shift-JIS, shown as the replacement mark
};

// The UTF-8 text of the replacement mark (U+FFFD).
constexpr std::string_view replacementMark = "\xEF\xBF\xBD";

// Decodes the character at the start of bytes (not empty) and appends its
// UTF-8 text to out. Control bytes (a stray form feed, a tab) print as one
// blank, as the converter counts them.
DecodedChar decodeCp932Char(Cp932Decoder& decoder, std::string_view bytes, std::string& out);

}  // namespace tovak::print
