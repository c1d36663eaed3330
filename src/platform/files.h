// Files in the current directory, as the operating system gives them: open
// by name, read in chunks, write, close, delete. Every other part of the
// program reads lines and writes output through the records here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tovak {

using FileHandle = std::intptr_t;
inline constexpr FileHandle noFile = -1;

// What the platform keeps to read a large input through a window of memory
// mapped onto the file. Only the platform knows its parts.
struct MappedWindow;
struct MappedWindowRelease {
    void operator()(MappedWindow* state) const;
};

// A file open for reading: the handle, the name it was found under (for error
// reports) and where its bytes are read into or mapped.
struct InputFile {
    FileHandle handle = noFile;
    std::string name;
    std::unique_ptr<char[]> chunk;
    std::unique_ptr<MappedWindow, MappedWindowRelease> window;
};

// A file open for writing.
struct OutputFile {
    FileHandle handle = noFile;
    std::string name;
};

// The result of an open: 0, or the system's error number.
inline constexpr int openedFine = 0;

// Whether two names are the same in any letter case: ASCII letters only, as
// the organiser's file names (and tovak-print's paper names) are plain ASCII.
constexpr bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    constexpr auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The name of a file in the current directory: the name as given when a
// file has it, otherwise the first match in any letter case, otherwise the
// name as given.
std::string findFileName(std::string_view name);

// Opening looks the name up in the current directory with findFileName (an
// output reuses a match). A
// directory is never opened. Every failure after a successful open ends the
// run with the run-time error report and never returns.
int openInputFile(std::string_view name, InputFile& file);
int openOutputFile(std::string_view name, OutputFile& file);

// The next bytes of the file; empty at its end. They stay valid until the
// next call.
std::string_view readChunk(InputFile& file);

void writeBytes(OutputFile& file, const char* bytes, std::size_t count);
void closeInputFile(InputFile& file);
void closeOutputFile(OutputFile& file);

// Deletes the output's file by the name it was (or would have been) opened
// under. Only a file is ever removed; a failure is not reported.
void deleteOutputFile(const OutputFile& file);

// The system's reason for an error number, in the words of its messages.
std::string systemErrorText(int number);

// Whether an open failed because the file may not be written: no permission,
// or a read-only file system.
bool isWriteDenied(int number);

}  // namespace tovak
