// Shift-JIS (code page 932, as the organiser writes it) to UTF-8, one
// character at a time, with the columns each character takes.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace tovak::print {

struct IconvClose {
    void operator()(iconv_t handle) const { iconv_close(handle); }
};

// The conversion descriptor of one run, closed with it.
struct Cp932Decoder {
    std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvClose> handle;
};

// False when the C library cannot convert from CP932.
bool openCp932Decoder(Cp932Decoder& decoder);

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
