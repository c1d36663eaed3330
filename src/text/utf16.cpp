#include "text/utf16.h"

#include "platform/unicodeforms.h"
#include "text/utf8.h"

namespace tovak {

namespace {

constexpr char notUtf8 = '\xFF';  // becomes 〓, counted, in code page 932

char16_t unitAt(std::string_view bytes, std::size_t at, Utf16Order order) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return order == Utf16Order::littleEndian ? static_cast<char16_t>(first | (second << 8))
                                             : static_cast<char16_t>((first << 8) | second);
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUnit(char16_t unit, Utf16Order order, std::string& out) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    if (order == Utf16Order::littleEndian) {
        out += low;
        out += high;
    } else {
        out += high;
        out += low;
    }
}

}  // namespace

Utf16Order utf16OrderOf(std::string_view start) {
    if (start.starts_with(utf16LittleEndianMark)) return Utf16Order::littleEndian;
    if (start.starts_with(utf16BigEndianMark)) return Utf16Order::bigEndian;
    return Utf16Order::none;
}

std::string_view utf16Mark(Utf16Order order) {
    switch (order) {
        case Utf16Order::littleEndian:
            return utf16LittleEndianMark;
        case Utf16Order::bigEndian:
            return utf16BigEndianMark;
        case Utf16Order::none:
            break;
    }
    return {};
}

std::string utf16ToUtf8(Utf16Decoder& decoder, std::string_view bytes, bool last) {
    std::string joined;
    if (!decoder.cut.empty()) {
        joined = std::move(decoder.cut);
        joined.append(bytes);
        bytes = joined;
        decoder.cut.clear();
    }
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    std::size_t at = 0;
    while (at + 2 <= bytes.size()) {
        const char16_t unit = unitAt(bytes, at, decoder.order);
        if (isHighSurrogate(unit)) {
            if (at + 4 > bytes.size()) break;  // its pair may come in the next piece
            const char16_t next = unitAt(bytes, at + 2, decoder.order);
            if (isLowSurrogate(next)) {
                appendUtf8(
                    0x10000U + ((char32_t{unit} - 0xD800U) << 10U) + (char32_t{next} - 0xDC00U),
                    out);
                at += 4;
                continue;
            }
            out += notUtf8;
        } else if (isLowSurrogate(unit)) {
            out += notUtf8;
        } else {
            appendUtf8(unit, out);
        }
        at += 2;
    }
    decoder.cut.assign(bytes.substr(at));
    if (last && !decoder.cut.empty()) {
        // A high surrogate with no pair, then perhaps a byte alone.
        out += notUtf8;
        if (decoder.cut.size() == 3) out += notUtf8;
        decoder.cut.clear();
    }
    return out;
}

std::string utf8ToUtf16(std::string_view utf8, Utf16Order order) {
    std::string out;
    out.reserve(utf8.size() * 2);
    while (!utf8.empty()) {
        const Utf8Character character = firstUtf8Character(utf8);
        const char32_t codePoint = character.bytes == 0 ? char32_t{0xFFFD} : character.codePoint;
        if (codePoint >= 0x10000) {
            appendUnit(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)), order, out);
            appendUnit(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)), order, out);
        } else {
            appendUnit(static_cast<char16_t>(codePoint), order, out);
        }
        utf8.remove_prefix(character.bytes == 0 ? malformedUtf8Length(utf8) : character.bytes);
    }
    return out;
}

std::string utf8OfWholeFile(std::string_view bytes) {
    const Utf16Order order = utf16OrderOf(bytes);
    if (order == Utf16Order::none) return std::string(bytes);
    Utf16Decoder decoder{order, {}};
    return std::string(utf8ByteOrderMark) +
           utf16ToUtf8(decoder, bytes.substr(utf16Mark(order).size()), true);
}

}  // namespace tovak
