// Telling a file written in UTF-8 from one in Shift-JIS by its first bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace tovak {

// The byte-order mark that may begin a UTF-8 file.
inline constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

// How much of a file's start is looked at.
inline constexpr std::size_t utf8SampleSize = std::size_t{64} * 1024;

// Whether the bytes look like UTF-8 text: they begin with the UTF-8
// byte-order mark, or they hold characters beyond ASCII and every byte
// belongs to a well-formed UTF-8 character (the last character may be cut
// off at the end of the bytes). Shift-JIS text beyond ASCII is almost never
// well-formed UTF-8: its lead bytes 0x81-0x9F cannot begin a UTF-8
// character, and its kana and kanji seldom line up as UTF-8 sequences do.
bool looksLikeUtf8(std::string_view start);

}  // namespace tovak
