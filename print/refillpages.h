// The refill file read into pages of lines: where each character of a line
// stands (column and cells), its text in UTF-8, and which lines are rules.
#pragma once

#include "cp932.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovak::print {

enum class LineKind {
    text,
    singleRule,  // only '-': between days
    doubleRule,  // only '=': after a Sunday
};

// One character of a line: where its UTF-8 text starts in the line's text,
// its first column (from 0) and the columns it takes.
struct LineChar {
    std::uint32_t textOffset = 0;
    std::uint16_t column = 0;
    std::uint8_t cells = 1;
};

struct RefillLine {
    std::string text;  // UTF-8
    std::vector<LineChar> chars;
    int columns = 0;   // half-width characters 1, double-byte characters 2
    int fileLine = 0;  // its line number in the file, from 1
    LineKind kind = LineKind::text;
};

struct RefillPage {
    std::vector<RefillLine> lines;
};

struct RefillDocument {
    std::vector<RefillPage> pages;
    int firstBadLine = 0;  // the first line with bytes that are not Shift-JIS (0: none)
    int badLines = 0;      // how many lines have such bytes
};

// Splits the file's bytes into pages: a line holding only the form-feed
// byte ends a page and is not printed; the end of the file (or a Ctrl-Z
// byte, as in files that passed through DOS tools) ends the last page, and a
// form feed at the very end leaves no empty page after it. Lines end in CR
// LF; a lone LF or CR is taken as a line end too.
RefillDocument readRefillPages(std::string_view bytes);

// The widest line in columns and the longest page in lines.
int widestLine(const RefillDocument& document);
int longestPage(const RefillDocument& document);

}  // namespace tovak::print
