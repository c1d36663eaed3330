// Text conversions on Windows: code page 932 through the system's code page
// functions, one character at a time where the input is not plain ASCII, so
// that a missing or malformed character is replaced by itself alone.
#include "platform/charset.h"

#include <windows.h>

#include <array>

#include "platform/unicodeforms.h"

namespace tovak {

namespace {

constexpr UINT codePage932 = 932;

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The UTF-16 units of a code point.
int toUtf16(char32_t codePoint, std::array<wchar_t, 2>& units) {
    if (codePoint < 0x10000) {
        units[0] = static_cast<wchar_t>(codePoint);
        return 1;
    }
    const char32_t offset = codePoint - 0x10000;
    units[0] = static_cast<wchar_t>(0xD800 + (offset >> 10));
    units[1] = static_cast<wchar_t>(0xDC00 + (offset & 0x3FF));
    return 2;
}

// A code point's code page 932 bytes; false when the code page lacks it
// (no best fit: a character is never changed into a look-alike).
bool appendCp932(char32_t codePoint, std::string& out) {
    std::array<wchar_t, 2> units{};
    const int unitCount = toUtf16(codePoint, units);
    std::array<char, 4> bytes{};
    BOOL usedDefault = FALSE;
    const int made =
        WideCharToMultiByte(codePage932, WC_NO_BEST_FIT_CHARS, units.data(), unitCount,
                            bytes.data(), static_cast<int>(bytes.size()), nullptr, &usedDefault);
    if (made <= 0 || usedDefault) return false;
    out.append(bytes.data(), static_cast<std::size_t>(made));
    return true;
}

}  // namespace

bool charsetConversionAvailable() { return IsValidCodePage(codePage932) != 0; }

ConvertedText utf8ToCp932(std::string_view utf8) {
    ConvertedText result;
    result.text.reserve(utf8.size());
    while (!utf8.empty()) {
        const Utf8Character character = firstUtf8Character(utf8);
        if (character.bytes == 1) {
            result.text += utf8[0];
        } else if (character.bytes == 0 ||
                   !appendCp932(cp932Form(character.codePoint), result.text)) {
            result.text += missingCharacterCp932;
            ++result.replaced;
        }
        utf8.remove_prefix(character.bytes == 0 ? malformedUtf8Length(utf8) : character.bytes);
    }
    return result;
}

ConvertedText cp932ToUtf8(std::string_view cp932) {
    ConvertedText result;
    result.text.reserve(cp932.size());
    while (!cp932.empty()) {
        const auto first = static_cast<unsigned char>(cp932[0]);
        if (first < 0x80) {
            result.text += cp932[0];
            cp932.remove_prefix(1);
            continue;
        }
        const std::size_t length = isLeadByte(first) && cp932.size() >= 2 ? 2 : 1;
        std::array<wchar_t, 2> wide{};
        const int units = MultiByteToWideChar(codePage932, MB_ERR_INVALID_CHARS, cp932.data(),
                                              static_cast<int>(length), wide.data(),
                                              static_cast<int>(wide.size()));
        if (units <= 0) {
            result.text += replacementCharacterUtf8;
            ++result.replaced;
            cp932.remove_prefix(1);
            continue;
        }
        std::array<char, 8> utf8{};
        const int made = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(),
                                             static_cast<int>(utf8.size()), nullptr, nullptr);
        result.text.append(utf8.data(), static_cast<std::size_t>(made > 0 ? made : 0));
        cp932.remove_prefix(length);
    }
    return result;
}

}  // namespace tovak
