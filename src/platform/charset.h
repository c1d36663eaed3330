// Text between UTF-8 and code page 932 (Shift-JIS with the NEC and IBM
// characters, as Windows and the organiser's own files have it), through the
// system's own converters: iconv on POSIX, the code page functions on
// Windows. Both sides give the same bytes for the same text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovak {

// What a conversion gives: the converted text, and how many characters of
// the input had no place in the other character set and were replaced.
struct ConvertedText {
    std::string text;
    std::size_t replaced = 0;
};

// Code page 932's geta mark 〓 (U+3013), the mark Japanese typesetting uses
// for a character the type case lacks.
inline constexpr std::string_view missingCharacterCp932 = "\x81\xAC";  // 〓
// The Unicode replacement character U+FFFD, for bytes that are not code
// page 932.
inline constexpr std::string_view replacementCharacterUtf8 = "\xEF\xBF\xBD";

// False where the system has no converter for code page 932 (a C library
// built without its character sets); the conversions then give nothing.
bool charsetConversionAvailable();

// Every UTF-8 character becomes its code page 932 character. The characters
// that Unicode has twice, once as JIS maps them and once as code page 932
// does (〜 U+301C and ～ U+FF5E, ‖ U+2016 and ∥ U+2225, − U+2212 and
// － U+FF0D, ¢ £ ¬ and their full-width forms), become the one code page 932
// has. A character code page 932 lacks, and every byte that does not belong
// to a well-formed UTF-8 character, becomes 〓 and is counted in replaced.
ConvertedText utf8ToCp932(std::string_view utf8);

// Every code page 932 character becomes its UTF-8 text; a byte that begins no
// character of the code page becomes U+FFFD and is counted in replaced.
ConvertedText cp932ToUtf8(std::string_view cp932);

}  // namespace tovak
