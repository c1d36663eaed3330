// The days of a refill file, read back from its pages for the diary
// layouts: each day's date and weekday, its note (a holiday's or an event's
// name) and its appointments, each a time and a text with the continuation
// lines joined to it. The layouts see only these records, never the file's
// lines; the dates come from the file's own text.
#pragma once

#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "daylines.h"
#include "diaryplan.h"
#include "refillpages.h"

namespace tovak::print {

struct DiaryItem {
    std::string time;  // UTF-8, as written ("09:00"; blank when the appointment has none)
    std::string text;  // UTF-8, its continuation lines joined
    int lines = 1;     // the lines it took in the file
};

struct DiaryDay {
    DayNumber day = 0;
    CalendarDate date;
    int weekday = 0;  // 0 Sunday .. 6 Saturday
    DayKind kind = DayKind::weekday;
    std::string note;  // UTF-8: the holiday's or event's name, or empty
    std::vector<DiaryItem> items;
};

// The ISO 8601 week of a day: the week (1 to 53) and the year it belongs to.
struct IsoWeek {
    int year = 0;
    int week = 0;
};
IsoWeek isoWeekOf(DayNumber day);

// The date a day's heading line gives ("1995/04/03(MON) ..." or
// "1995-04-03<MON> *+*+* ..."), as the refill file's reader reads it; false
// when it is not a real date.
bool headingDate(const RefillLine& line, CalendarDate& date);

// Reading days from pages given one after another: a day may run on from
// one page to the next.
struct DayCollector {
    std::vector<DiaryDay> days;
    bool inDay = false;  // the last day is still open (no rule since its heading)
};

// Takes the lines of one page into `collector`, by what the refill file's
// reader says each line is: a rule line ends a day, a heading opens one (a
// note header and the date line after it are one day), and the lines under
// it are its appointments and their continuations. A day whose date cannot
// be read is the day after the one before.
void collectDays(const RefillPage& page, DayCollector& collector);

// The first day that opens on each page of the document, read once through
// `reader` (a page where none opens has the last day of the page before),
// the holidays and the first and last day. False when a page could not be
// read.
bool indexDays(PageReader& reader, const RefillDocument& document, DayIndex& index);

// The day of that number among `days`, or null.
const DiaryDay* findDay(const std::vector<DiaryDay>& days, DayNumber day);

// The days from `first` to `last` (inclusive) that the file holds, read
// through `reader` from the pages that the index says hold them.
std::vector<DiaryDay> daysBetween(PageReader& reader, const RefillDocument& document,
                                  const DayIndex& index, DayNumber first, DayNumber last);

}  // namespace tovak::print
