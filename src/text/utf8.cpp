#include "text/utf8.h"

namespace tovak {

namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at the start of bytes: 0 when
// it is not one, or when the bytes end inside it (cut is then set).
std::size_t characterLength(std::string_view bytes, bool& cut) {
    const auto at = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    // The range of the second byte, narrowed where overlong forms, surrogates
    // and values past U+10FFFF would lie.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) {
            cut = true;
            return 0;
        }
        const unsigned char b = at(i);
        if (i == 1 ? (b < low || b > high) : !isContinuation(b)) return 0;
    }
    return length;
}

}  // namespace

std::size_t firstByteBeyondAscii(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return i;
    return bytes.size();
}

bool readsAsUtf8(std::string_view bytes) {
    const std::size_t beyond = firstByteBeyondAscii(bytes);
    return beyond < bytes.size() && looksLikeUtf8(bytes.substr(beyond, utf8SampleSize));
}

bool looksLikeUtf8(std::string_view start) {
    if (start.substr(0, utf8ByteOrderMark.size()) == utf8ByteOrderMark) return true;
    bool beyondAscii = false;
    std::size_t i = 0;
    while (i < start.size()) {
        if (static_cast<unsigned char>(start[i]) < 0x80) {
            ++i;
            continue;
        }
        bool cut = false;
        const std::size_t length = characterLength(start.substr(i), cut);
        if (cut) break;
        if (length == 0) return false;
        beyondAscii = true;
        i += length;
    }
    return beyondAscii;
}

}  // namespace tovak
