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
    reader.unread = readInputChunk(reader);
    if (reader.unread.empty()) {
        reader.ended = true;
        return false;
    }
    return true;
}

}  // namespace

std::string_view readInputChunk(LineReader& reader) {
    if (reader.utf8 != nullptr) [[unlikely]]
        return readUtf8Chunk(reader);
    if (!reader.file.handle.isOpen()) return {};
    reader.unread = readChunk(reader.file);
    if (reader.asciiStart.open) [[unlikely]]
        chooseAtFirstByteBeyondAscii(reader);
    return reader.unread;
}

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

namespace {

// How a piece of a line ends: at the end of the chunk (the line goes on in
// the next), at a CR or LF, or at a Ctrl-Z.
enum class PieceEnd { chunk, line, file };

struct LinePiece {
    std::string_view text;
    PieceEnd end;
    bool low;  // a byte below 0x1B other than the end
};

// Makes unread hold the next bytes, past an LF that completes the CR LF of
// the last line; false at the end of the file.
bool moreInput(LineReader& reader) {
    for (;;) {
        if (reader.unread.empty() && !fillInput(reader)) return false;
        if (!reader.afterCarriageReturn) return true;
        reader.afterCarriageReturn = false;
        if (reader.unread.front() != '\n') return true;
        reader.unread.remove_prefix(1);
    }
}

// The bytes of unread up to the next line end, taken with it.
LinePiece takePiece(LineReader& reader) {
    const char* const data = reader.unread.data();
    const std::size_t size = reader.unread.size();
    bool low = false;
    const std::size_t n = findLineEnd(data, size, low);
    const std::string_view text(data, n);
    if (n == size) {
        reader.unread = {};
        return {text, PieceEnd::chunk, low};
    }
    const char end = data[n];
    if (end == ctrlZ) {
        reader.ended = true;
        reader.unread = {};
        return {text, PieceEnd::file, low};
    }
    reader.unread.remove_prefix(n + 1);
    reader.afterCarriageReturn = end == '\r';
    return {text, PieceEnd::line, low};
}

// Whether the allowance after text, which lies in the chunk before unread,
// is in the chunk too.
bool paddedWhereItStands(const LineReader& reader, std::string_view text) {
    const char* const unreadEnd = reader.unread.data() + reader.unread.size();
    return !reader.unread.empty() && text.data() + text.size() + readAllowance <= unreadEnd;
}

}  // namespace

// A line that lies in one chunk is handed out where it stands; a line that
// runs across chunks is gathered in the spill buffer, and so is a line near
// the end of the bytes, so that the allowance after it is readable.
bool readLineAnyWay(LineReader& reader, Line& line) {
    BoundedString& spill = reader.spill;
    spill.clear();
    std::string_view text;  // the line where it stands, unless spilled
    bool spilled = false;
    std::size_t length = 0;  // every byte of the line, kept or not
    bool low = false;
    PieceEnd end = PieceEnd::file;
    while (moreInput(reader)) {
        const LinePiece piece = takePiece(reader);
        length += piece.text.size();
        low = low || piece.low;
        if (spilled || piece.end == PieceEnd::chunk) {
            spill.append(piece.text.substr(0, lineCapacity - spill.length));
            spilled = true;
        } else {
            text = piece.text;
        }
        end = piece.end;
        if (end != PieceEnd::chunk) break;
    }
    if (!spilled && !paddedWhereItStands(reader, text)) {
        spill.append(text.substr(0, lineCapacity));
        spilled = true;
    }
    text = spilled ? spill.text() : text.substr(0, lineCapacity);
    // A line longer than the buffer keeps no half character at the cut.
    if (length > lineCapacity && startsDoubleByteAt(text, text.size())) text.remove_suffix(1);
    line = Line{PaddedText(text.data(), text.size()), low};
    return length > 0 || end == PieceEnd::line;
}

}  // namespace tovak
