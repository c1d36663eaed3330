// The numbers of the refill layout and of a schedule line, named once. Every
// position is 1-based, as the file formats count them.
#pragma once

#include <cstddef>

namespace tovak {

// Line width in columns (a half-width character one, a full-width two).
inline constexpr std::size_t minLineWidth = 40;
inline constexpr std::size_t maxLineWidth = 255;
inline constexpr std::size_t maxPageLength = 255;

// A page ends before a day when fewer lines than this are left on it.
inline constexpr std::size_t roomForDay = 10;

// A schedule line: the date in bytes 1-10 (year 1-4, month 6-7, day 9-10),
// the time field in bytes 12-17, the text from byte 18.
inline constexpr std::size_t dateFieldLength = 10;
inline constexpr std::size_t timeFieldStart = 12;
inline constexpr std::size_t timeFieldLength = 6;
inline constexpr std::size_t textStart = timeFieldStart + timeFieldLength;

// Item lines: a further item of a day is indented under the date, and the
// continuation lines of a long text start in the text column, 23.
inline constexpr std::size_t sameDayIndent = 16;
inline constexpr std::size_t continuationIndent = 22;

// The first item line holds an entry up to byte W - 5, a continuation line
// W - 22 bytes of the rest.
inline constexpr std::size_t firstLineEndBeforeWidth = 5;

// A note header line is cut to this many bytes.
inline constexpr std::size_t headerCapacity = 36;

static_assert(minLineWidth > continuationIndent + 1, "a continuation line must take at least two bytes");
static_assert(minLineWidth - firstLineEndBeforeWidth > textStart, "the first item line must reach the text");

}  // namespace tovak
