// What the reader takes from a calendar file before it follows any rule: for
// each VEVENT the properties an occurrence needs, each time as written with
// the TZID it names, and for each VCALENDAR its VTIMEZONEs. The reader
// fills it (calendarreader.cpp), the recurrences turn it into occurrences
// (recurrences.cpp).
#pragma once

#include <libical/ical.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "calendarreader.h"

namespace tovak::ics {

inline constexpr int noZone = -1;

// A DATE or DATE-TIME value as written; zone indexes the file's TZIDs.
struct TimeValue {
    icaltimetype time = icaltime_null_time();
    int zone = noZone;
    int line = 0;
    bool given() const { return !icaltime_is_null_time(time); }
};

// An RDATE;VALUE=PERIOD: its start and its own end or duration.
struct PeriodValue {
    TimeValue start;
    TimeValue end;  // not given when the period has a duration
    icaldurationtype duration = icaldurationtype_null_duration();
};

struct RuleText {
    std::string text;
    int line = 0;
};

inline constexpr std::int64_t notGiven = std::numeric_limits<std::int64_t>::min();

struct EventRecord {
    int line = 0;  // of BEGIN:VEVENT
    int calendar = 0;
    std::string uid;
    long sequence = 0;
    std::int64_t lastModified = notGiven;  // UTC seconds
    std::int64_t stamp = notGiven;
    TimeValue start;
    TimeValue end;
    bool hasDuration = false;
    icaldurationtype duration = icaldurationtype_null_duration();
    TimeValue recurrenceId;
    bool thisAndFuture = false;  // RANGE=THISANDFUTURE
    bool cancelled = false;
    std::vector<RuleText> rules;
    std::vector<TimeValue> dates;  // RDATE
    std::vector<PeriodValue> periods;
    std::vector<TimeValue> excluded;  // EXDATE
    std::string summary;
    std::string location;
};

struct ZoneFree {
    void operator()(icaltimezone* zone) const { icaltimezone_free(zone, 1); }
};
using ZonePointer = std::unique_ptr<icaltimezone, ZoneFree>;

// A VTIMEZONE of the file, and the span of dates its observances cover (from
// the first one's start; to the last change, or for ever when a rule runs on).
struct FileZone {
    std::string tzid;
    int calendar = 0;
    int line = 0;
    ZonePointer zone;
    DayNumber firstDay = 0;
    DayNumber lastDay = 0;
    bool endless = false;
};

struct CalendarRecord {
    int floatingZone = noZone;  // X-WR-TIMEZONE, for the floating times
    int line = 0;
};

struct FileRecords {
    std::vector<CalendarRecord> calendars;
    std::vector<EventRecord> events;  // in the order of the file
    std::vector<FileZone> zones;
    std::vector<std::string> tzids;  // every TZID the times name
};

// Turns the events into occurrences (recurrences.cpp). False, with the
// problem, when a rule takes too long or gives too many.
bool occurrencesOf(FileRecords& file, const ReadSettings& settings, std::vector<Occurrence>& found,
                   ReadTally& tally, ReadProblem& problem);

}  // namespace tovak::ics
