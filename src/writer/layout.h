// The numbers of the refill layout, named once. Every position is 1-based,
// as the file format counts them; the fields of a schedule line are in
// formats/scheduleline.h.
#pragma once

#include <cstddef>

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

// A note header line is cut to this many bytes.
inline constexpr std::size_t headerCapacity = 36;

static_assert(minLineWidth > continuationIndent + 1,
              "a continuation line must take at least two bytes");
static_assert(minLineWidth - firstLineEndBeforeWidth > textStart,
              "the first item line must reach the text");

}  // namespace tovak
