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

void putLineEnd(char*& p) {
    p[0] = '\r';
    p[1] = '\n';
    p += 2;
}

// Puts the indent and the last piece of an entry, bytes from to size of
// text (at most 32 of them), at p, the start of its line, with moves of one
// size whatever the piece's length: the 32 bytes up to the entry's end go in
// first, so that the piece ends where it must, and what they laid over before
// the piece is then put back: the indent, the line end before it and the last
// 8 bytes of the piece before (a line of this entry, at least 17 bytes long,
// ending at from). An entry with a last piece is longer than W - 5 >= 35
// bytes, so the 32 bytes lie within it. Hands back the end of the piece.
char* putLastPiece(char* p, const char* text, std::size_t size, std::size_t from) {
    char* const end = p + indent.size() + (size - from);
    char word[32];
    std::memcpy(word, text + size - sizeof word, sizeof word);
    std::memcpy(end - sizeof word, word, sizeof word);
    std::memcpy(p - 10, text + from - 8, 8);
    p[-2] = '\r';
    p[-1] = '\n';
    std::memcpy(p, indent.data(), indent.size());
    return end;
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
    if (to > from) {
        copyPiece(p, text + from, to - from);
        p += to - from;
    }
    putLineEnd(p);
    while (to < size) {
        from = to;
        const std::size_t left = size - from;
        ++lines;
        if (left > width - 22) {
            to = from + keptUpTo({text + from, left}, width - 22);
            std::memcpy(p, indent.data(), indent.size());
            p += indent.size();
            copyPiece(p, text + from, to - from);
            p += to - from;
        } else if (left <= 32) {
            to = size;
            p = putLastPiece(p, text, size, from);
        } else {
            to = size;
            std::memcpy(p, indent.data(), indent.size());
            p += indent.size();
            copyPiece(p, text + from, left);
            p += left;
        }
        putLineEnd(p);
    }
    out.used += static_cast<std::size_t>(p - start);
    writer.linesOnPage += lines;
}

}  // namespace tovak
