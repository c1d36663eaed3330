// The refill file's lines (their layout is in formats/refilllayout.h): the
// heading lines the converter's writer writes, and the reader that gives
// tovak-print and tovak-ics what each line is and the days, their items,
// notes and pages. The reader takes Shift-JIS bytes; its views point into
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar.h"
#include "text/bytestring.h"

namespace tovak {

// YYYY-MM-DD<DAY> *+*+* and the note's name, cut to 36 bytes without
// splitting a character: 22 bytes precede the name, so at most 14 of it
// stand. The date is the text D of its fields (decimal year, two-digit month
// and day) shown as D[1-4]-D[5-6]-D[7-8]: YYYY-MM-DD for a real date, and
// the same cut of the digits for any other.
void appendNoteHeader(BoundedString& out, CalendarDate date, std::string_view name);

// YYYY-MM-DD(DAY), the line of a day without items or note.
void appendEmptyDayLine(BoundedString& out, CalendarDate date, int weekday);

// The start of a day's first item line: the schedule line's date bytes as
// they stand and "(DAY) "; its time field and text follow.
void appendItemPrefix(BoundedString& out, std::string_view dateBytes, int weekday);

// What a line of the file is.
enum class RefillLineKind : std::uint8_t {
    other,         // none of these where it stands
    singleRule,    // only '-': between days
    doubleRule,    // only '=': after a Sunday
    memoHeading,   // the free-memo heading at a page's foot
    pageBreak,     // the form feed that ends a page
    noteHeader,    // a day's note: its date, weekday and name
    emptyDay,      // the date and weekday of a day without items or note
    firstItem,     // a day's first item: its date, weekday, time and text
    sameDayItem,   // a further item of the day: its time and text
    continuation,  // more of the last item's text
};

bool isRule(RefillLineKind kind);

struct RefillLineParts {
    RefillLineKind kind = RefillLineKind::other;
    std::string_view date;  // a heading's date, as written before the weekday
    int weekday = -1;       // a heading's, 0 Sunday .. 6 Saturday
    std::string_view name;  // a note header's name
    bool nameCut = false;   // the header is as long as a cut leaves it: the name may go on
    std::string_view time;  // an item's time field, as written (six bytes or fewer)
    std::string_view text;  // an item's text on this line, or a continuation's
    // The columns, from the first, that show the day: the date and its
    // weekday on an empty-day or first item line, the whole of a note
    // header; 0 on every other line.
    std::size_t headingColumns = 0;
};

// What the lines before tell of the next one.
struct RefillLineState {
    std::size_t width = 0;     // the last rule's: the line width
    bool blockOpen = true;     // after a rule: the next line may head a day
    bool afterHeader = false;  // the last line was the day's note header
    bool inItems = false;      // the day's items have begun
    bool lastFull = false;     // the last item line was full: a continuation may follow
};

// The next line of the file, its bytes without the line end. A further item
// with a blank time field looks like a continuation line; it is taken for
// one only after a line that was full.
RefillLineParts readRefillLine(RefillLineState& state, std::string_view bytes);

// A heading's date as a calendar date, when it is the converter's YYYY-MM-DD
// or another date of a year's digits, a separator, two digits of the month,
// a separator and two of the day; false otherwise.
bool readRefillDate(std::string_view date, CalendarDate& read);

// The days of a file, page by page.
struct RefillItem {
    std::string_view time;
    std::string text;                     // the pieces joined
    std::vector<std::string_view> lines;  // the text as it stands on each line
};

struct RefillDay {
    std::string_view date;  // as written on its first heading line
    CalendarDate calendarDate;
    bool dated = false;  // the date reads as a calendar date
    int weekday = -1;
    bool afterSunday = false;  // its rule was the double one
    bool hasNote = false;
    std::string_view noteName;
    bool noteCut = false;
    std::vector<RefillItem> items;
    std::size_t firstLine = 0;  // its rule's line in the page, from 0
};

struct RefillPageDays {
    std::vector<RefillDay> days;
    std::size_t lines = 0;       // the page's lines, without the form feed that ends it
    bool memoHeading = false;    // it ends with the free-memo heading
    std::size_t otherLines = 0;  // lines that are none of the converter's
};

// The whole file's pages: a page-break line ends a page; a form feed at the
// very end leaves no empty page after it. Lines end as formats/lines.h says.
std::vector<RefillPageDays> readRefillDays(std::string_view bytes);

}  // namespace tovak
