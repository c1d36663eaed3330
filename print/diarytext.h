// The diary layouts' text: its width in half-width columns (the Japanese
// monospace fonts give a half-width character half an em and every other
// character a whole one), cut and wrapped to a width, and the diary's own
// forms of dates (月 火 水, 2027年 1月, 第1週) and colours of days.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar.h"
#include "daylines.h"
#include "pagemodel.h"

namespace tovak::print {

// The columns of UTF-8 text.
int columnsOfText(std::string_view text);

// As much of the text as fits in `columns`, never splitting a character.
std::string cutToColumns(std::string_view text, int columns);

// The text in lines of at most `first` columns (the first line) and `rest`
// (the others).
std::vector<std::string> wrapToColumns(std::string_view text, int first, int rest);

// The width in points of text at a size.
double widthOfText(std::string_view text, double sizePt);

// "月" for Monday .. "日" for Sunday (weekday 0 Sunday .. 6 Saturday).
std::string_view japaneseWeekday(int weekday);

// "2027年 1月", or "2027年 1月–2月", or "2027年12月–2028年 1月".
std::string monthHeading(CalendarDate first, CalendarDate last);

// The kind of a day: a holiday when the index lists it (or, for a day
// before or after the file's days, when the holiday law gives one),
// otherwise by its weekday.
DayKind kindOfDay(const DayIndex& index, DayNumber day);

}  // namespace tovak::print
