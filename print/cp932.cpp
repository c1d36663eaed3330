#include "cp932.h"

#include "platform/charset.h"
#include "text/sjis.h"

namespace tovak::print {

namespace {

bool isHalfWidthKana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }
bool isControl(unsigned char b) { return b < 0x20 || b == 0x7F; }

// The platform's conversion of one whole character; false when the bytes
// have no character in the code page.
bool convert(std::string_view bytes, std::string& out) {
    const ConvertedText converted = cp932ToUtf8(bytes);
    if (converted.replaced != 0 || converted.text.empty()) return false;
    out += converted.text;
    return true;
}

}  // namespace

bool canDecodeCp932() { return charsetConversionAvailable(); }

DecodedChar decodeCp932Char(std::string_view bytes, std::string& out) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (isControl(first)) {
        out += ' ';
        return {};
    }
    if (first < 0x80) {
        out += static_cast<char>(first);
        return {};
    }
    if (isHalfWidthKana(first) && convert(bytes.substr(0, 1), out)) return {};
    if (isLeadByte(first) && bytes.size() >= 2 &&
        isTrailByte(static_cast<unsigned char>(bytes[1]))) {
        if (convert(bytes.substr(0, 2), out)) return {2, 2, true};
        out += replacementCharacterUtf8;
        return {2, 2, false};
    }
    out += replacementCharacterUtf8;
    return {1, 1, false};
}

}  // namespace tovak::print
