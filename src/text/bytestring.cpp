#include "text/bytestring.h"

#include <cassert>

#include "platform/fastpaths.h"
#include "text/sjis.h"

namespace tovak {

std::string_view cutToCapacity(std::string_view text, std::size_t capacity) {
    if (text.size() <= capacity) return text;
    if (capacity > 0 && charTypeAt(text, capacity) == CharType::leadByte) --capacity;
    return text.substr(0, capacity);
}

void appendWithoutFormFeeds(BoundedString& out, std::string_view text) {
    const std::size_t from = out.length;
    out.append(text);
    if (text.find('\x0C') == std::string_view::npos) return;
    for (std::size_t i = from; i < out.length; ++i)
        if (out.bytes[i] == '\x0C') out.bytes[i] = ' ';
}

PaddedText withoutFormFeeds(PaddedText text, BoundedString& storage) {
    if (text.view().find('\x0C') == std::string_view::npos) return text;
    storage.clear();
    appendWithoutFormFeeds(storage, text);
    return storage.padded();
}

void appendDecimal(BoundedString& out, std::int16_t value) {
    char digits[5];
    std::size_t count = 0;
    auto rest = static_cast<std::uint16_t>(value);
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest = static_cast<std::uint16_t>(rest / 10);
    } while (rest != 0);
    while (count > 0) out.push(digits[--count]);
}

void appendTwoDigits(BoundedString& out, std::int16_t value) {
    if (static_cast<std::uint16_t>(value) < 10) out.push('0');
    appendDecimal(out, value);
}

namespace {

// "00" to "99", two bytes each.
constexpr char pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

std::string_view twoDigitText(int value) {
    assert(value >= 0 && value < 100);
    return {pairs + std::size_t{2} * static_cast<std::size_t>(value), 2};
}

void appendDatePlain(BoundedString& out, std::int16_t year, std::int16_t month, std::int16_t day,
                     char separator) {
    appendDecimal(out, year);
    if (separator != 0) out.push(separator);
    appendTwoDigits(out, month);
    if (separator != 0) out.push(separator);
    appendTwoDigits(out, day);
}

// A date with an eight-digit text takes a short way, in pairs of digits
// without a check of the room for each byte: the note headers and the month
// starts of a long gap are written this way.
void appendDate(BoundedString& out, std::int16_t year, std::int16_t month, std::int16_t day,
                char separator) {
    if constexpr (!fastPaths) return appendDatePlain(out, year, month, day, separator);
    if (!hasEightDigitText(year, month, day) ||
        out.length + longestEightDigitDate > BoundedString::capacity)
        return appendDatePlain(out, year, month, day, separator);
    char* p = out.bytes + out.length;
    auto twoDigits = [&p](int value) {
        std::memcpy(p, twoDigitText(value).data(), 2);
        p += 2;
    };
    twoDigits(year / 100);
    twoDigits(year % 100);
    if (separator != 0) *p++ = separator;
    twoDigits(month);
    if (separator != 0) *p++ = separator;
    twoDigits(day);
    out.length = static_cast<std::size_t>(p - out.bytes);
    assert(out.length <= BoundedString::capacity);
}

namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<std::int32_t> parseInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    std::uint64_t magnitude = 0;
    if (text[i] == '$') {
        ++i;
        if (i == text.size()) return std::nullopt;
        for (; i < text.size(); ++i) {
            const int digit = hexDigitValue(text[i]);
            if (digit < 0) return std::nullopt;
            magnitude = magnitude * 16 + static_cast<std::uint64_t>(digit);
            if (magnitude > 0xFFFFFFFFu) return std::nullopt;
        }
        // A hexadecimal number fills 32 bits: $FFFFFFFF is -1.
        auto value = static_cast<std::uint32_t>(magnitude);
        if (negative) value = 0u - value;
        return static_cast<std::int32_t>(value);
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (magnitude > 2147483647u) return std::nullopt;
    }
    const auto value = static_cast<std::int32_t>(magnitude);
    return negative ? -value : value;
}

}  // namespace tovak
