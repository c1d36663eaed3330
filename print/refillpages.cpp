#include "refillpages.h"

#include <algorithm>

namespace tovak::print {

namespace {

constexpr char formFeed = '\x0C';
constexpr char endOfFile = '\x1A';  // Ctrl-Z

LineKind kindOf(std::string_view bytes) {
    if (bytes.empty()) return LineKind::text;
    if (bytes.find_first_not_of('-') == std::string_view::npos) return LineKind::singleRule;
    if (bytes.find_first_not_of('=') == std::string_view::npos) return LineKind::doubleRule;
    return LineKind::text;
}

// One line's bytes (without its line end) as characters in cells; true when
// all of them are Shift-JIS.
bool decodeLine(std::string_view bytes, RefillLine& line) {
    bool valid = true;
    std::size_t at = 0;
    while (at < bytes.size()) {
        LineChar placed;
        placed.textOffset = static_cast<std::uint32_t>(line.text.size());
        placed.column = static_cast<std::uint16_t>(line.columns);
        const DecodedChar decoded = decodeCp932Char(bytes.substr(at), line.text);
        placed.cells = static_cast<std::uint8_t>(decoded.columns);
        line.chars.push_back(placed);
        line.columns += decoded.columns;
        valid = valid && decoded.valid;
        at += decoded.bytes;
    }
    line.kind = kindOf(bytes);
    return valid;
}

// The line of the file on which byte `at` stands, from 1.
int lineAt(std::string_view bytes, std::size_t at) {
    const std::string_view before = bytes.substr(0, at);
    return static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1;
}

}  // namespace

RefillDocument readRefillPages(std::string_view bytes) {
    RefillDocument document;
    const std::size_t ctrlZ = bytes.find(endOfFile);
    if (ctrlZ != std::string_view::npos) {
        const std::string_view after = bytes.substr(ctrlZ);
        if (after.find_first_not_of("\x1A\r\n") != std::string_view::npos) {
            document.ctrlZLine = lineAt(bytes, ctrlZ);
            document.unreadBytes = after.size() - 1;
        }
        bytes = bytes.substr(0, ctrlZ);
    }
    DayReader days;
    document.pages.emplace_back();
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n", at), bytes.size());
        const std::string_view content = bytes.substr(at, end - at);
        at = end;
        if (at < bytes.size() && bytes[at++] == '\r' && at < bytes.size() && bytes[at] == '\n') ++at;
        ++lineNumber;
        if (content.size() == 1 && content[0] == formFeed) {
            document.pages.emplace_back();
            continue;
        }
        RefillLine line;
        line.fileLine = lineNumber;
        if (!decodeLine(content, line)) {
            if (document.badLines++ == 0) document.firstBadLine = lineNumber;
        }
        const bool rule = line.kind != LineKind::text;
        if (rule) ++document.ruleLines;
        line.day = readDayLine(days, rule, content);
        line.memoHeading = isFreeMemoHeading(content);
        document.pages.back().lines.push_back(std::move(line));
    }
    if (document.pages.size() > 1 && document.pages.back().lines.empty()) document.pages.pop_back();
    document.firstDate = days.firstDate;
    document.lastDate = days.lastDate;
    return document;
}

int widestLine(const RefillDocument& document) {
    int widest = 0;
    for (const RefillPage& page : document.pages)
        for (const RefillLine& line : page.lines) widest = std::max(widest, line.columns);
    return widest;
}

int longestPage(const RefillDocument& document) {
    std::size_t longest = 0;
    for (const RefillPage& page : document.pages) longest = std::max(longest, page.lines.size());
    return static_cast<int>(longest);
}

}  // namespace tovak::print
