#include "text/linereader.h"

#include <bit>
#include <cstdint>

#include "text/bytevectors.h"
#include "text/sjis.h"

namespace tovak {

namespace {

bool endsLine(char c) { return c == '\r' || c == '\n' || c == ctrlZ; }

bool isLow(char c) { return static_cast<unsigned char>(c) <= static_cast<unsigned char>(ctrlZ); }

// Makes unread hold more bytes; false when the file has ended.
bool fillInput(LineReader& reader) {
    if (reader.ended) return false;
    if (reader.utf8 != nullptr) [[unlikely]] {
        reader.unread = readUtf8Chunk(reader);
    } else if (reader.file.handle.isOpen()) {
        reader.unread = readChunk(reader.file);
    }
    if (reader.unread.empty()) {
        reader.ended = true;
        return false;
    }
    return true;
}

}  // namespace

LineReader memoryInput(std::string_view bytes) {
    LineReader reader;
    reader.file.name = "memory";
    reader.unread = bytes;
    // The spill's room past its length is never read.
    // cppcheck-suppress [uninitStructMember, uninitvar]
    return reader;
}

std::string_view peekInput(LineReader& reader) {
    // The spill's room past its length is never read.
    // cppcheck-suppress ctuuninitvar
    if (reader.unread.empty()) static_cast<void>(fillInput(reader));
    return reader.unread;
}

std::size_t findLineEndPlain(const char* data, std::size_t size, bool& lowBefore) {
    lowBefore = false;
    for (std::size_t i = 0; i < size; ++i) {
        if (endsLine(data[i])) return i;
        if (isLow(data[i])) lowBefore = true;
    }
    return size;
}

// The three line ends are below 0x1B, as few other bytes of text are: a block
// without such a byte is passed over whole, and in a block with one only the
// marked bytes are looked at.
std::size_t findLineEnd(const char* data, std::size_t size, bool& lowBefore) {
    if constexpr (!fastPaths) return findLineEndPlain(data, size, lowBefore);
    lowBefore = false;
    std::size_t i = 0;
    for (; i + wideBlock <= size; i += wideBlock) {
        for (std::uint64_t mask = lowBytesIn64(data + i, ctrlZ); mask != 0; mask &= mask - 1) {
            const std::size_t j = i + static_cast<std::size_t>(std::countr_zero(mask));
            if (endsLine(data[j])) return j;
            lowBefore = true;
        }
    }
    bool lowInTail = false;
    const std::size_t n = i + findLineEndPlain(data + i, size - i, lowInTail);
    lowBefore = lowBefore || lowInTail;
    return n;
}

// A line that lies in one chunk is handed out where it stands; only a line
// that runs across chunks is gathered in the spill buffer.
bool readLineAnyWay(LineReader& reader, Line& line) {
    BoundedString& spill = reader.spill;
    spill.clear();
    bool spilled = false;
    bool overlong = false;
    bool sawAnything = false;
    bool lowInLine = false;
    std::string_view taken;
    for (;;) {
        if (reader.unread.empty() && !fillInput(reader)) break;
        if (reader.afterCarriageReturn) {
            reader.afterCarriageReturn = false;
            if (reader.unread.front() == '\n') {
                reader.unread.remove_prefix(1);
                continue;
            }
        }
        const char* data = reader.unread.data();
        const std::size_t size = reader.unread.size();
        bool lowBefore = false;
        const std::size_t n = findLineEnd(data, size, lowBefore);
        const std::string_view piece(data, n);
        lowInLine = lowInLine || lowBefore;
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
            reader.unread = {};
            continue;
        }
        const char end = data[n];
        reader.unread.remove_prefix(n + 1);
        if (end == ctrlZ) {
            reader.ended = true;
            reader.unread = {};
            break;
        }
        reader.afterCarriageReturn = end == '\r';
        sawAnything = true;
        break;
    }
    // A line near the end of the bytes is copied, so that the allowance
    // after it is readable.
    const char* const takenEnd = taken.data() + taken.size();
    if (!spilled && (reader.unread.empty() || takenEnd + readAllowance > reader.unread.data() + reader.unread.size())) {
        spill.append(taken.substr(0, lineCapacity));
        overlong = overlong || taken.size() > lineCapacity;
        spilled = true;
    }
    if (spilled) {
        taken = spill.text();
    } else if (taken.size() > lineCapacity) {
        taken = taken.substr(0, lineCapacity);
        overlong = true;
    }
    // A line longer than the buffer keeps no half character at the cut.
    if (overlong && startsDoubleByteAt(taken, taken.size())) taken.remove_suffix(1);
    line = Line{PaddedText(taken.data(), taken.size()), lowInLine};
    return sawAnything;
}

}  // namespace tovak
