// Whole files, as tovak-print reads and writes them: a file read at once,
// and a file replaced whole. The replacement is written to a temporary file
// beside its name and renamed over it only when complete, so that no part
// of one is ever left and an existing file stays until the new one is
// whole. Errors are the numbers a POSIX system gives (systemErrorText says
// them), and end nothing: the caller reports them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace tovak {

// The name that writes the replacement to standard output instead.
inline constexpr std::string_view standardOutputName = "-";

// The whole file (a name, not looked up in any letter case); 0, or the
// error number (a directory gives EISDIR).
int readWholeFile(const std::string& name, std::string& bytes);

// A file being replaced. One not committed is removed when it goes.
struct ReplacementFile {
    std::string path;       // the file's name
    std::string temporary;  // written first, renamed to path; empty for standard output or once committed
    FileHandle handle = noFile;
    int writeError = 0;     // the error number of the first write that failed

    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();
};

// Makes the temporary file beside path (with the permissions of the file it
// replaces, where the system has them); 0, or the error number (a
// directory's name gives EISDIR).
int openReplacement(const std::string& path, ReplacementFile& file);

// Writes the bytes; after a failure it writes nothing more and remembers
// the error for commitReplacement. False once a write has failed.
bool writeReplacement(ReplacementFile& file, const char* bytes, std::size_t count);

// Puts the file on the disk and renames it to its name; 0, or the error
// number (of the first failed write, or of this), the temporary file then
// removed with the record.
int commitReplacement(ReplacementFile& file);

}  // namespace tovak
