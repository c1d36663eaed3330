#include "text/sjis.h"

#include <array>

namespace tovak {

namespace {

// Each byte's sets, looked up rather than worked out: lead set, trail set.
constexpr unsigned char leadSet = 1;
constexpr unsigned char trailSet = 2;

constexpr std::array<unsigned char, 256> byteSets = [] {
    std::array<unsigned char, 256> sets{};
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        sets[b] = static_cast<unsigned char>((isLeadByte(byte) ? leadSet : 0) | (isTrailByte(byte) ? trailSet : 0));
    }
    return sets;
}();

unsigned char setsOf(char c) { return byteSets[static_cast<unsigned char>(c)]; }

}  // namespace

// A byte outside the trail set can only be a character of its own. Otherwise
// count the lead-set bytes directly before it (itself included as the first):
// an even count makes it the second half of the character before, an odd one
// makes it a character start, a lead byte if it is in the lead set.
CharType charTypeAt(std::string_view text, std::size_t pos) {
    if (pos < 1 || pos > text.size()) return CharType::Invalid;
    const unsigned char sets = setsOf(text[pos - 1]);
    if ((sets & trailSet) == 0) return CharType::SingleByte;
    std::size_t i = pos - 1;
    while (i >= 1 && (setsOf(text[i - 1]) & leadSet) != 0) --i;
    if ((pos - i) % 2 == 0) return CharType::TrailByte;
    return (sets & leadSet) != 0 ? CharType::LeadByte : CharType::SingleByte;
}

}  // namespace tovak
