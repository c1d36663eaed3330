// The portable half of the file layer: splitting input into lines and
// buffering output lines. Only readBytes and writeBytes reach the system.
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/files.h"
#include "text/sjis.h"

namespace tovak {

namespace {

constexpr std::size_t inputChunkSize = std::size_t{256} * 1024;
constexpr std::size_t outputBufferSize = std::size_t{1024} * 1024;
constexpr char ctrlZ = 0x1A;

// Makes unread hold more bytes; false when the file has ended.
bool fillInput(InputFile& file) {
    if (file.ended) return false;
    if (file.handle == noFile) {
        file.ended = true;
        return false;
    }
    if (!file.chunk) file.chunk = std::make_unique_for_overwrite<char[]>(inputChunkSize);
    const std::size_t count = readBytes(file, file.chunk.get(), inputChunkSize);
    if (count == 0) {
        file.ended = true;
        return false;
    }
    file.unread = std::string_view(file.chunk.get(), count);
    return true;
}

bool endsLine(char c) { return c == '\r' || c == '\n' || c == ctrlZ; }

// The index of the first CR, LF or Ctrl-Z in data, or size when there is
// none. Where the processor has 16-byte vector compares, sixteen bytes are
// tested at once; the bytes left over are tested one by one.
std::size_t findLineEnd(const char* data, std::size_t size) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i carriageReturns = _mm_set1_epi8('\r');
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    const __m128i ctrlZs = _mm_set1_epi8(ctrlZ);
    for (; i + 16 <= size; i += 16) {
        __m128i bytes;
        std::memcpy(&bytes, data + i, sizeof bytes);
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturns), _mm_cmpeq_epi8(bytes, lineFeeds)),
            _mm_cmpeq_epi8(bytes, ctrlZs));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
#endif
    for (; i < size; ++i)
        if (endsLine(data[i])) return i;
    return size;
}

}  // namespace

InputFile memoryInput(std::string_view bytes, std::string name) {
    InputFile file;
    file.name = std::move(name);
    file.unread = bytes;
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
bool readLine(InputFile& file, std::string_view& line) {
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
        const std::size_t n = findLineEnd(data, size);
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
