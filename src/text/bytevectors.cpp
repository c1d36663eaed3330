#include "text/bytevectors.h"

#include <cstring>

#include "platform/fastpaths.h"

#if defined(__SSE2__) && TOVAK_FAST_PATHS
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

#if defined(TOVAK_SSE2)

// A byte is at most highest when the smaller of it and highest is itself.
std::uint64_t lowBytesIn64(const char* block, unsigned char highest) {
    constexpr std::size_t vector = sizeof(__m128i);
    const __m128i top = _mm_set1_epi8(static_cast<char>(highest));
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < wideBlock; i += vector) {
        __m128i v;
        std::memcpy(&v, block + i, sizeof v);
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, top), v)));
        mask |= std::uint64_t{bits} << i;
    }
    return mask;
}

#else

std::uint64_t lowBytesIn64(const char* block, unsigned char highest) { return lowBytesIn64Plain(block, highest); }

#endif

}  // namespace tovak
