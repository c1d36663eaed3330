#include "utf8input.h"

#include "platform/charset.h"
#include "text/utf8.h"

namespace tovak::print {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

Utf8Reading utf8ReadingOf(std::string_view start) {
    Utf8Reading reading;
    reading.utf8 = looksLikeUtf8(start.substr(0, utf8SampleSize));
    if (reading.utf8 && start.starts_with(byteOrderMark)) reading.skipped = byteOrderMark.size();
    return reading;
}

void lineAsCp932(std::string_view line, int lineNumber, Utf8Reading& reading, std::string& out) {
    ConvertedText text = utf8ToCp932(line);
    if (text.replaced > 0 && reading.replaced == 0) reading.firstReplacedLine = lineNumber;
    reading.replaced += text.replaced;
    out = std::move(text.text);
}

}  // namespace tovak::print
