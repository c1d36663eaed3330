// Export: the schedule file's lines and the event file's holiday section as
// one iCalendar file. The same input gives the same bytes.
#pragma once

#include <libical/ical.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovak::ics {

struct ExportSettings {
    icaltimezone* zone = nullptr;  // the zone of timed events; null for floating times
    std::string zoneName;          // its TZID in the file
    int durationMinutes = 60;      // of a timed event
    std::int64_t stamp = 0;        // DTSTAMP, seconds since 1970 UTC
    int daysOffYear = 1970;        // the first year of the yearly days off
};

// Lines left out of a file because their date is not real, and text bytes
// that were not code page 932.
struct FileTally {
    std::size_t undated = 0;
    int firstUndatedLine = 0;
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
