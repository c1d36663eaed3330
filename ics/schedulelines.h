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
    // Lines longer than the organiser takes (255 bytes), cut at the end.
    std::size_t cut = 0;
    CalendarDate firstCutDate;
    std::size_t firstCutOccurrence = 0;
};

// The text of an occurrence as one line of code page 932: a line break, a
// tab or another control character becomes a blank. Adds the characters
// that became 〓 to replaced.
std::string lineText(const Occurrence& occurrence, bool withLocation, std::size_t& replaced);

// The lines of every day of the occurrences inside the window, in order.
std::vector<std::string> scheduleLines(const std::vector<Occurrence>& occurrences,
                                       const DayWindow& window, bool withLocation,
                                       TextTally& tally);

// "～11:30 " in code page 932, the end of a timed appointment as diary users
// write it after its start ("10:00 ～11:30 会議"); 24:00 is midnight, and an
// end before the start is on the next day ("22:00 ～06:00 夜勤").
std::string endText(int endMinute);
inline constexpr std::string_view endMark = "\x81\x60";  // ～ (U+FF5E) in code page 932

struct LineSettings {
    bool withLocation = false;
    bool withEndTimes = false;  // the end after the start, overnight ones in one line
};

// Which day of which occurrence a line stands for: the index into the
// occurrences, and the day counted from the occurrence's first (0).
struct LineOrigin {
    std::size_t occurrence = 0;
    int day = 0;
};

// The same lines, with the origin of each.
std::vector<std::string> scheduleLines(const std::vector<Occurrence>& occurrences,
                                       const DayWindow& window, const LineSettings& settings,
                                       TextTally& tally, std::vector<LineOrigin>& origins);

}  // namespace tovak::ics
