// The refill file in pages of lines, read twice and never held whole: a
// first pass over its bytes finds where each page stands and what the type
// size and the warnings need (the widest line, the longest page, bytes that
// are not Shift-JIS, the first and last day); then each page is read again
// and decoded when it is drawn: where each character of a line stands
// (column and cells), its text in UTF-8, which lines are rules, and each
// line's part in its day.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cp932.h"
#include "daylines.h"
#include "formats/scheduleline.h"
#include "text/linereader.h"
#include "text/utf16.h"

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
    LineDay day;  // its part in its day: a date line or note header, and the day's kind
    bool memoHeading = false;  // the free-memo heading: the rest of the page is for notes
};

struct RefillPage {
    std::vector<RefillLine> lines;
};

// Where a page stands in the file: its bytes up to the form-feed line that
// ends it, and the number of its first line.
struct PageSpan {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    int firstLine = 1;
};

// How many lines (or pages) have a length, and the first of them (a line's
// number, or a page's from 1).
struct LengthCount {
    int count = 0;
    int first = 0;
};

// A day block: its lines, from the rule that opens it to the next rule,
// and the number of its first line. tovak never breaks a day across pages.
struct DayBlock {
    int lines = 0;
    int line = 0;
};

// A refill file saved in UTF-8 (by an editor, or converted for a UTF-8
// terminal) is read as the converter reads its inputs (text/utf8input.h):
// taken for UTF-8 by its start and turned into code page 932 a chunk at a
// time before its lines are split, its byte-order mark dropped. Its pages'
// offsets are those of the text as read.
struct Utf8Reading {
    bool utf8 = false;          // the file is UTF-8, read as code page 932
    std::size_t replaced = 0;   // characters code page 932 lacks, printed as 〓
    int firstReplacedLine = 0;  // the first line with one (from 1)
};

struct RefillDocument {
    std::vector<PageSpan> pages;
    std::uint64_t fileBytes = 0;  // of the text as read
    Utf8Reading utf8;
    Utf16Order utf16 = Utf16Order::none;     // a UTF-16 file's, read as UTF-8 is
    std::map<int, LengthCount> lineWidths;   // by columns
    std::map<int, LengthCount> pageLengths;  // by lines
    int firstBadLine = 0;  // the first line with bytes that are not Shift-JIS (0: none)
    int badLines = 0;      // how many lines have such bytes
    int ruleLines = 0;
    std::string firstDate;  // the first and last day's date (YYYY-MM-DD), or empty
    std::string lastDate;
    // Days with appointments whose date, as the schedule line gave it, is no
    // real date: how many, and the first few (the line and what is wrong).
    static constexpr std::size_t namedSlips = 5;
    std::size_t slips = 0;
    std::vector<std::pair<int, LineForm>> firstSlips;
    int ctrlZLine = 0;            // a Ctrl-Z with more text after it ends the file here (0: none)
    std::size_t unreadBytes = 0;  // the bytes after it
    // tovak ends every refill file with the rule line that closes its last
    // day, as wide as its other rules. A file whose text ends otherwise was
    // cut short (tovak stopped, the disk full): the number of its last line
    // (0: it ends as tovak ends it).
    int cutShortLine = 0;
    // The day blocks in file order, for the pages tovak would make of them
    // with another /L.
    std::vector<DayBlock> days;
};

// The widest line in columns and the longest page in lines.
int widestLine(const RefillDocument& document);
int longestPage(const RefillDocument& document);

// The pages of the file's bytes, in memory. A line holding only the
// form-feed byte ends a page and is not printed; the end of the file (or a
// Ctrl-Z byte, as in files that passed through DOS tools) ends the last
// page, and a form feed at the very end leaves no empty page after it.
// Lines end in CR LF; a lone LF or CR is taken as a line end too.
RefillDocument scanRefillBytes(std::string_view bytes);

// The same for a file, read a block at a time; an error number, or 0.
int scanRefillFile(const std::string& name, RefillDocument& document);

// Where pages are read from for drawing: the bytes in memory, or the file
// by its name, through as many readers as the order of the pages needs
// (one for pages in order, one for each slot of an imposed sheet), each
// moving only forwards.
struct PageReader {
    std::string_view bytes;  // the file in memory; empty: read `name`
    std::string name;
    struct Cursor {
        LineReader input;      // the file, or the bytes in memory in UTF-8
        std::uint64_t at = 0;  // the offset in the text as read where `chunk` begins
        std::string_view chunk;
    };
    std::vector<Cursor> cursors;
    std::string pageBytes;
    int error = 0;  // of the first open that failed
};

// Page `page` (from 0) decoded into `into`; false after an open failed.
bool readRefillPage(PageReader& reader, const RefillDocument& document, int page, RefillPage& into);

}  // namespace tovak::print
