// The refill file's readers on any bytes, as tovak-print meets files from
// outside: the day reader of the formats layer, and tovak-print's scan of
// the pages and their decoding for drawing. Both must end, and what they
// give must add up: every line in one page, every item's text its lines
// joined, every character inside its line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "formats/refillfile.h"
#include "refillpages.h"

namespace {

using tovak::fuzzing::check;

void checkDays(std::string_view bytes) {
    const std::vector<tovak::RefillPageDays> pages = tovak::readRefillDays(bytes);
    check(!pages.empty(), "no page");
    for (const tovak::RefillPageDays& page : pages) {
        check(page.otherLines <= page.lines, "more other lines than lines");
        for (const tovak::RefillDay& day : page.days) {
            check(day.firstLine < page.lines || page.lines == 0, "a day past its page");
            check(day.weekday >= 0 && day.weekday < 7, "a day without its weekday");
            for (const tovak::RefillItem& item : day.items) {
                std::string joined;
                for (const std::string_view line : item.lines) joined += line;
                check(joined == item.text, "an item's text is not its lines joined");
                check(item.time.size() <= 6, "a time field longer than six bytes");
            }
        }
    }
}

void checkPages(std::string_view bytes) {
    using namespace tovak::print;
    const RefillDocument document = scanRefillBytes(bytes);
    check(!document.pages.empty(), "no page to print");
    PageReader reader;
    reader.bytes = bytes;
    int lines = 0;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const PageSpan& span = document.pages[p];
        check(span.offset + span.length <= document.fileBytes, "a page past the text's end");
        RefillPage page;
        check(readRefillPage(reader, document, static_cast<int>(p), page), "a page not read");
        for (const RefillLine& line : page.lines) {
            int columns = 0;
            for (const LineChar& c : line.chars) {
                check(c.textOffset <= line.text.size(), "a character past its line's text");
                check(c.column == columns, "a character out of its column");
                columns += c.cells;
            }
            check(columns == line.columns, "the columns do not add up");
            check(line.day.headingColumns <= line.columns, "a heading wider than its line");
        }
        lines += static_cast<int>(page.lines.size());
    }
    check(lines <= static_cast<int>(bytes.size()) + 1, "more lines than bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkDays(bytes);
    checkPages(bytes);
    return 0;
}
