#include "refillpages.h"

#include <algorithm>
#include <functional>

#include "formats/lines.h"
#include "formats/refilllayout.h"
#include "platform/charset.h"
#include "text/linereader.h"
#include "text/utf8input.h"

namespace tovak::print {

namespace {

// The file is scanned this much at a time when it is in memory.
constexpr std::size_t scanBlockSize = std::size_t{256} * 1024;

LineKind kindOf(RefillLineKind role) {
    if (role == RefillLineKind::singleRule) return LineKind::singleRule;
    if (role == RefillLineKind::doubleRule) return LineKind::doubleRule;
    return LineKind::text;
}

// One line's bytes (without its line end) as characters in cells.
void decodeLine(std::string_view bytes, RefillLine& line) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        LineChar placed;
        placed.textOffset = static_cast<std::uint32_t>(line.text.size());
        placed.column = static_cast<std::uint16_t>(line.columns);
        const DecodedChar decoded = decodeCp932Char(bytes.substr(at), line.text);
        placed.cells = static_cast<std::uint8_t>(decoded.columns);
        line.chars.push_back(placed);
        line.columns += decoded.columns;
        at += decoded.bytes;
    }
}

void count(std::map<int, LengthCount>& counts, int length, int which) {
    LengthCount& entry = counts[length];
    if (entry.count++ == 0) entry.first = which;
}

// The first pass, fed the file's bytes a block at a time.
struct Scan {
    RefillDocument document;
    std::string pending;          // bytes not yet taken as lines
    std::uint64_t pendingAt = 0;  // their offset in the file
    bool started = false;         // the file's start has been looked at
    bool ended = false;           // a Ctrl-Z ended the text
    int ctrlZLine = 0;            // the line it stands on
    bool textAfterCtrlZ = false;  // more than line ends and Ctrl-Z after it
    int line = 0;
    int pageLines = 0;
    DayReader days;
    std::size_t ruleWidth = 0;  // of the first rule line
    bool closedByRule = false;  // the last line is a rule as wide as the first
    bool inDay = false;         // a day block is open: its lines are counted
};

// The text of an input as read, a chunk at a time: a UTF-8 or UTF-16 input
// through the converter's conversion, any other as it stands.
std::string_view firstChunk(LineReader& input) {
    const InputCharset charset = chooseInputCharset(input);
    return charset == InputCharset::utf8 || charset == InputCharset::utf16 ? input.unread
                                                                           : peekInput(input);
}

std::string_view nextChunk(LineReader& input) {
    input.unread = {};  // taken
    return readInputChunk(input);
}

void endPage(Scan& scan, std::uint64_t end) {
    PageSpan& page = scan.document.pages.back();
    page.length = end - page.offset;
    count(scan.document.pageLengths, scan.pageLines, static_cast<int>(scan.document.pages.size()));
    scan.pageLines = 0;
}

void takeLine(Scan& scan, std::string_view bytes, std::uint64_t at, std::uint64_t next) {
    ++scan.line;
    RefillDocument& document = scan.document;
    scan.closedByRule = false;
    if (bytes == pageBreakLine) {
        scan.inDay = false;
        endPage(scan, at);
        document.pages.push_back({next, 0, scan.line + 1});
        return;
    }
    const std::string_view line = bytes;
    ++scan.pageLines;
    // Columns are bytes: one for a half-width character or a stray byte,
    // two for a double-byte character.
    count(document.lineWidths, static_cast<int>(line.size()), scan.line);
    if (cp932ToUtf8(line).replaced > 0 && document.badLines++ == 0)
        document.firstBadLine = scan.line;
    const RefillLineKind role = readDayLine(scan.days, line).role;
    // The day blocks: a rule opens one, unless the free-memo heading after
    // it shows a page break's.
    if (isRule(role)) {
        document.days.push_back({1, scan.line});
        scan.inDay = true;
    } else if (role == RefillLineKind::memoHeading) {
        if (scan.inDay && document.days.back().lines == 1) document.days.pop_back();
        scan.inDay = false;
    } else if (scan.inDay) {
        ++document.days.back().lines;
    }
    if (isRule(role)) {
        ++document.ruleLines;
        if (scan.ruleWidth == 0) scan.ruleWidth = line.size();
        scan.closedByRule = line.size() == scan.ruleWidth && line.size() >= minLineWidth;
    }
    // A day with appointments is headed by its first line's date bytes as
    // they were typed, which may be no real date.
    if (role == RefillLineKind::firstItem) {
        const LineForm form = dateForm(line);
        if (form != LineForm::wellFormed && document.slips++ < RefillDocument::namedSlips)
            document.firstSlips.emplace_back(scan.line, form);
    }
}

