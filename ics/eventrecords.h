// What the reader takes from a calendar file before it follows any rule: for
// each VEVENT the properties an occurrence needs, each time as written with
// the TZID it names, and for each VCALENDAR its VTIMEZONEs. The reader
// fills it (calendarreader.cpp), the recurrences turn it into occurrences
// (recurrences.cpp).
#pragma once

#include <libical/ical.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "calendarreader.h"
#include "libical.h"

namespace tovak::ics {

inline constexpr int noZone = -1;

// A DATE or DATE-TIME value as written, small for there are many; zone
// indexes the file's TZIDs.
struct TimeValue {
    std::int16_t year = 0;  // 0: not given
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    bool isDate = false;
    bool utc = false;
    int zone = noZone;
    int line = 0;

    bool given() const { return year != 0; }
    void set(icaltimetype time) {
        year = static_cast<std::int16_t>(time.year);
        month = static_cast<std::uint8_t>(time.month);
        day = static_cast<std::uint8_t>(time.day);
        hour = static_cast<std::uint8_t>(time.hour);
        minute = static_cast<std::uint8_t>(time.minute);
        second = static_cast<std::uint8_t>(time.second);
        isDate = time.is_date != 0;
        utc = icaltime_is_utc(time) != 0;
    }
    icaltimetype time() const {
        icaltimetype time = icaltime_null_time();
        time.year = year;
        time.month = month;
        time.day = day;
        time.hour = hour;
        time.minute = minute;
        time.second = second;
        time.is_date = isDate ? 1 : 0;
        if (utc) time.zone = icaltimezone_get_utc_timezone();
        return time;
    }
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

// The rules, dates and exceptions of a recurring event.
struct Repeats {
    std::vector<RuleText> rules;
    std::vector<TimeValue> dates;  // RDATE
    std::vector<PeriodValue> periods;
    std::vector<TimeValue> excluded;  // EXDATE
};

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
    bool markedAllDay = false;         // X-MICROSOFT-CDO-ALLDAYEVENT:TRUE
    std::unique_ptr<Repeats> repeats;  // null for an event of one occurrence
    std::string summary;
    std::string location;

    Repeats& repeating() {
        if (!repeats) repeats = std::make_unique<Repeats>();
        return *repeats;
    }
};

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

struct FileCalendar {
    int floatingZone = noZone;  // X-WR-TIMEZONE, for the floating times
    int line = 0;
};

struct FileRecords {
    std::vector<FileCalendar> calendars;
    std::deque<EventRecord> events;  // in the order of the file (no copies as it grows)
    std::vector<FileZone> zones;
    std::vector<std::string> tzids;  // every TZID the times name
};

// Turns the events into occurrences (recurrences.cpp). False, with the
// problem, when a rule takes too long or gives too many.
bool occurrencesOf(FileRecords& file, const ReadSettings& settings, std::vector<Occurrence>& found,
                   ReadTally& tally, ReadProblem& problem);

}  // namespace tovak::ics
