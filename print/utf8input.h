// A refill file saved in UTF-8 (by an editor, or converted for a UTF-8
// terminal) read as the converter reads its inputs: taken for UTF-8 by its
// start, turned into code page 932 line by line, its byte-order mark
// dropped. A Shift-JIS file is left as it is.
#pragma once

#include <cstddef>
#include <string>

namespace tovak::print {

struct Utf8Reading {
    bool utf8 = false;           // the file was UTF-8 and is now code page 932
    std::size_t replaced = 0;    // characters code page 932 lacks, now 〓
    int firstReplacedLine = 0;   // the first line with one (from 1)
};

Utf8Reading readAsCp932(std::string& bytes);

}  // namespace tovak::print
