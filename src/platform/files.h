// Text files of Shift-JIS lines: reading lines from an input, writing CR LF
// lines to a buffered output. A file is either backed by the operating system
// (a handle) or held in memory (no handle), which is how tests and fuzzers run
// the converter without touching the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovak {

using FileHandle = std::intptr_t;
inline constexpr FileHandle noFile = -1;

struct InputFile {
    FileHandle handle = noFile;
    std::string name;             // the name it was opened under, for error reports
    std::vector<char> chunk;      // read buffer of a file backed by a handle
    std::string_view unread;      // bytes of the current chunk not yet taken
    bool ended = false;           // a Ctrl-Z or the physical end has been met
    bool afterCarriageReturn = false;  // an LF that comes next belongs to the last line end
};

// One line as read: at most 255 bytes of it, the rest up to its line end dropped.
struct InputLine {
    char bytes[255];
    std::size_t length = 0;
    std::string_view text() const { return {bytes, length}; }
};

struct OutputFile {
    FileHandle handle = noFile;
    std::string name;
    std::string buffer;               // lines not yet written (all of them in memory)
    std::size_t memoryLimit = 0;      // in memory: 0 for no limit
};

// Thrown by writeLine when an output held in memory passes its memoryLimit.
struct OutputLimitReached {};

// An input over bytes that the caller keeps alive.
InputFile memoryInput(std::string_view bytes, std::string name = "memory");

// An output that collects everything in buffer.
OutputFile memoryOutput(std::size_t memoryLimit = 0, std::string name = "memory");

// Reads the next line into line. A line ends at CR LF, a lone CR or a lone
// LF; a Ctrl-Z byte ends the file, and the last line needs no line end. A
// line longer than 255 bytes keeps its first 255 (254 when byte 255 would be
// the lead byte of a double-byte character). False at the end of the file.
bool readLine(InputFile& file, InputLine& line);

// Writes text and CR LF.
void writeLine(OutputFile& file, std::string_view text);

// Hands the buffered lines to the operating system.
void flushOutput(OutputFile& file);

// Provided by the platform. Opening looks the name up in the current
// directory: the name as given first, otherwise a match in any letter case.
// A failed open returns false; every later failure ends the run with the
// run-time error report and never returns.
bool openInputFile(std::string_view name, InputFile& file);
bool openOutputFile(std::string_view name, OutputFile& file);
std::size_t readBytes(InputFile& file, char* into, std::size_t capacity);
void writeBytes(OutputFile& file, const char* bytes, std::size_t count);
void closeInputFile(InputFile& file);
void closeOutputFile(OutputFile& file);  // flushes first

// Deletes the output's file by the name it was (or would have been) opened
// under. Only a file is ever removed; a failure is not reported.
void deleteOutputFile(const OutputFile& file);

}  // namespace tovak
