#include "writer/itemlines.h"

#include <cstring>

#include "text/bytestring.h"
#include "text/sjis.h"

namespace tovak {

namespace {

constexpr std::string_view indent = "                      ";  // 22 blanks, under the text column
constexpr std::size_t shortestPiece = 40 - 23;  // of a continuation line but the last

// The last byte a piece keeps when it would end at byte last of text: one
// byte earlier when the byte at last starts a double-byte character, which
// then goes whole to the next line. Only that one byte is looked at.
std::size_t keptUpTo(std::string_view text, std::size_t last) {
    return last - static_cast<std::size_t>(startsDoubleByteAt(text, last));
}

// Copies count bytes: the usual pieces of a line, up to 64 bytes, in two
// overlapping moves of 32 bytes.
void copyPiece(char* to, const char* from, std::size_t count) {
    if (count > 32 && count <= 64) {
        char word[32];
        std::memcpy(word, from, sizeof word);
        std::memcpy(to, word, sizeof word);
        std::memcpy(word, from + count - sizeof word, sizeof word);
        std::memcpy(to + count - sizeof word, word, sizeof word);
    } else {
        copyBytes(to, from, count);
    }
}

}  // namespace

// The first line holds the entry up to byte W - 5, each continuation line
// W - 22 bytes of the rest. Every continuation line but the last takes at
// least W - 23 >= 17 bytes of the entry (W is 40 or more), which bounds the
// room all the lines can need; it is made once, and the lines go straight
// into the buffer.
// Below, from and to are 0-based offsets into the entry.
void writeItemLines(RefillWriter& writer, std::string_view prefix, std::string_view entry) {
    const std::size_t width = writer.lineWidth;
    const std::size_t size = entry.size();
    const char* const text = entry.data();
    OutputFile& out = writer.output;
    const std::size_t most = prefix.size() + size + (2 + size / shortestPiece) * (indent.size() + 2);
    if (out.capacity - out.used < most) makeRoom(out, most);
    char* const start = out.buffer.get() + out.used;
    char* p = start;
    copyBytes(p, prefix.data(), prefix.size());
    p += prefix.size();
    // The time field, bytes 12-17, and the text up to byte W - 5.
    const std::string_view time = copyOf(entry, 12, 6);
    copyBytes(p, time.data(), time.size());
    p += time.size();
    std::size_t from = 17;
    std::size_t to = size <= width - 5 ? size : keptUpTo(entry, width - 5);
    std::uint32_t lines = 1;
    for (;;) {
        if (to > from) {
            copyPiece(p, text + from, to - from);
            p += to - from;
        }
        p[0] = '\r';
        p[1] = '\n';
        p += 2;
        if (to >= size) break;
        from = to;
        const std::size_t left = size - from;
        to = from + (left <= width - 22 ? left : keptUpTo({text + from, left}, width - 22));
        std::memcpy(p, indent.data(), indent.size());
        p += indent.size();
        ++lines;
    }
    out.used += static_cast<std::size_t>(p - start);
    writer.linesOnPage += lines;
}

}  // namespace tovak
