// Reading an iCalendar file with libical: every occurrence of its events
// (RRULE, RDATE, EXDATE, RECURRENCE-ID overrides, STATUS:CANCELLED) whose
// days reach the window, in the zone the schedule is shown in.
#pragma once

#include <libical/ical.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "occurrences.h"

namespace tovak::ics {

// A rule that gives more occurrences than this up to the end of the window
// is refused: no calendar of a person's days has one, and following it would
// take hours.
inline constexpr std::size_t mostOccurrencesOfAnEvent = 100000;
// And a file that gives more than this in the window, all events together.
inline constexpr std::size_t mostOccurrencesOfAFile = 1000000;

struct ReadSettings {
    DayWindow window;
    icaltimezone* shownZone = nullptr;  // the zone every time is shown in
};

// A TZID the file names that no VTIMEZONE, the IANA database or the Windows
// names know, and the line of the first event that uses it.
struct UnknownZone {
    std::string tzid;
    int line = 0;
};

// What the reader met that the user hears of in a warning or the summary.
struct ReadTally {
    std::size_t events = 0;        // VEVENTs read, overrides and cancelled ones too
    std::size_t withoutStart = 0;  // VEVENTs without DTSTART, left out
    int firstWithoutStartLine = 0;
    std::vector<UnknownZone> unknownZones;  // read as floating times
    // A zone other than UTC that the file names (its X-WR-TIMEZONE, else a
    // known TZID), to say where the times are shown in UTC; empty for none.
    std::string namedZone;
};

// Why a file could not be read: the line (0 for the file as a whole) and the reason.
struct ReadProblem {
    int line = 0;
    std::string reason;
};

// Appends the occurrences of the file's events to occurrences, in the order
// of the file. False, with the problem, when the bytes are no calendar that
// can be read: then nothing is appended.
bool readCalendar(std::string_view bytes, const ReadSettings& settings,
                  std::vector<Occurrence>& occurrences, ReadTally& tally, ReadProblem& problem);

}  // namespace tovak::ics
