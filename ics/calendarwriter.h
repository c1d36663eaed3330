// Export: the schedule file's lines and the event file's holiday section as
// one iCalendar file. The same input gives the same bytes.
#pragma once

#include <libical/ical.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/scheduleline.h"

namespace tovak::ics {

struct ExportSettings {
    icaltimezone* zone = nullptr;  // the zone of timed events; null for floating times
    std::string zoneName;          // its TZID in the file
    int durationMinutes = 60;      // of a timed event
    std::int64_t stamp = 0;        // DTSTAMP, seconds since 1970 UTC
    int daysOffYear = 1970;        // the first year of the yearly days off
};

// A schedule line not in the organiser's form: its number, what is wrong,
// its first bytes in UTF-8, and whether it was left out for want of a date.
struct SlipLine {
    int line = 0;
    LineForm form = LineForm::wellFormed;
    std::string start;
    bool leftOut = false;
};

// Lines left out of a file because their date is not real, the first few
// lines of the schedule not in the organiser's form, and text bytes that
// were not code page 932.
struct FileTally {
    static constexpr std::size_t namedSlips = 5;
    std::size_t undated = 0;
    int firstUndatedLine = 0;
    std::size_t slips = 0;
    std::vector<SlipLine> firstSlips;
    std::size_t replaced = 0;
    int firstReplacedLine = 0;
};

struct ExportTally {
    std::size_t events = 0;
    FileTally schedule;
    FileTally eventFile;
};

std::string writeCalendar(std::string_view scheduleBytes, std::string_view eventBytes,
                          const ExportSettings& settings, ExportTally& tally);

}  // namespace tovak::ics
