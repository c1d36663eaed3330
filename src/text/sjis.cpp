#include "text/sjis.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// 0xFF for each lead-set byte of v. A byte is in [low, low + span] when its
// distance above low, wrapping, is at most span.
__m128i leadBytesIn(__m128i v) {
    auto inRange = [v](char low, char span) {
        const __m128i above = _mm_sub_epi8(v, _mm_set1_epi8(low));
        return _mm_cmpeq_epi8(_mm_min_epu8(above, _mm_set1_epi8(span)), above);
    };
    return _mm_or_si128(inRange('\x81', 0x9F - 0x81), inRange('\xE0', 0xFC - 0xE0));
}
#endif

// The number of lead-set bytes that end just before index end of bytes.
// Where the processor has 16-byte vectors the sixteen bytes before end are
// judged at once, and the run's length read off without a branch on each
// byte; only a run of sixteen or more looks further back.
std::size_t leadRunBefore(const char* bytes, std::size_t end) {
    std::size_t i = end;
#if defined(__SSE2__)
    while (i >= 16) {
        __m128i v;
        std::memcpy(&v, bytes + i - 16, sizeof v);
        const auto others = ~static_cast<unsigned>(_mm_movemask_epi8(leadBytesIn(v))) & 0xFFFFu;
        if (others != 0) return end - i + static_cast<std::size_t>(std::countl_zero(others) - 16);
        i -= 16;
    }
#endif
    while (i >= 1 && (setsOf(bytes[i - 1]) & leadSet) != 0) --i;
    return end - i;
}

}  // namespace

// A byte outside the trail set can only be a character of its own. Otherwise
// count the lead-set bytes directly before it (itself included as the first):
// an even count makes it the second half of the character before, an odd one
// makes it a character start, a lead byte if it is in the lead set.
CharType charTypeAt(std::string_view text, std::size_t pos) {
    if (pos < 1 || pos > text.size()) return CharType::Invalid;
    const unsigned char sets = setsOf(text[pos - 1]);
    if ((sets & trailSet) == 0) return CharType::SingleByte;
    if (leadRunBefore(text.data(), pos - 1) % 2 == 1) return CharType::TrailByte;
    return (sets & leadSet) != 0 ? CharType::LeadByte : CharType::SingleByte;
}

// The same rule for the one answer a cut needs, worked out without a branch
// on the bytes: where sixteen bytes up to pos can be judged at once, the
// byte itself is the last of them and the run before it is read off the same
// mask, unless it fills all fifteen places before.
bool startsDoubleByteAt(std::string_view text, std::size_t pos) {
    if (pos < 1 || pos > text.size()) return false;
#if defined(__SSE2__)
    if (pos >= 16) {
        __m128i v;
        std::memcpy(&v, text.data() + pos - 16, sizeof v);
        const auto lead = static_cast<std::uint32_t>(_mm_movemask_epi8(leadBytesIn(v)));
        const auto run = static_cast<std::size_t>(std::countl_one(lead << 17));
        if (run < 15) return ((lead >> 15) & ~run & 1u) != 0;
    }
#endif
    const bool lead = (setsOf(text[pos - 1]) & leadSet) != 0;
    const bool evenRun = leadRunBefore(text.data(), pos - 1) % 2 == 0;
    return lead & evenRun;
}

}  // namespace tovak
