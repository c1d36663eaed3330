// The portable half of the file layer: splitting input into lines and
// buffering output lines. Only readChunk and writeBytes reach the system.
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Where the compiler can build a function for 32-byte vectors and pick it
// when the processor has them (x86-64 with GCC or Clang).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TOVAK_WIDE_VECTORS 1
#include <immintrin.h>
#endif

#include "platform/files.h"
#include "text/sjis.h"

namespace tovak {

namespace {

constexpr std::size_t outputBufferSize = std::size_t{1024} * 1024;

// Makes unread hold more bytes; false when the file has ended.
bool fillInput(InputFile& file) {
    if (file.ended) return false;
    if (file.handle == noFile) {
        file.ended = true;
        return false;
    }
    file.unread = readChunk(file);
    if (file.unread.empty()) {
        file.ended = true;
        return false;
    }
    return true;
}

bool endsLine(char c) { return c == '\r' || c == '\n' || c == ctrlZ; }

// The first line end among the bytes at and after at whose bits are set in
// mask, or size; lowBefore is set when another byte below 0x1B comes first.
std::size_t firstEndIn(const char* data, std::size_t size, std::size_t at, std::uint64_t mask,
                       bool& lowBefore) {
    for (; mask != 0; mask &= mask - 1) {
        const std::size_t j = at + static_cast<std::size_t>(std::countr_zero(mask));
        if (endsLine(data[j])) return j;
        lowBefore = true;
    }
    return size;
}

}  // namespace

// The three line ends are below 0x1B, as few other bytes of text are: where
// the processor has 16-byte vector compares, 64 bytes at a time are tested for
// any byte below that, and only such a byte is looked at on its own.
std::size_t findLineEndFrom(const char* data, std::size_t size, std::size_t i, bool& lowBefore) {
#if defined(__SSE2__)
    const __m128i highest = _mm_set1_epi8(ctrlZ);
    auto lowBytes = [&](std::size_t at) {
        __m128i bytes;
        std::memcpy(&bytes, data + at, sizeof bytes);
        return _mm_cmpeq_epi8(_mm_min_epu8(bytes, highest), bytes);
    };
    auto bits = [](__m128i low) { return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(low))); };
    for (; i + 64 <= size; i += 64) {
        const __m128i a = lowBytes(i);
        const __m128i b = lowBytes(i + 16);
        const __m128i c = lowBytes(i + 32);
        const __m128i d = lowBytes(i + 48);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0) continue;
        const std::size_t j =
            firstEndIn(data, size, i, bits(a) | bits(b) << 16 | bits(c) << 32 | bits(d) << 48, lowBefore);
        if (j != size) return j;
    }
    for (; i + 16 <= size; i += 16) {
        const std::size_t j = firstEndIn(data, size, i, bits(lowBytes(i)), lowBefore);
        if (j != size) return j;
    }
#endif
    for (; i < size; ++i) {
        if (endsLine(data[i])) return i;
        if (static_cast<unsigned char>(data[i]) <= ctrlZ) lowBefore = true;
    }
    return size;
}

namespace {

#if defined(TOVAK_WIDE_VECTORS)
// The same with 32-byte vectors, on processors that have them.
__attribute__((target("avx2"))) std::size_t findLineEndWide(const char* data, std::size_t size,
                                                             bool& lowBefore) {
    const __m256i highest = _mm256_set1_epi8(ctrlZ);
    std::size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        __m256i a;
        __m256i b;
        std::memcpy(&a, data + i, sizeof a);
        std::memcpy(&b, data + i + 32, sizeof b);
        a = _mm256_cmpeq_epi8(_mm256_min_epu8(a, highest), a);
        b = _mm256_cmpeq_epi8(_mm256_min_epu8(b, highest), b);
        if (_mm256_movemask_epi8(_mm256_or_si256(a, b)) == 0) continue;
        const std::uint64_t mask = std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(a))} |
                                   std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(b))} << 32;
        const std::size_t j = firstEndIn(data, size, i, mask, lowBefore);
        if (j != size) return j;
    }
    return findLineEndFrom(data, size, i, lowBefore);
}
#endif

}  // namespace

