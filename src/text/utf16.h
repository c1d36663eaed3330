// Text files written in UTF-16 with a byte-order mark, as Notepad's
// "UTF-16 LE" and "UTF-16 BE" and Windows PowerShell 5.1's redirection write
// them: told by their mark, and taken into UTF-8 (and back for a file that
// is written again), so that they are read as a UTF-8 file is.
#pragma once

#include <string>
#include <string_view>

namespace tovak {

enum class Utf16Order {
    none,  // no UTF-16 byte-order mark
    littleEndian,
    bigEndian,
};

inline constexpr std::string_view utf16LittleEndianMark = "\xFF\xFE";
inline constexpr std::string_view utf16BigEndianMark = "\xFE\xFF";

// The order a file's byte-order mark gives; none without one. (A UTF-16 LE
// mark followed by two zero bytes would be UTF-32's, which no tool here
// writes: it is taken for UTF-16 all the same.)
Utf16Order utf16OrderOf(std::string_view start);

// The mark of order.
std::string_view utf16Mark(Utf16Order order);

// UTF-16 text taken into UTF-8 a piece at a time: a code unit or a
// surrogate pair cut off at the end of one piece waits for the next. A lone
// surrogate, and a byte left over at the end, become a byte that is no
// UTF-8 (0xFF), which the conversion to code page 932 turns into 〓 and
// counts, as it does a malformed byte of a UTF-8 file.
struct Utf16Decoder {
    Utf16Order order = Utf16Order::littleEndian;
    std::string cut;  // the bytes of a unit or a pair not yet whole
};

// The UTF-8 of the next piece (the mark already skipped); last: the piece
// ends the text, and what is cut off at its end is malformed.
std::string utf16ToUtf8(Utf16Decoder& decoder, std::string_view bytes, bool last);

// The UTF-16 bytes of UTF-8 text, without a mark; a byte that is no UTF-8
// becomes U+FFFD.
std::string utf8ToUtf16(std::string_view utf8, Utf16Order order);

// A whole file's bytes as UTF-8 with the UTF-8 mark (so that it is read as
// UTF-8 whatever it holds) when it begins with a UTF-16 mark; the bytes as
// they are otherwise.
std::string utf8OfWholeFile(std::string_view bytes);

}  // namespace tovak
