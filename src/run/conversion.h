// One conversion run: the schedule and event files in, the refill file out.
#pragma once

#include <string_view>

#include "calendar/calendar.h"
#include "diary/daysequencer.h"
#include "formats/filenames.h"
#include "run/settings.h"
#include "text/linereader.h"
#include "writer/refillwriter.h"

namespace tovak {

// Exit codes besides 0 and an I/O error number.
inline constexpr int exitOpenFailed = 1;
inline constexpr int exitBadOption = 2;
// The help text or the version could not be written to the standard output.
inline constexpr int exitInfoNotWritten = 1;

// The conversion over open files: loads the day notes and closes the event
// file, turns every schedule line into day blocks and writes the closing rule.
// Returns the writer with its output still open; today is the clock's date.
// The tally of the lines left out goes to tally when one is given.
RefillWriter convertSchedule(LineReader& schedule, LineReader& events, OutputBuffer refill,
                             const RunSettings& settings, CalendarDate today,
                             LineTally* tally = nullptr);

// The whole run in the current directory; returns the exit code.
int runConversion(std::string_view typedTail, CalendarDate today);

}  // namespace tovak
