// The refill file's pages: counted lines, the rule line that opens each day
// block ('=' after a Sunday) and the page break with the free-memo heading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/refilllayout.h"
#include "writer/outputbuffer.h"

namespace tovak {

struct RefillWriter {
    OutputBuffer output;
    std::uint8_t lineWidth = 0;  // 40 or more, as makeRefillWriter is given
    std::uint8_t pageLength = 0;
    // Counted lines since the last page break. Wider than a page can be, so
    // that a day of very many lines cannot wrap it back to a small count.
    std::uint32_t linesOnPage = 0;
    bool sundayPending = false;  // the last day written was a Sunday
};

RefillWriter makeRefillWriter(OutputBuffer output, std::uint8_t lineWidth, std::uint8_t pageLength);

// Writes one line and a line end, counting it towards the page.
void writeCounted(RefillWriter& writer, std::string_view line);

// The rule line: '=' when a Sunday is pending (which clears it), else '-'.
void writeRule(RefillWriter& writer);

// A page break when fewer than ten lines of the page are left for a day.
void ensureRoomForDay(RefillWriter& writer);

// Rule line, free-memo heading and form feed; starts a new page.
void writePageBreak(RefillWriter& writer);

// A day labelled with weekday (0 Sunday .. 6) is being written: after a
// Sunday the next rule is a double one.
inline void markWeekday(RefillWriter& writer, int weekday) {
    if (weekday == 0) writer.sundayPending = true;
}

// The rule line and one line after it, both counted, in one reservation:
// the way of a day without appointments and notes.
void writeRuleAndLine(RefillWriter& writer, std::string_view line);

}  // namespace tovak
