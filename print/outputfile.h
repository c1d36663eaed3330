// The output is written to a temporary file beside its name and renamed
// over it only when complete (the platform's replacement file): no partial
// file is ever left, and an existing one stays until the new one is whole.
// "-" writes to standard output instead.
#pragma once

#include "platform/documents.h"

#include <cstddef>
#include <string>

namespace tovak::print {

// An output being written; one not committed is removed when it goes.
struct OutputTarget {
    ReplacementFile file;

    OutputTarget() = default;
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;
    ~OutputTarget();
};

// False with the reason when the temporary file cannot be made (or the
// name is a directory).
bool openOutputTarget(const std::string& path, OutputTarget& target, std::string& reason);

// Writes the bytes; after a failure it writes nothing more and remembers
// the error for commitOutputTarget.
bool writeOutputBytes(OutputTarget& target, const char* data, std::size_t length);

// Flushes the file to the disk and renames it to its name; false with the
// reason, the temporary file removed.
bool commitOutputTarget(OutputTarget& target, std::string& reason);

}  // namespace tovak::print
