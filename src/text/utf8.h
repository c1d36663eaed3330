// Telling a file written in UTF-8 from one in Shift-JIS by its first bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace tovak {

// The byte-order mark that may begin a UTF-8 file.
inline constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

// How many bytes are looked at, from the first byte beyond ASCII on.
inline constexpr std::size_t utf8SampleSize = std::size_t{64} * 1024;

// The index of the first byte of 0x80 or above, or size when there is none.
std::size_t firstByteBeyondAscii(std::string_view bytes);

// Whether the bytes look like UTF-8 text: they begin with the UTF-8
// byte-order mark, or they hold characters beyond ASCII and every byte
// belongs to a well-formed UTF-8 character (the last character may be cut
// off at the end of the bytes). Shift-JIS text beyond ASCII is almost never
// well-formed UTF-8: its lead bytes 0x81-0x9F cannot begin a UTF-8
// character, and its kana and kanji seldom line up as UTF-8 sequences do.
bool looksLikeUtf8(std::string_view start);

// Whether a text whose bytes these are is read as UTF-8: ASCII reads the
// same either way, so the choice is made at the first byte beyond ASCII, by
// whether the bytes from there look like UTF-8 (up to utf8SampleSize of
// them). False for ASCII alone.
bool readsAsUtf8(std::string_view bytes);

}  // namespace tovak
