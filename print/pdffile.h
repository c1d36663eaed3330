// The PDF is written to a temporary file beside its name and renamed over
// it only when complete: no partial PDF is ever left, and an existing one
// stays until the new one is whole. "-" writes to standard output instead.
#pragma once

#include <cstddef>
#include <string>

namespace tovak::print {

struct PdfTarget {
    std::string path;       // the PDF's name
    std::string temporary;  // written first, renamed to path
    int fd = -1;
    int writeError = 0;     // the system's error number of the first failed write
};

// False with the reason when the temporary file cannot be made (or the
// name is a directory).
bool openPdfTarget(const std::string& path, PdfTarget& target, std::string& reason);

// Writes the bytes; after a failure it writes nothing more and remembers
// the error for commitPdfTarget.
bool writePdfBytes(PdfTarget& target, const unsigned char* data, std::size_t length);

// Flushes the file to the disk and renames it to its name; false with the
// reason, the temporary file removed.
bool commitPdfTarget(PdfTarget& target, std::string& reason);

// Closes and removes the temporary file.
void abandonPdfTarget(PdfTarget& target);

}  // namespace tovak::print
