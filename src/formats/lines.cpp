/*
 * Finds line ends in bytes held in memory, one line at a time or for a whole file.
 */
#include "formats/lines.h"

#include "text/linereader.h"

namespace tovak {

// The span is only of use after a true result: on false its end may be npos.
bool nextLine(std::string_view bytes, std::size_t at, bool final, LineSpan& span) {
    span.end = bytes.find_first_of("\r\n", at);
    if (span.end == std::string_view::npos) {
        if (!final) return false;
        span.end = span.next = bytes.size();
        return true;
    }
    span.next = span.end + 1;
    if (bytes[span.end] == '\r') {
        if (span.next == bytes.size() && !final) return false;
        if (span.next < bytes.size() && bytes[span.next] == '\n') ++span.next;
    }
    return true;
}

SplitFile splitLines(std::string_view bytes) {
    SplitFile file;
    const std::size_t stop = bytes.find(ctrlZ);
    if (stop != std::string_view::npos) {
        file.tail = bytes.substr(stop);
        bytes = bytes.substr(0, stop);
    }
    LineSpan span;
    // Every step moves past at least one byte. Bytes ending in a line end add no empty last line:
    // "a\r\n\r\n" gives "a" and "".
    for (std::size_t at = 0; at < bytes.size() && nextLine(bytes, at, true, span); at = span.next)
        file.lines.push_back({bytes.substr(at, span.end - at), bytes.substr(at, span.next - at)});
    return file;
}

}  // namespace tovak
