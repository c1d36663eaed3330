#include "text/cp932forms.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "platform/charset.h"
#include "platform/fastpaths.h"
#include "platform/unicodeforms.h"

namespace tovak {

namespace {

// An entry of the table: 0 until the character is looked up; one byte b as
// oneByteForm | b; two bytes as their 16-bit value, first byte high (code
// page 932's lead bytes make it at least 0x8100); or one of the two marks.
constexpr std::uint16_t notLookedUp = 0;
constexpr std::uint16_t oneByteForm = 0x0100;
constexpr std::uint16_t firstTwoByteForm = 0x0200;
constexpr std::uint16_t convertedAlone = 0xFFFE;  // another shape: the converter each time
constexpr std::uint16_t replacedForm = 0xFFFF;    // no form: 〓, counted
constexpr std::size_t bmpSize = 0x10000;

// The most bytes of code page 932 that one byte of UTF-8 becomes: a
// malformed byte becomes the two of 〓.
constexpr std::size_t maxGrowth = 2;

// Where the bytes put for a character end, and how many characters were
// replaced. Handed back, not through a reference, so that the converting
// loop keeps its place in a register.
struct Put {
    char* end;
    std::size_t replaced;
};

// The converter's own bytes for one character, and whether it was replaced.
Put convertAlone(std::string_view character, char* out) {
    const ConvertedText converted = utf8ToCp932(character);
    return {std::copy(converted.text.begin(), converted.text.end(), out), converted.replaced};
}

std::uint16_t lookUp(std::string_view character) {
    const ConvertedText converted = utf8ToCp932(character);
    const std::string& bytes = converted.text;
    if (converted.replaced == 1 && bytes == missingCharacterCp932) return replacedForm;
    if (converted.replaced != 0) return convertedAlone;
    if (bytes.size() == 1)
        return static_cast<std::uint16_t>(oneByteForm | static_cast<unsigned char>(bytes[0]));
    if (bytes.size() != 2) return convertedAlone;
    const auto form = static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[0]) << 8) |
                                                 static_cast<unsigned char>(bytes[1]));
    return form >= firstTwoByteForm && form < convertedAlone ? form : convertedAlone;
}

// Puts a character's form from the table, looking it up at its first use;
// replaced is 0 or 1, or the converter's count for another shape.
Put putForm(Cp932Forms& forms, char32_t codePoint, std::string_view character, char* out) {
    std::uint16_t& entry = forms.entries[codePoint];
    if (entry == notLookedUp) [[unlikely]]
        entry = lookUp(character);
    const std::uint16_t form = entry;
    if (form < firstTwoByteForm) {
        *out = static_cast<char>(form & 0xFF);
        return {out + 1, 0};
    }
    if (form < convertedAlone) {
        out[0] = static_cast<char>(form >> 8);
        out[1] = static_cast<char>(form & 0xFF);
        return {out + 2, 0};
    }
    if (form == replacedForm) {
        std::memcpy(out, missingCharacterCp932.data(), missingCharacterCp932.size());
        return {out + missingCharacterCp932.size(), 1};
    }
    return convertAlone(character, out);
}

bool isContinuation(unsigned char b) { return (b & 0xC0u) == 0x80u; }

constexpr std::uint64_t highBits = 0x8080808080808080u;

// The bytes before the first with its high bit set in a word's mask of
// them, the word's first byte in memory lowest where the processor puts it
// so.
std::size_t asciiBefore(std::uint64_t high) {
    const int bits = std::endian::native == std::endian::little ? std::countr_zero(high)
                                                                : std::countl_zero(high);
    return static_cast<std::size_t>(bits) / 8;
}

}  // namespace

Cp932Text convertToCp932Plain(std::string_view utf8, std::string& room) {
    ConvertedText converted = utf8ToCp932(utf8);
    room = std::move(converted.text);
    return {room, converted.replaced};
}

// ASCII is copied eight bytes at a time; the three-byte characters of the
// kana and kanji are decoded in place; every other character goes through
// the one decoder both systems' converters share (unicodeforms.h).
Cp932Text convertToCp932(Cp932Forms& forms, std::string_view utf8, std::string& room) {
    if constexpr (!fastPaths) return convertToCp932Plain(utf8, room);
    if (forms.entries == nullptr) forms.entries = std::make_unique<std::uint16_t[]>(bmpSize);
    const std::uint16_t* const table = forms.entries.get();
    // The room only grows: what it held before is written over, never cleared.
    if (room.size() < utf8.size() * maxGrowth) room.resize(utf8.size() * maxGrowth);
    const char* in = utf8.data();
    const char* const end = in + utf8.size();
    char* const outStart = room.data();
    char* o = outStart;
    std::size_t replaced = 0;
    while (in != end) {
        // Every byte consumed so far has put at most maxGrowth, so the
        // eight bytes stored here lie within the room while eight remain.
        if (end - in >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, in, sizeof word);
            std::memcpy(o, &word, sizeof word);
            const std::uint64_t high = word & highBits;
            const std::size_t ascii = high == 0 ? 8 : asciiBefore(high);
            in += ascii;
            o += ascii;
            if (ascii == 8) continue;
        } else if (static_cast<unsigned char>(*in) < 0x80) {
            *o++ = *in++;
            continue;
        }
        // A run of three-byte characters with forms of two bytes, the most
        // of Japanese text, stays in this loop.
        while (end - in >= 3) {
            const auto lead = static_cast<unsigned char>(in[0]);
            const auto second = static_cast<unsigned char>(in[1]);
            const auto third = static_cast<unsigned char>(in[2]);
            const char32_t codePoint =
                ((lead & 0x0Fu) << 12) | ((second & 0x3Fu) << 6) | (third & 0x3Fu);
            const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
            if ((lead & 0xF0u) != 0xE0u || !isContinuation(second) || !isContinuation(third) ||
                codePoint < 0x800 || surrogate)
                break;
            const std::uint16_t form = table[codePoint];
            if (static_cast<std::uint16_t>(form - oneByteForm) >= convertedAlone - oneByteForm)
                [[unlikely]] {
                const Put put = putForm(forms, codePoint, std::string_view(in, 3), o);
                o = put.end;
                replaced += put.replaced;
            } else {
                // One byte is put twice, and its copy after it written
                // over by what comes next (or left past the end).
                const bool twoBytes = form >= firstTwoByteForm;
                o[0] = static_cast<char>(twoBytes ? form >> 8 : form & 0xFF);
                o[1] = static_cast<char>(form & 0xFF);
                o += twoBytes ? 2 : 1;
            }
            in += 3;
        }
        if (in == end || static_cast<unsigned char>(*in) < 0x80) continue;
        const std::string_view rest(in, static_cast<std::size_t>(end - in));
        const Utf8Character character = firstUtf8Character(rest);
        if (character.bytes == 0) {
            std::memcpy(o, missingCharacterCp932.data(), missingCharacterCp932.size());
            o += missingCharacterCp932.size();
            ++replaced;
            in += malformedUtf8Length(rest);
        } else if (character.codePoint < bmpSize) {
            const Put put = putForm(forms, character.codePoint, rest.substr(0, character.bytes), o);
            o = put.end;
            replaced += put.replaced;
            in += character.bytes;
        } else {
            const Put put = convertAlone(rest.substr(0, character.bytes), o);
            o = put.end;
            replaced += put.replaced;
            in += character.bytes;
        }
        assert(o - outStart <= (in - utf8.data()) * static_cast<std::ptrdiff_t>(maxGrowth));
    }
    return {std::string_view(outStart, static_cast<std::size_t>(o - outStart)), replaced};
}

}  // namespace tovak
