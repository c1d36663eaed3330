#include "writer/itemlines.h"

#include <cstring>

#include "text/bytestring.h"
#include "text/sjis.h"

namespace tovak {

namespace {

constexpr std::string_view indent = "                      ";  // 22 blanks, under the text column

// The last byte a piece keeps when it would end at byte last of text: one
// byte earlier when the byte at last starts a double-byte character, which
// then goes whole to the next line. Only that one byte is looked at.
std::size_t keptUpTo(std::string_view text, std::size_t last) {
    return charTypeAt(text, last) == CharType::LeadByte ? last - 1 : last;
}

// Puts lead, piece and CR LF at p and moves p past them. The usual pieces,
// up to 64 bytes, are copied in two overlapping moves of 32 bytes.
void putLine(char*& p, std::string_view lead, std::string_view piece) {
    copyBytes(p, lead.data(), lead.size());
    p += lead.size();
    const std::size_t count = piece.size();
    if (count > 32 && count <= 64) {
        struct ThirtyTwo { char bytes[32]; };
        ThirtyTwo word;
        std::memcpy(&word, piece.data(), sizeof word);
        std::memcpy(p, &word, sizeof word);
        std::memcpy(&word, piece.data() + count - sizeof word, sizeof word);
        std::memcpy(p + count - sizeof word, &word, sizeof word);
    } else {
        copyBytes(p, piece.data(), count);
    }
    p += count;
    p[0] = '\r';
    p[1] = '\n';
    p += 2;
}

}  // namespace

// The first line holds the entry up to byte W - 5, each continuation line
// W - 22 bytes of the rest. Every continuation line but the last takes at
// least W - 23 >= 17 bytes of the entry, which bounds the room all the lines
// can need; it is made once, and the lines go straight into the buffer.
void writeItemLines(RefillWriter& writer, std::string_view prefix, std::string_view entry) {
    const std::size_t width = writer.lineWidth;
    OutputFile& out = writer.output;
    const std::size_t mostLines = 2 + entry.size() / (width - 23);
    const std::size_t most = prefix.size() + entry.size() + mostLines * (indent.size() + 2);
    if (out.capacity - out.used < most) makeRoom(out, most);
    char* const start = out.buffer.get() + out.used;
    char* p = start;
    std::uint32_t lines = 1;
    copyBytes(p, prefix.data(), prefix.size());
    p += prefix.size();
    if (entry.size() <= width - 5) {
        putLine(p, copyOf(entry, 12, 6), copyOf(entry, 18, width - 22));
    } else {
        const std::size_t firstEnd = keptUpTo(entry, width - 5);
        putLine(p, copyOf(entry, 12, 6), copyOf(entry, 18, firstEnd - 17));
        std::string_view rest = restOf(entry, firstEnd + 1);
        while (rest.size() > width - 22) {
            const std::size_t end = keptUpTo(rest, width - 22);
            putLine(p, indent, copyOf(rest, 1, end));
            rest = restOf(rest, end + 1);
            ++lines;
        }
        putLine(p, indent, rest);
        ++lines;
    }
    out.used += static_cast<std::size_t>(p - start);
    writer.linesOnPage += lines;
}

}  // namespace tovak
