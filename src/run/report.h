// The lines that tell the user more than the converter's own messages: what
// a conversion left out, an input that looks like UTF-8, and why a file
// could not be opened. Each is a Shift-JIS text for the console.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diary/daysequencer.h"

namespace tovak {

// A run of empty days longer than this, ten years with their leap days, is
// reported: most likely a mistyped year asked for it.
inline constexpr DayNumber longEmptyRunDays = 3653;

// The lines about the lines left out, one for each kind, in the order they
// are shown: before the start, back in time, nothing written (with the /S
// option that would start at the first line's date), a long run of empty
// days. None when the diary holds every line and no such run.
std::vector<std::string> leftOutReport(const LineTally& tally);

// The warning for an input file whose start looks like UTF-8.
std::string utf8Warning(std::string_view fileName);

// "NAME: reason" for a file that could not be opened.
std::string openFailureLine(std::string_view fileName, int error);

}  // namespace tovak
