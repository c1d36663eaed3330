// Text files of Shift-JIS lines: reading lines from an input, writing CR LF
// lines to a buffered output. A file is either backed by the operating system
// (a handle) or held in memory (no handle), which is how tests and fuzzers run
// the converter without touching the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "text/bytestring.h"

namespace tovak {

using FileHandle = std::intptr_t;
inline constexpr FileHandle noFile = -1;

// What the platform keeps to read a large input through a window of memory
// mapped onto the file. Only the platform knows its parts.
struct MappedWindow;
struct MappedWindowRelease {
    void operator()(MappedWindow* state) const;
};

struct InputFile {
    FileHandle handle = noFile;
    std::string name;             // the name it was opened under, for error reports
    std::unique_ptr<char[]> chunk;  // read buffer of a file backed by a handle
    std::unique_ptr<MappedWindow, MappedWindowRelease> window;  // where the platform maps the file
    std::string_view unread;      // bytes of the current chunk not yet taken
    bool ended = false;           // a Ctrl-Z or the physical end has been met
    bool afterCarriageReturn = false;  // an LF that comes next belongs to the last line end
    BoundedString spill;          // a line that began in an earlier chunk
    // False when the last line read is known to hold no byte below 0x1B
    // (no tab, form feed or other control byte).
    bool controlBytesInLine = true;
};

struct OutputFile {
    FileHandle handle = noFile;
    std::string name;
    std::unique_ptr<char[]> buffer;   // lines not yet written (all of them in memory)
    std::size_t used = 0;
    std::size_t capacity = 0;
    std::size_t memoryLimit = 0;      // in memory: 0 for no limit
};

// The bytes waiting in the output's buffer: for an output in memory, all it got.
inline std::string_view bufferedBytes(const OutputFile& file) {
    return {file.buffer.get(), file.used};
}

// Thrown by makeRoom when an output held in memory would pass its memoryLimit.
struct OutputLimitReached {};

// An input over bytes that the caller keeps alive.
InputFile memoryInput(std::string_view bytes, std::string name = "memory");

// An output that collects everything in buffer.
OutputFile memoryOutput(std::size_t memoryLimit = 0, std::string name = "memory");

inline constexpr char ctrlZ = 0x1A;  // ends a text file

// readLine for any line: across chunks, too long, or ended by Ctrl-Z.
bool readLineAnyWay(InputFile& file, std::string_view& line);

// The index of the first CR, LF or Ctrl-Z in data, or size when there is
// none; lowBefore tells whether another byte below 0x1B comes before it.
std::size_t findLineEnd(const char* data, std::size_t size, bool& lowBefore);

// The same search from index i on, with no more than 16-byte vectors: what
// findLineEnd does where the processor has no wider ones.
std::size_t findLineEndFrom(const char* data, std::size_t size, std::size_t i, bool& lowBefore);

// Reads the next line; line stays valid until the next read. A line ends at
// CR LF, a lone CR or a lone LF; a Ctrl-Z byte ends the file, and the last
// line needs no line end. A line longer than 255 bytes keeps its first 255
// (254 when byte 255 would be the lead byte of a double-byte character).
// False at the end of the file.
// The usual line lies whole in the unread bytes, ends in CR or LF and fits
// the capacity: it is taken here at once; anything else takes the long way.
inline bool readLine(InputFile& file, std::string_view& line) {
    const char* data = file.unread.data();
    std::size_t size = file.unread.size();
    if (file.afterCarriageReturn && size > 0 && data[0] == '\n') {
        ++data;
        --size;
    }
    if (size > 0) {
        bool lowBefore = false;
        const std::size_t n = findLineEnd(data, size, lowBefore);
        if (n < size && n <= lineCapacity && data[n] != ctrlZ) {
            line = std::string_view(data, n);
            file.controlBytesInLine = lowBefore;
            file.afterCarriageReturn = data[n] == '\r';
            file.unread = std::string_view(data + n + 1, size - n - 1);
            return true;
        }
    }
    file.controlBytesInLine = true;
    return readLineAnyWay(file, line);
}

// Makes room for count more bytes in the output's buffer: a file's buffer is
// written out, a buffer in memory grows (up to its memoryLimit). Callers may
// ask for more room than they then fill.
void makeRoom(OutputFile& file, std::size_t count);

// Writes head, tail and CR LF as one line.
inline void writeLine(OutputFile& file, std::string_view head, std::string_view tail = {}) {
    const std::size_t count = head.size() + tail.size() + 2;
    if (file.capacity - file.used < count) makeRoom(file, count);
    char* out = file.buffer.get() + file.used;
    copyBytes(out, head.data(), head.size());
    out += head.size();
    copyBytes(out, tail.data(), tail.size());
    out += tail.size();
    out[0] = '\r';
    out[1] = '\n';
    file.used += count;
}

// Hands the buffered lines to the operating system.
void flushOutput(OutputFile& file);

// Provided by the platform. Opening looks the name up in the current
// directory: the name as given first, otherwise a match in any letter case.
// A failed open returns false; every later failure ends the run with the
// run-time error report and never returns.
bool openInputFile(std::string_view name, InputFile& file);
bool openOutputFile(std::string_view name, OutputFile& file);
// The next bytes of the file; empty at its end. They stay valid until the
// next call.
std::string_view readChunk(InputFile& file);
void writeBytes(OutputFile& file, const char* bytes, std::size_t count);
void closeInputFile(InputFile& file);
void closeOutputFile(OutputFile& file);  // flushes first

// Deletes the output's file by the name it was (or would have been) opened
// under. Only a file is ever removed; a failure is not reported.
void deleteOutputFile(const OutputFile& file);

}  // namespace tovak
