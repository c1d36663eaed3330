// The refill file's pages: counted lines, the rule line that opens each day
// block ('=' after a Sunday) and the page break with the free-memo heading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "platform/files.h"

namespace tovak {

// "《自由MEMO》", the heading of the free space at the foot of a page.
inline constexpr std::string_view freeMemoHeading = "\x81\x73\x8E\xA9\x97\x52MEMO\x81\x74";

struct RefillWriter {
    OutputFile output;
    std::uint8_t lineWidth = 58;
    std::uint8_t pageLength = 52;
    // Counted lines since the last page break. Wider than a page can be, so
    // that a day of very many lines cannot wrap it back to a small count.
    std::uint32_t linesOnPage = 0;
    bool sundayPending = false;  // the last day labelled was a Sunday
    std::string dashRule;        // lineWidth '-'
    std::string doubleRule;      // lineWidth '='
};

RefillWriter makeRefillWriter(OutputFile output, std::uint8_t lineWidth, std::uint8_t pageLength);

// Writes head, tail and a line end, counting the line towards the page.
void writeCounted(RefillWriter& writer, std::string_view head, std::string_view tail = {});

// The rule line: '=' when a Sunday is pending (which clears it), else '-'.
void writeSeparator(RefillWriter& writer);

// A page break when fewer than ten lines of the page are left for a day.
void ensureRoomForDay(RefillWriter& writer);

// Rule line, free-memo heading and form feed; starts a new page.
void writePageBreak(RefillWriter& writer);

// The weekday name of a day being printed; marks a Sunday for the next rule.
std::string_view labelDay(RefillWriter& writer, CalendarDate date);
std::string_view labelWeekday(RefillWriter& writer, int weekday);  // weekday 0..6

// The rule line and one short line (at most 32 bytes) after it, both counted,
// written straight into the output buffer: the way of a day without
// appointments and notes. False, with nothing written, when the buffer has no
// room for them now; the caller then writes them one by one.
bool writeRuleAndLine(RefillWriter& writer, std::string_view line);

}  // namespace tovak
