// The lines that tell the user more than the converter's own messages: what
// a conversion left out, the holidays /J would give, an input read as UTF-8,
// and why a file could not be opened. Each is a Shift-JIS text for the
// console.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diary/daysequencer.h"
#include "text/utf8input.h"

namespace tovak {

// A run of empty days longer than this, ten years with their leap days, is
// reported: most likely a mistyped year asked for it.
inline constexpr DayNumber longEmptyRunDays = 3653;

// The lines about what was left out, one for each kind, in the order they
// are shown: lines before the start, lines back in time, nothing written
// (with the /S option that would start at the first line's date), a long
// run of empty days, notes hidden behind another of their day. None when
// the diary holds every line and every note and no such run.
std::vector<std::string> leftOutReport(const LineTally& tally);

// The lines naming the schedule lines that are not in the organiser's form,
// shown after every other message: a count, the first few lines, the rest
// counted. None when every line is in its form.
std::vector<std::string> slipReport(const LineTally& tally);

// The first day on which the built-in holidays no longer match the law: from
// 2000 on Coming of Age Day and Health and Sports Day fall on Mondays.
inline constexpr CalendarDate builtInHolidaysOutdated{2000, 1, 1};

// The line after the completion message for a diary with the built-in
// holidays that reaches that day, naming /J; none for any other.
std::optional<std::string> lawHolidaysHint(const LineTally& tally, bool lawHolidays);

// The event file's days off without a year are today's year's only: where
// the diary has no day of that year (next year's, made in December), a line
// says how many it leaves out and how to write them for its year.
std::optional<std::string> daysOffHint(const LineTally& tally, CalendarDate today);

// The warning for an input file that reads as UTF-8 (its text from the
// first byte beyond ASCII looks like UTF-8), where the system cannot
// convert it.
std::string utf8Warning(std::string_view fileName);

// The note for an input file read as UTF-8.
std::string utf8ReadNote(std::string_view fileName);

// The same two for a file in UTF-16 with a byte-order mark.
std::string utf16Warning(std::string_view fileName);
std::string utf16ReadNote(std::string_view fileName);

// The line for characters of a UTF-8 input that became 〓; none when there
// were none.
std::optional<std::string> missingCharactersLine(std::string_view fileName,
                                                 const MissingCharacters& missing);

// "NAME: reason" for a file that could not be opened.
std::string openFailureLine(std::string_view fileName, int error);

// The line for an output that is the same file as an input (a link, or
// another name of it): "SCHEDPRT.DAT: ZT_SCHED.DATと同じファイルなので書きません".
std::string sameFileLine(std::string_view outputName, std::string_view inputName);

// The lines for an output that another conversion is writing (its lock is
// held), for a wait of so many seconds at most: as the wait begins, and where
// the other still held it at the end of the wait.
std::string otherRunWritingLine(std::string_view outputName, int waitSeconds);
std::string otherRunHeldLine(std::string_view outputName, int waitSeconds);

}  // namespace tovak
