#include "writer/itemlines.h"

#include <cassert>
#include <cstring>

#include "formats/refilllayout.h"
#include "formats/scheduleline.h"
#include "platform/fastpaths.h"
#include "text/bytestring.h"
#include "text/sjis.h"

namespace tovak {

namespace {

constexpr std::string_view indent = "                      ";  // under the text column
static_assert(indent.size() == continuationIndent);

// Every continuation line but the last takes at least this many bytes of
// the entry, whatever the line width.
constexpr std::size_t shortestPiece = minLineWidth - continuationIndent - 1;

// The most bytes the lines of an entry of size bytes can take.
constexpr std::size_t mostBytesFor(std::size_t prefix, std::size_t size) {
    return prefix + size + (2 + size / shortestPiece) * (continuationIndent + 2);
}

// The last byte a piece keeps when it would end at byte last of text: one
// byte earlier when the byte at last starts a double-byte character, which
// then goes whole to the next line. Only that one byte is looked at.
std::size_t keptUpTo(std::string_view text, std::size_t last) {
    return last - static_cast<std::size_t>(startsDoubleByteAt(text, last));
}

// The last piece of an entry: its length differs from entry to entry, and a
// copy that branches on it mispredicts. A piece of up to readAllowance bytes
// goes in one move of that size, reading past the entry into its padding and
// writing into the output's allowance after the piece.
static_assert(readAllowance <= overwriteAllowance,
              "the last piece's move must stay within the output's allowance");
void putLastPiece(OutputReservation& room, PaddedText piece) {
    if constexpr (!fastPaths) return putBytes(room, piece);
    if (piece.size() > readAllowance) return putBytes(room, piece);
    assert(fitsInRoom(room, piece.size()) && fitsWithAllowance(room, readAllowance));
    char word[readAllowance];
    std::memcpy(word, piece.data(), sizeof word);
    std::memcpy(room.next, word, sizeof word);
    room.next += piece.size();
}

}  // namespace

// The first line holds the entry up to byte W - 5, each continuation line
// W - 22 bytes of the rest. Every continuation line but the last takes at
// least W - 23 >= 17 bytes of the entry, which bounds the room all the lines
// can need: it is reserved once, and the lines go straight into the buffer.
// Below, from and to are 0-based offsets into the entry.
void writeItemLines(RefillWriter& writer, std::string_view prefix, PaddedText entry) {
    const std::size_t firstEnd = writer.lineWidth - firstLineEndBeforeWidth;
    const std::size_t pieceWidth = writer.lineWidth - continuationIndent;
    const std::size_t size = entry.size();
    const char* const text = entry.data();
    OutputReservation room = reserveOutput(writer.output, mostBytesFor(prefix.size(), size));
    putBytes(room, prefix);
    putBytes(room, bytesAt(entry, timeField.start, timeField.length));
    std::size_t to = size <= firstEnd ? size : keptUpTo(entry, firstEnd);
    constexpr std::size_t textFrom = textStart - 1;
    if (to > textFrom) putBytes(room, {text + textFrom, to - textFrom});
    putLineEnd(room);
    std::uint32_t lines = 1;
    // Continuation lines while the rest is wider than one, then the last
    // piece.
    while (size - to > pieceWidth) {
        const std::size_t from = to;
        to = from + keptUpTo({text + from, size - from}, pieceWidth);
        putBytes(room, indent);
        putBytes(room, {text + from, to - from});
        putLineEnd(room);
        ++lines;
    }
    if (to < size) {
        putBytes(room, indent);
        putLastPiece(room, entry.tailFrom(to));
        putLineEnd(room);
        ++lines;
    }
    commitOutput(writer.output, room);
    writer.linesOnPage += lines;
}

}  // namespace tovak