std::size_t findLineEnd(const char* data, std::size_t size, bool& lowBefore) {
    lowBefore = false;
#if defined(__GNUC__) || defined(__clang__)
    // The bytes a page further on are asked for now: the processor's own
    // look-ahead stops at the end of each page, and a large input comes
    // straight from the disk cache, page by page.
    __builtin_prefetch(data + 4096);
#endif
#if defined(TOVAK_WIDE_VECTORS)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) return findLineEndWide(data, size, lowBefore);
#endif
    return findLineEndFrom(data, size, 0, lowBefore);
}

InputFile memoryInput(std::string_view bytes, std::string name) {
    InputFile file;
    file.name = std::move(name);
    file.unread = bytes;
    // The spill's room past its length is never read.
    // cppcheck-suppress [uninitStructMember, uninitvar]
    return file;
}

OutputFile memoryOutput(std::size_t memoryLimit, std::string name) {
    OutputFile file;
    file.name = std::move(name);
    file.memoryLimit = memoryLimit;
    return file;
}

// A line that lies in one chunk is handed out where it stands; only a line
// that runs across chunks is gathered in the spill buffer.
bool readLineAnyWay(InputFile& file, std::string_view& line) {
    BoundedString& spill = file.spill;
    spill.clear();
    bool spilled = false;
    bool overlong = false;
    bool sawAnything = false;
    std::string_view taken;
    for (;;) {
        if (file.unread.empty() && !fillInput(file)) break;
        if (file.afterCarriageReturn) {
            file.afterCarriageReturn = false;
            if (file.unread.front() == '\n') {
                file.unread.remove_prefix(1);
                continue;
            }
        }
        const char* data = file.unread.data();
        const std::size_t size = file.unread.size();
        bool lowBefore = false;
        const std::size_t n = findLineEnd(data, size, lowBefore);
        const std::string_view piece(data, n);
        if (n > 0) sawAnything = true;
        if (spilled || n == size) {
            const std::size_t room = lineCapacity - spill.length;
            if (piece.size() > room) overlong = true;
            spill.append(piece.substr(0, room));
            spilled = true;
        } else {
            taken = piece;
        }
        if (n == size) {
            file.unread = {};
            continue;
        }
        const char end = data[n];
        file.unread.remove_prefix(n + 1);
        if (end == ctrlZ) {
            file.ended = true;
            file.unread = {};
            break;
        }
        file.afterCarriageReturn = end == '\r';
        sawAnything = true;
        break;
    }
    if (spilled) {
        taken = spill.text();
    } else if (taken.size() > lineCapacity) {
        taken = taken.substr(0, lineCapacity);
        overlong = true;
    }
    // A line longer than the buffer keeps no half character at the cut.
    if (overlong && charTypeAt(taken, taken.size()) == CharType::LeadByte) taken.remove_suffix(1);
    line = taken;
    return sawAnything;
}

void makeRoom(OutputFile& file, std::size_t count) {
    if (file.handle != noFile) {
        flushOutput(file);
        if (file.capacity < outputBufferSize) {
            file.buffer = std::make_unique_for_overwrite<char[]>(outputBufferSize);
            file.capacity = outputBufferSize;
        }
        if (count <= file.capacity) return;
    }
    const std::size_t needed = file.used + count;
    if (file.memoryLimit != 0 && needed > file.memoryLimit) throw OutputLimitReached{};
    std::size_t capacity = file.capacity < 4096 ? 4096 : file.capacity;
    while (capacity < needed) capacity *= 2;
    if (file.memoryLimit != 0 && capacity > file.memoryLimit) capacity = file.memoryLimit;
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (file.used > 0) std::memcpy(grown.get(), file.buffer.get(), file.used);
    file.buffer = std::move(grown);
    file.capacity = capacity;
}

void flushOutput(OutputFile& file) {
    if (file.handle == noFile || file.used == 0) return;
    writeBytes(file, file.buffer.get(), file.used);
    file.used = 0;
}

}  // namespace tovak
