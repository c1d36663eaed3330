// The pages of a diary layout as planned before any is drawn: what each
// page shows (a refill page, a week's days or notes, a month, the year),
// and the index of the refill file's days that lets a page read only the
// refill pages that hold its days. A plan holds a few numbers a page, never
// the file's text.
#pragma once

#include <cstdint>
#include <vector>

#include "calendar/calendar.h"
#include "options.h"

namespace tovak::print {

enum class PageKind : std::uint8_t {
    blank,       // in front of a spread that would otherwise start on a right-hand page
    refill,      // a page of the refill file as it stands
    relaid,      // refill lines laid out again, with writing lines under each day
    weekDays,    // a week's seven day rows (left-hand page)
    weekNotes,   // the week's notes under a calendar of its month(s) (right-hand page)
    monthLeft,   // a month's grid, its first days of the week
    monthRight,  // and the rest, with a column for notes
    year,        // a year's calendar
};

struct PlannedPage {
    PageKind kind = PageKind::refill;
    int source = 0;     // refill: its page in the file (from 0); relaid: its start in `relay`
    DayNumber day = 0;  // week pages: the week's first day; month pages: the 1st; year: the first
};

// Where a relaid page starts in the refill file's lines.
struct RelayState {
    int page = 0;  // the refill page and its line
    int line = 0;
    int owed = 0;             // writing lines still to give the day before
    bool dayOpen = false;     // a day's lines have started and its writing lines are not given
    bool doubleRule = false;  // a Sunday's double rule was left out with a page break
    bool operator==(const RelayState&) const = default;
};

// The days of the refill file, by page: the first day that opens on each
// page, the day numbers of its national holidays (printed red), and its
// first and last day.
struct DayIndex {
    std::vector<DayNumber> firstOfPage;
    std::vector<DayNumber> holidays;  // in order
    DayNumber first = 0;
    DayNumber last = 0;
};

struct DiaryPlan {
    Layout layout = Layout::list;
    int writeLines = 0;
    bool sundayFirst = false;
    bool monthPages = false;
    bool yearPage = false;
    bool furniture = true;
    std::vector<PlannedPage> pages;    // empty: each refill page as it stands, in order
    std::vector<RelayState> relay;     // where each relaid page starts
    std::vector<DayNumber> relayDays;  // the first day that opens on each
    DayIndex days;
};

}  // namespace tovak::print
