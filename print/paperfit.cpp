#include "paperfit.h"

#include <algorithm>
#include <limits>

#include "formats/refilllayout.h"

namespace tovak::print {

namespace {

// The first pages say enough: each bounds /L from both sides.
constexpr int pagesRead = 32;
// A gain of fewer columns than an eighth of the file's is not worth a
// second conversion.
constexpr int smallestGainDivisor = 8;

}  // namespace

ConverterPage converterPageOf(PageReader& reader, const RefillDocument& document,
                              int defaultLines) {
    ConverterPage page;
    const int room = static_cast<int>(roomForDay);
    int low = 0;
    int high = std::numeric_limits<int>::max();
    RefillPage refill;
    const int count = std::min(static_cast<int>(document.pages.size()), pagesRead);
    for (int number = 0; number < count; ++number) {
        if (!readRefillPage(reader, document, number, refill)) return {};
        const std::vector<RefillLine>& lines = refill.lines;
        for (std::size_t row = 0; row < lines.size(); ++row) {
            if (lines[row].memoHeading && row > 0) {
                // The break's rule and heading are not counted: the break
                // came with fewer than ten lines left.
                high = std::min(high, static_cast<int>(row) - 1 + room - 1);
                break;
            }
            if (lines[row].kind == LineKind::text) continue;
            if (page.columns == 0) page.columns = lines[row].columns;
            const bool breakRule = row + 1 < lines.size() && lines[row + 1].memoHeading;
            // A day began here with at least ten lines left.
            if (!breakRule) low = std::max(low, static_cast<int>(row) + room);
        }
    }
    if (high == std::numeric_limits<int>::max() || low > high) return page;
    page.lines = defaultLines >= low && defaultLines <= high ? defaultLines : low + pageBreakLines;
    return page;
}

int columnsThatFillThePage(int fitting, int columns) {
    const int widest = static_cast<int>(maxLineWidth);
    fitting = std::min(fitting, widest);
    if (fitting < static_cast<int>(minLineWidth)) return 0;
    return fitting >= columns + std::max(columns / smallestGainDivisor, 1) ? fitting : 0;
}

}  // namespace tovak::print
