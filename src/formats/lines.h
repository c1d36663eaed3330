// A file's bytes split into lines as the converter reads them: a line ends at
// CR LF, a lone CR or a lone LF, and a Ctrl-Z ends the text. The converter's
// own reader (text/linereader.h) keeps this rule, a chunk at a time and with
// its lines cut to 255 bytes; these are the whole lines of bytes in memory.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tovak {

// The organiser's line end, written after every line.
inline constexpr std::string_view organiserLineEnd = "\r\n";

// Where the line that starts at an offset ends (before its line end) and
// where the next one starts.
struct LineSpan {
    std::size_t end = 0;
    std::size_t next = 0;
};

// The line that starts at `at`. False when the bytes end before the line
// does and more may follow (`final` false): a line without its end, or a CR
// at the very end whose LF may come in the next bytes.
bool nextLine(std::string_view bytes, std::size_t at, bool final, LineSpan& span);

// A line: its text, and its text with its line end.
struct FileLine {
    std::string_view text;
    std::string_view whole;
};

struct SplitFile {
    std::vector<FileLine> lines;
    std::string_view tail;  // a Ctrl-Z and whatever follows it
};

SplitFile splitLines(std::string_view bytes);

}  // namespace tovak
