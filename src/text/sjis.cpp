#include "text/sjis.h"

#include <array>
#include <bit>
#include <cstdint>

#include "platform/fastpaths.h"
#include "text/bytevectors.h"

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

bool inLeadSet(char c) { return (byteSets[static_cast<unsigned char>(c)] & leadSet) != 0; }
bool inTrailSet(char c) { return (byteSets[static_cast<unsigned char>(c)] & trailSet) != 0; }

// The number of lead-set bytes that end just before index end of bytes,
// counted one by one.
std::size_t leadRunBeforePlain(const char* bytes, std::size_t end) {
    std::size_t i = end;
    while (i >= 1 && inLeadSet(bytes[i - 1])) --i;
    return end - i;
}

// The same, sixteen bytes at a time: the bytes before end that are not in
// the lead set are marked, and the run is the count of unmarked bytes after
// the last mark.
std::size_t leadRunBefore(const char* bytes, std::size_t end) {
    if constexpr (!fastPaths) return leadRunBeforePlain(bytes, end);
    std::size_t i = end;
    while (i >= narrowBlock) {
        const std::uint32_t others = ~leadBytesIn16(bytes + i - narrowBlock) & 0xFFFFu;
        if (others != 0) return end - i + static_cast<std::size_t>(std::countl_zero(others << 16));
        i -= narrowBlock;
    }
    return end - i + leadRunBeforePlain(bytes, i);
}

}  // namespace

// A byte outside the trail set can only be a character of its own. Otherwise
// count the lead-set bytes directly before it (itself included as the first):
// an even count makes it the second half of the character before, an odd one
// makes it a character start, a lead byte if it is in the lead set.
CharType charTypeAt(std::string_view text, std::size_t pos) {
    if (pos < 1 || pos > text.size()) return CharType::Invalid;
    const char byte = text[pos - 1];
    if (!inTrailSet(byte)) return CharType::SingleByte;
    if (leadRunBefore(text.data(), pos - 1) % 2 == 1) return CharType::TrailByte;
    return inLeadSet(byte) ? CharType::LeadByte : CharType::SingleByte;
}

// The same rule for the one answer a cut needs. A byte starts a double-byte
// character when it is in the lead set and an even run of lead-set bytes
// stands before it. Where sixteen bytes end at pos, one mask answers both:
// its top bit is the byte itself, and the run is the ones just below it,
// unless they fill all fifteen places and the run may reach further back.
bool startsDoubleByteAt(std::string_view text, std::size_t pos) {
    if (pos < 1 || pos > text.size()) return false;
    if (fastPaths && pos >= narrowBlock) {
        constexpr unsigned topBit = narrowBlock - 1;
        const std::uint32_t lead = leadBytesIn16(text.data() + pos - narrowBlock);
        const bool byteInLeadSet = ((lead >> topBit) & 1u) != 0;
        const auto runBefore = static_cast<unsigned>(std::countl_one(lead << (32 - topBit)));
        if (runBefore < topBit) return byteInLeadSet && runBefore % 2 == 0;
    }
    return inLeadSet(text[pos - 1]) && leadRunBefore(text.data(), pos - 1) % 2 == 0;
}

}  // namespace tovak
