// The files of a run: the refill file's name, found as tovak finds its
// files, and the output, written as it is made and put in place when whole,
// through the converter's platform layer (the refill file is read a block
// at a time, refillpages.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/filenames.h"
#include "platform/files.h"

namespace tovak::print {

// `name` in the current directory as given when it exists, otherwise the
// first entry in byte order that matches it in any letter case, otherwise
// the name as given.
std::string findInAnyCase(std::string_view name);

// "-" names standard input (for the refill file) and standard output (for
// the output).
constexpr std::string_view standardInputName = "-";
constexpr std::string_view standardOutputName = "-";

// The largest standard input read, which is held whole: far beyond any
// diary (a page is a few kilobytes), short of what would exhaust a small
// machine.
constexpr std::size_t largestRefillFile = std::size_t{1} << 30;

// A name from the command line or the file system as UTF-8, as the PDF's
// title and the web page are (names are UTF-8 on Windows; on POSIX the
// bytes as given): a byte that is not part of a UTF-8 character becomes
// U+FFFD.
std::string validUtf8(std::string_view name);

// The same name with `extension` (".pdf", ".html") in place of its own (a
// name without one gets it added), in the same directory.
std::string nameBeside(std::string_view name, std::string_view extension);

// The output as it is made, so that it is never held whole: put in place
// of the file `name` when finished, so that a failure leaves an old one as
// it was, or written to the standard output for "-".
struct OutputStream {
    std::string name;
    ReplacementFile file;  // not open for the standard output
    int error = 0;         // of the first write to the standard output that failed
};

// False after saying why.
bool openOutput(const std::string& name, OutputStream& out);
void writeOutput(OutputStream& out, std::string_view bytes);
// Whether a write has failed: nothing more is worth making.
bool outputFailed(const OutputStream& out);
// Puts the output in place; false after saying why (of the first failed
// write, or of this).
bool finishOutput(OutputStream& out);

}  // namespace tovak::print
