// Reading a text file line by line. A line ends at CR LF, a lone CR or a lone
// LF; a Ctrl-Z byte ends the file, and the last line needs no line end. A line
// longer than 255 bytes keeps its first 255 (254 when byte 255 would be the
// lead byte of a double-byte character).
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/fastpaths.h"
#include "platform/files.h"
#include "text/bytestring.h"
#include "text/utf8input.h"

namespace tovak {

inline constexpr char ctrlZ = 0x1A;  // ends a text file

// A line as the reader hands it out, with what the reader learnt of it.
struct Line {
    PaddedText text;  // valid until the next read
    // False when the line is known to hold no byte below 0x1B (no tab, form
    // feed or other control byte).
    bool mayHoldControlBytes = true;
};

// The input of a file open in the platform, or of bytes in memory (then the
// file has no handle and unread holds all of them).
struct LineReader {
    InputFile file;
    std::string_view unread;           // bytes of the current chunk not yet taken
    bool ended = false;                // a Ctrl-Z or the physical end has been met
    bool afterCarriageReturn = false;  // an LF that comes next belongs to the last line end
    BoundedString spill;               // a line that began in an earlier chunk
    // A file in UTF-8, read through the conversion to code page 932
    // (utf8input.h); none for Shift-JIS.
    std::unique_ptr<Utf8Input> utf8;
    // An input that has been ASCII so far, its charset not yet chosen.
    AsciiStart asciiStart;
};

// A reader over bytes that the caller keeps alive.
LineReader memoryInput(std::string_view bytes);

// The index of the first CR, LF or Ctrl-Z in data, or size when there is
// none; lowBefore tells whether another byte below 0x1B comes before it.
// Where the processor has vectors, 64 bytes at a time are tested for a byte
// of 0x1A or below, and only such a byte is looked at on its own.
std::size_t findLineEnd(const char* data, std::size_t size, bool& lowBefore);

// The same search one byte at a time.
std::size_t findLineEndPlain(const char* data, std::size_t size, bool& lowBefore);

// The bytes the next reads take, with the file's first chunk read in when
// nothing has been read yet; empty at the end. Looking does not move the
// reader on: the first chunk holds at least the first 256 KiB of a file (or
// all of it), so that a file's start can be judged before it is read.
std::string_view peekInput(LineReader& reader);

// The next chunk of the input as the line reader takes it (through the
// conversion of a UTF-8 input, past the choice at the first byte beyond
// ASCII), for a reader of whole chunks; empty at the end.
std::string_view readInputChunk(LineReader& reader);

// Any line: across chunks, too long, ended by Ctrl-Z or at the file's end.
bool readLineAnyWay(LineReader& reader, Line& line);

// Reads the next line; false at the end of the file. The line's text is
// padded. The usual line lies whole in the unread bytes with readAllowance
// bytes after it, ends in CR or LF and fits the capacity: it is taken here at
// once; everything else takes the long way, which hands a line near the end
// of the bytes out of the spill buffer.
inline bool readLine(LineReader& reader, Line& line) {
    const char* data = reader.unread.data();
    std::size_t size = reader.unread.size();
    if (reader.afterCarriageReturn && size > 0 && data[0] == '\n') {
        ++data;
        --size;
    }
    if constexpr (!fastPaths) return readLineAnyWay(reader, line);
    if (size > 0) {
        bool lowBefore = false;
        const std::size_t n = findLineEnd(data, size, lowBefore);
        if (n + readAllowance <= size && n <= lineCapacity && data[n] != ctrlZ) {
            line = Line{PaddedText(data, n), lowBefore};
            reader.afterCarriageReturn = data[n] == '\r';
            reader.unread = std::string_view(data + n + 1, size - n - 1);
            return true;
        }
    }
    return readLineAnyWay(reader, line);
}

}  // namespace tovak
