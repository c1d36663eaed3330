// Whole files for the programs beside the converter (tovak-print): a file
// read into memory at once, and a file written through a temporary file
// beside its name that takes the name only when complete, so that no partial
// file is ever left and the file it replaces stays until the new one is
// whole. Names are used as given; errors are the numbers a POSIX system
// gives (systemErrorText has their words).
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace tovak {

// The whole file: 0, or the error number (EISDIR for a directory).
int readWholeFile(const std::string& name, std::string& bytes);

// The name "-" stands for the standard output, written to directly.
inline constexpr std::string_view standardOutputName = "-";

struct ReplacementFile {
    std::string path;       // the name it takes
    std::string temporary;  // written first; empty for the standard output
    FileHandle handle = noFile;
    int writeError = 0;     // of the first write that failed
};

// Makes the temporary file (hidden on POSIX, beginning with a dot), which an
// interrupted run removes: 0, or the error number (EISDIR when path is a
// directory). The file gets the permissions of the one it replaces.
int openReplacementFile(const std::string& path, ReplacementFile& file);

// After a failed write nothing more is written; the error waits for the
// commit.
bool writeReplacementFile(ReplacementFile& file, std::string_view bytes);

// Puts the bytes on the disk and gives the file its name: 0, or the error
// number with the temporary file removed. Either way the file is done with:
// abandoning it afterwards does nothing.
int commitReplacementFile(ReplacementFile& file);

// Closes and removes the temporary file.
void abandonReplacementFile(ReplacementFile& file);

}  // namespace tovak