// Takes the complete lines of the pending bytes (all of them when final).
void takeLines(Scan& scan, bool final) {
    const std::string_view bytes = scan.pending;
    std::size_t at = 0;
    LineSpan span;
    while (at < bytes.size() && nextLine(bytes, at, final, span)) {
        takeLine(scan, bytes.substr(at, span.end - at), scan.pendingAt + at,
                 scan.pendingAt + span.next);
        at = span.next;
    }
    scan.pending.erase(0, at);
    scan.pendingAt += at;
}

void scanBlock(Scan& scan, std::string_view block) {
    RefillDocument& document = scan.document;
    document.fileBytes += block.size();
    if (!scan.started) {
        scan.started = true;
        document.pages.push_back({0, 0, 1});
    }
    std::string_view rest;
    if (scan.ended) {
        rest = block;
    } else {
        const std::size_t stop = block.find(ctrlZ);
        scan.pending.append(block.substr(0, stop));
        if (stop == std::string_view::npos) {
            takeLines(scan, false);
            return;
        }
        // The text ends at the Ctrl-Z: a line cut by it is a line.
        const bool cutLine =
            !scan.pending.empty() && scan.pending.back() != '\n' && scan.pending.back() != '\r';
        takeLines(scan, true);
        scan.ended = true;
        scan.ctrlZLine = scan.line + (cutLine ? 0 : 1);
        rest = block.substr(stop + 1);
    }
    // After a Ctrl-Z: what is not read, and whether it is more than line
    // ends and Ctrl-Z bytes.
    document.unreadBytes += rest.size();
    scan.textAfterCtrlZ =
        scan.textAfterCtrlZ || rest.find_first_not_of("\x1A\r\n") != std::string_view::npos;
}

RefillDocument finishScan(Scan& scan) {
    if (!scan.started) scanBlock(scan, {});
    if (!scan.ended) takeLines(scan, true);
    endPage(scan, scan.pendingAt);
    RefillDocument document = std::move(scan.document);
    if (scan.textAfterCtrlZ) {
        document.ctrlZLine = scan.ctrlZLine;
    } else {
        document.unreadBytes = 0;
    }
    if (document.pages.size() > 1 && document.pages.back().length == 0) {
        document.pages.pop_back();
        // The empty page counted last is not a page.
        auto empty = document.pageLengths.find(0);
        if (empty != document.pageLengths.end() && --empty->second.count == 0)
            document.pageLengths.erase(empty);
    }
    document.firstDate = scan.days.firstDate;
    document.lastDate = scan.days.lastDate;
    if (scan.line > 0 && !scan.closedByRule) document.cutShortLine = scan.line;
    // The rule that closes the file closes its last day: it opens none.
    if (scan.closedByRule) document.days.pop_back();
    return document;
}

// The conversion of a UTF-8 input stops at a Ctrl-Z: what follows it is
// looked at in the input's own bytes (a Ctrl-Z is never part of a UTF-8
// character), read again from the start.
void scanAfterCtrlZ(Scan& scan, LineReader& raw) {
    bool after = false;
    for (std::string_view chunk = peekInput(raw); !chunk.empty(); chunk = nextChunk(raw)) {
        if (!after) {
            const std::size_t stop = chunk.find(ctrlZ);
            if (stop == std::string_view::npos) continue;
            after = true;
            chunk.remove_prefix(stop + 1);
        }
        scan.document.unreadBytes += chunk.size();
        scan.textAfterCtrlZ =
            scan.textAfterCtrlZ || chunk.find_first_not_of("\x1A\r\n") != std::string_view::npos;
    }
}

// The first pass over an input, a block at a time; `reopen` opens the same
// input again, from its start (false when it cannot).
RefillDocument scanInput(LineReader& input, const std::function<bool(LineReader&)>& reopen) {
    Scan scan;
    for (std::string_view chunk = firstChunk(input); !chunk.empty(); chunk = nextChunk(input))
        for (std::size_t at = 0; at < chunk.size(); at += scanBlockSize)
            scanBlock(scan, chunk.substr(at, scanBlockSize));
    if (LineReader raw; input.utf8 && scan.ended && reopen(raw)) scanAfterCtrlZ(scan, raw);
    RefillDocument document = finishScan(scan);
    const MissingCharacters missing = missingCharacters(input);
    document.utf8 = {input.utf8 != nullptr, static_cast<std::size_t>(missing.count),
                     static_cast<int>(missing.firstLine)};
    if (input.utf8) document.utf16 = input.utf8->utf16;
    return document;
}

