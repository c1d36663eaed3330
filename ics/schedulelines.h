// The schedule file's lines of an import: bytes 1-10 the date YYYY/MM/DD, a
// blank, bytes 12-17 the time field ("HH:MM " or six blanks), from byte 18
// the summary in code page 932.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "occurrences.h"

namespace tovak::ics {

// Characters of the texts that code page 932 lacks (or bytes that were not
// UTF-8), and the first line that had one: its date and its occurrence.
struct TextTally {
    std::size_t replaced = 0;
    CalendarDate firstDate;
    std::size_t firstOccurrence = 0;  // index into the occurrences
};

// The text of an occurrence as one line of code page 932: a line break, a
// tab or another control character becomes a blank. Adds the characters
// that became 〓 to replaced.
std::string lineText(const Occurrence& occurrence, bool withLocation, std::size_t& replaced);

// The lines of every day of the occurrences inside the window, in order.
std::vector<std::string> scheduleLines(const std::vector<Occurrence>& occurrences,
                                       const DayWindow& window, bool withLocation,
                                       TextTally& tally);

}  // namespace tovak::ics
