// A refill file saved in UTF-8 (by an editor, or converted for a UTF-8
// terminal) read as the converter reads its inputs: taken for UTF-8 by its
// start, turned into code page 932 line by line, its byte-order mark
// dropped. A Shift-JIS file is read as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovak::print {

struct Utf8Reading {
    bool utf8 = false;          // the file is UTF-8, read as code page 932
    std::size_t skipped = 0;    // the byte-order mark's bytes at its start
    std::size_t replaced = 0;   // characters code page 932 lacks, printed as 〓
    int firstReplacedLine = 0;  // the first line with one (from 1)
};

// How a file that starts with these bytes (its first 64 KiB or all of it)
// is read.
Utf8Reading utf8ReadingOf(std::string_view start);

// A line of a UTF-8 file as code page 932, into `out`; the characters it
// lacks are counted with the line's number.
void lineAsCp932(std::string_view line, int lineNumber, Utf8Reading& reading, std::string& out);

}  // namespace tovak::print
