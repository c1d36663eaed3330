// Reading an iCalendar file: every occurrence of its events (RRULE, RDATE,
// EXDATE, RECURRENCE-ID overrides, STATUS:CANCELLED) whose days reach the
// window, in the zone the schedule is shown in. The file's lines are read
// here, one event at a time, with the line each property stands on; libical
// follows the rules and the file's VTIMEZONEs.
#pragma once

#include <libical/ical.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "occurrences.h"

namespace tovak::ics {

// A rule that gives more occurrences than this up to the end of the window
// is refused, all the rules and dates of one event together: no calendar of
// a person's days has one, and following it would take hours.
inline constexpr std::size_t mostOccurrencesOfAnEvent = 100000;
// And a file that gives more than this in the window, all events together.
inline constexpr std::size_t mostOccurrencesOfAFile = 1000000;
// Following the rules of a file may take this many steps of libical's
// iterator (each second, minute, hour or day it looks at, a week three, a
// month or a year more as they cost more), about two seconds: a rule that
// can never give an occurrence (30 February every second) would otherwise
// keep it looking for centuries.
inline constexpr std::int64_t mostRuleSteps = 2000000;
// libical follows rules and zones up to the end of this year.
inline constexpr int lastYearFollowed = 2582;
// A SUMMARY or LOCATION is kept up to this many bytes: a schedule line
// holds 238 bytes of text.
inline constexpr std::size_t mostTextBytes = 2048;

struct ReadSettings {
    DayWindow window;
    icaltimezone* shownZone = nullptr;       // the zone every time is shown in
    std::int64_t ruleSteps = mostRuleSteps;  // the budget of the file's rules
};

// A TZID the file names that no VTIMEZONE, the IANA database or the Windows
// names know, and the line of the first event that uses it.
struct UnknownZone {
    std::string tzid;
    int line = 0;
};

// Something the reader read in its own way or left out, for a warning: the
// line it stands on and what was done, as the message says it.
struct ReadNote {
    int line = 0;
    std::string text;
};

// What the reader met that the user hears of in a warning or the summary.
struct ReadTally {
    std::size_t events = 0;        // VEVENTs read, overrides and cancelled ones too
    std::size_t withoutStart = 0;  // VEVENTs without DTSTART, left out
    int firstWithoutStartLine = 0;
    std::size_t leftOut = 0;                // VEVENTs left out for any reason, withoutStart too
    std::vector<UnknownZone> unknownZones;  // read as floating times
    std::vector<ReadNote> notes;            // in the order of the lines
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
// can be read, or one that would take too long or too much memory to
// follow: then nothing is appended.
bool readCalendar(std::string_view bytes, const ReadSettings& settings,
                  std::vector<Occurrence>& occurrences, ReadTally& tally, ReadProblem& problem);

}  // namespace tovak::ics
