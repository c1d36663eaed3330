// The refill file SCHEDPRT.DAT's layout, named once: its numbers, and the
// bytes of its rule lines, note headers and page breaks. Every position is
// 1-based, as the file format counts them; the fields of a schedule line are
// in formats/scheduleline.h.
//
// A day is a block opened by a rule line ('=' after a Sunday, '-' otherwise,
// as wide as a line): its note header if it has a note, then its first item
// line (the schedule line's date bytes, the weekday, its time field and
// text), the further items indented under the date and the continuation
// lines of a long text under the text column; a day without items has its
// header alone, or else its empty-day line "YYYY-MM-DD(DAY)". A page ends
// with a rule, the free-memo heading and a line of one form feed; the file
// with a rule.
#pragma once

#include <cstddef>
#include <string_view>

#include "formats/scheduleline.h"

namespace tovak {

// Line width in columns (a half-width character one, a full-width two).
inline constexpr std::size_t minLineWidth = 40;
inline constexpr std::size_t maxLineWidth = 255;
inline constexpr std::size_t maxPageLength = 255;

// A page ends before a day when fewer lines than this are left on it.
inline constexpr std::size_t roomForDay = 10;

// Item lines: a further item of a day is indented under the date, and the
// continuation lines of a long text start in the text column, 23.
inline constexpr std::size_t sameDayIndent = 16;
inline constexpr std::size_t continuationIndent = 22;

// The first item line holds an entry up to byte W - 5, a continuation line
// W - 22 bytes of the rest.
inline constexpr std::size_t firstLineEndBeforeWidth = 5;

// A note header line is cut to this many bytes: YYYY-MM-DD<DAY>, the note
// marker and the note's name.
inline constexpr std::size_t headerCapacity = 36;
inline constexpr std::string_view noteMarker = " *+*+* ";

// A weekday stands in brackets after the date: "(SUN)" on an empty-day or
// item line, "<SUN>" on a note header; an item's line has a blank after it.
inline constexpr char weekdayOpen = '(';
inline constexpr char weekdayClose = ')';
inline constexpr char headerWeekdayOpen = '<';
inline constexpr char headerWeekdayClose = '>';
inline constexpr std::size_t weekdayLabelLength = 5;  // brackets and three letters

// The bytes of the rule lines.
inline constexpr char singleRuleByte = '-';
inline constexpr char doubleRuleByte = '=';  // after a Sunday

// "《自由MEMO》", the heading of the free space at the foot of a page, and the
// line that ends the page.
inline constexpr std::string_view freeMemoHeading = "\x81\x73\x8E\xA9\x97\x52MEMO\x81\x74";
inline constexpr std::string_view pageBreakLine = "\x0C";

static_assert(sameDayIndent == dateField.length + weekdayLabelLength + 1,
              "a further item's time stands under the first item's");
static_assert(minLineWidth > continuationIndent + 1,
              "a continuation line must take at least two bytes");
static_assert(minLineWidth - firstLineEndBeforeWidth > textStart,
              "the first item line must reach the text");

}  // namespace tovak
