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

}  // namespace

RefillDocument readRefillPages(std::string_view bytes) {
    RefillDocument document;
    bytes = bytes.substr(0, bytes.find(endOfFile));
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
        document.pages.back().lines.push_back(std::move(line));
    }
    if (document.pages.size() > 1 && document.pages.back().lines.empty()) document.pages.pop_back();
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