// The bytes [offset, offset + length) of the text as read, through the
// cursor that stands nearest before them (a new one when none does). Bytes
// in memory that need no conversion are taken as they are.
bool readSpan(PageReader& reader, bool converted, std::uint64_t offset, std::uint64_t length,
              std::string& into) {
    into.clear();
    const bool inMemory = reader.name.empty() || !reader.bytes.empty();
    if (inMemory && !converted) {
        into.assign(reader.bytes.substr(static_cast<std::size_t>(offset),
                                        static_cast<std::size_t>(length)));
        return true;
    }
    PageReader::Cursor* cursor = nullptr;
    for (PageReader::Cursor& candidate : reader.cursors) {
        if (candidate.at <= offset && (cursor == nullptr || candidate.at > cursor->at))
            // cppcheck-suppress useStlAlgorithm
            cursor = &candidate;
    }
    if (cursor == nullptr) {
        PageReader::Cursor fresh;
        if (inMemory) {
            fresh.input = memoryInput(reader.bytes);
        } else if (const int error = openInputFile(reader.name, fresh.input.file);
                   error != openedFine) {
            reader.error = error;
            return false;
        }
        fresh.chunk = firstChunk(fresh.input);
        reader.cursors.push_back(std::move(fresh));
        cursor = &reader.cursors.back();
    }
    const std::uint64_t end = offset + length;
    while (!cursor->chunk.empty() && cursor->at + cursor->chunk.size() <= offset) {
        cursor->at += cursor->chunk.size();
        cursor->chunk = nextChunk(cursor->input);
    }
    while (!cursor->chunk.empty() && cursor->at < end) {
        const std::uint64_t from = std::max(offset, cursor->at);
        const std::uint64_t to = std::min(end, cursor->at + cursor->chunk.size());
        into.append(cursor->chunk.substr(static_cast<std::size_t>(from - cursor->at),
                                         static_cast<std::size_t>(to - from)));
        if (to < cursor->at + cursor->chunk.size()) break;
        cursor->at += cursor->chunk.size();
        cursor->chunk = nextChunk(cursor->input);
    }
    return true;
}

}  // namespace

int widestLine(const RefillDocument& document) {
    return document.lineWidths.empty() ? 0 : document.lineWidths.rbegin()->first;
}

int longestPage(const RefillDocument& document) {
    return document.pageLengths.empty() ? 0 : document.pageLengths.rbegin()->first;
}

RefillDocument scanRefillBytes(std::string_view bytes) {
    LineReader input = memoryInput(bytes);
    return scanInput(input, [bytes](LineReader& raw) {
        raw = memoryInput(bytes);
        return true;
    });
}

int scanRefillFile(const std::string& name, RefillDocument& document) {
    LineReader input;
    const int error = openInputFile(name, input.file);
    if (error != openedFine) return error;
    document = scanInput(
        input, [&name](LineReader& raw) { return openInputFile(name, raw.file) == openedFine; });
    closeInputFile(input.file);
    return 0;
}

bool readRefillPage(PageReader& reader, const RefillDocument& document, int page,
                    RefillPage& into) {
    into.lines.clear();
    const PageSpan& span = document.pages[static_cast<std::size_t>(page)];
    if (!readSpan(reader, document.utf8.utf8, span.offset, span.length, reader.pageBytes))
        return false;
    std::string_view bytes = reader.pageBytes;
    DayReader days;
    int lineNumber = span.firstLine;
    std::size_t at = 0;
    LineSpan next;
    while (at < bytes.size() && nextLine(bytes, at, true, next)) {
        const std::string_view content = bytes.substr(at, next.end - at);
        at = next.next;
        RefillLine line;
        line.fileLine = lineNumber++;
        decodeLine(content, line);
        line.day = readDayLine(days, content);
        line.kind = kindOf(line.day.role);
        line.memoHeading = line.day.role == RefillLineKind::memoHeading;
        into.lines.push_back(std::move(line));
    }
    return true;
}

}  // namespace tovak::print
