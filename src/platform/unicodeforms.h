// What both systems' text conversions share: the length of a well-formed
// UTF-8 character, the bytes of one, and the Unicode characters that code page 932 knows under
// another code point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovak {

// The number of bytes of the well-formed UTF-8 character at the start of
// bytes (not empty), and its code point; 0 bytes when none begins there (a
// stray continuation byte, an overlong form, a surrogate, a cut character).
struct Utf8Character {
    std::size_t bytes = 0;
    char32_t codePoint = 0;
};

inline Utf8Character firstUtf8Character(std::string_view bytes) {
    const auto byteAt = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byteAt(0);
    if (lead < 0x80) return {1, lead};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;  // below it the form is overlong
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return {};
    }
    if (bytes.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(i);
        if ((next & 0xC0u) != 0x80u) return {};
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallest || codePoint > 0x10FFFF || surrogate) return {};
    return {length, codePoint};
}

// The UTF-8 bytes of a code point (below 0x110000, no surrogate), appended.
inline void appendUtf8(char32_t codePoint, std::string& out) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
        return;
    }
    if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
    } else {
        if (codePoint < 0x10000) {
            out += static_cast<char>(0xE0 | (codePoint >> 12));
        } else {
            out += static_cast<char>(0xF0 | (codePoint >> 18));
            out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        }
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
}

// The bytes of malformed UTF-8 at the start of bytes (not empty) that stand
// for one missing character: a lead byte with the continuation bytes that
// follow it, up to the length it announces, or a single stray byte.
inline std::size_t malformedUtf8Length(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const std::size_t announced = lead > 0xF4    ? 1
                                  : lead >= 0xF0 ? 4
                                  : lead >= 0xE0 ? 3
                                  : lead >= 0xC2 ? 2
                                                 : 1;
    std::size_t length = 1;
    while (length < announced && length < bytes.size() &&
           (static_cast<unsigned char>(bytes[length]) & 0xC0u) == 0x80u)
        ++length;
    return length;
}

// Characters that JIS-based converters (macOS, EUC-JP files, many editors)
// write under other code points than code page 932 maps: the code point code
// page 932 has for the same character, or the code point itself.
inline char32_t cp932Form(char32_t codePoint) {
    switch (codePoint) {
        case 0x301C:
            return 0xFF5E;  // 〜 WAVE DASH as ～ FULLWIDTH TILDE
        case 0x2016:
            return 0x2225;  // ‖ DOUBLE VERTICAL LINE as ∥ PARALLEL TO
        case 0x2212:
            return 0xFF0D;  // − MINUS SIGN as － FULLWIDTH HYPHEN-MINUS
        case 0x00A2:
            return 0xFFE0;  // ¢ as ￠
        case 0x00A3:
            return 0xFFE1;  // £ as ￡
        case 0x00AC:
            return 0xFFE2;  // ¬ as ￢
        default:
            return codePoint;
    }
}

}  // namespace tovak
