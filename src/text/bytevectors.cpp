#include "text/bytevectors.h"

#include <cstring>

#include "platform/fastpaths.h"
#include "text/sjis.h"

#if defined(__SSE2__)
#define TOVAK_SSE2 1
#include <emmintrin.h>
#endif

namespace tovak {

std::uint64_t lowBytesIn64Plain(const char* block, unsigned char highest) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < wideBlock; ++i)
        if (static_cast<unsigned char>(block[i]) <= highest) mask |= std::uint64_t{1} << i;
    return mask;
}

std::uint64_t highBytesIn64Plain(const char* block) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < wideBlock; ++i)
        if (static_cast<unsigned char>(block[i]) >= 0x80) mask |= std::uint64_t{1} << i;
    return mask;
}

std::uint64_t equalBytesIn64Plain(const char* block, char byte) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < wideBlock; ++i)
        if (block[i] == byte) mask |= std::uint64_t{1} << i;
    return mask;
}

std::uint32_t leadBytesIn16Plain(const char* block) {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < narrowBlock; ++i)
        if (isLeadByte(static_cast<unsigned char>(block[i]))) mask |= std::uint32_t{1} << i;
    return mask;
}

#if defined(TOVAK_SSE2)

namespace {

__m128i load16(const char* at) {
    __m128i v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// 0xFF for each byte of v in [low, low + span]: its distance above low,
// wrapping, is at most span.
__m128i inRange16(__m128i v, unsigned char low, unsigned char span) {
    const __m128i above = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(low)));
    return _mm_cmpeq_epi8(_mm_min_epu8(above, _mm_set1_epi8(static_cast<char>(span))), above);
}

std::uint32_t bits16(__m128i v) { return static_cast<std::uint32_t>(_mm_movemask_epi8(v)); }

}  // namespace

std::uint64_t lowBytesIn64(const char* block, unsigned char highest) {
    if constexpr (!fastPaths) return lowBytesIn64Plain(block, highest);
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < wideBlock; i += narrowBlock)
        mask |= std::uint64_t{bits16(inRange16(load16(block + i), 0, highest))} << i;
    return mask;
}

// A byte's top bit is what the mask of a vector's bytes is made of.
std::uint64_t highBytesIn64(const char* block) {
    if constexpr (!fastPaths) return highBytesIn64Plain(block);
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < wideBlock; i += narrowBlock)
        mask |= std::uint64_t{bits16(load16(block + i))} << i;
    return mask;
}

std::uint64_t equalBytesIn64(const char* block, char byte) {
    if constexpr (!fastPaths) return equalBytesIn64Plain(block, byte);
    const __m128i wanted = _mm_set1_epi8(byte);
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < wideBlock; i += narrowBlock)
        mask |= std::uint64_t{bits16(_mm_cmpeq_epi8(load16(block + i), wanted))} << i;
    return mask;
}

std::uint32_t leadBytesIn16(const char* block) {
    if constexpr (!fastPaths) return leadBytesIn16Plain(block);
    const __m128i v = load16(block);
    return bits16(_mm_or_si128(inRange16(v, 0x81, 0x9F - 0x81), inRange16(v, 0xE0, 0xFC - 0xE0)));
}

#else

std::uint64_t lowBytesIn64(const char* block, unsigned char highest) {
    return lowBytesIn64Plain(block, highest);
}
std::uint64_t highBytesIn64(const char* block) { return highBytesIn64Plain(block); }
std::uint64_t equalBytesIn64(const char* block, char byte) {
    return equalBytesIn64Plain(block, byte);
}
std::uint32_t leadBytesIn16(const char* block) { return leadBytesIn16Plain(block); }

#endif

}  // namespace tovak
