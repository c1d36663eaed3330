#include "utf8input.h"

#include "platform/charset.h"
#include "text/utf8.h"

#include <string_view>

namespace tovak::print {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

Utf8Reading readAsCp932(std::string& bytes) {
    Utf8Reading reading;
    if (!looksLikeUtf8(std::string_view(bytes).substr(0, utf8SampleSize))) return reading;
    reading.utf8 = true;
    std::string_view rest(bytes);
    if (rest.starts_with(byteOrderMark)) rest.remove_prefix(byteOrderMark.size());
    std::string converted;
    converted.reserve(rest.size());
    int line = 0;
    while (!rest.empty()) {
        // Line ends are ASCII, the same in both.
        const std::size_t end = rest.find('\n');
        const std::size_t length = end == std::string_view::npos ? rest.size() : end + 1;
        ++line;
        const ConvertedText text = utf8ToCp932(rest.substr(0, length));
        converted += text.text;
        if (text.replaced > 0 && reading.replaced == 0) reading.firstReplacedLine = line;
        reading.replaced += text.replaced;
        rest.remove_prefix(length);
    }
    bytes = std::move(converted);
    return reading;
}

}  // namespace tovak::print
