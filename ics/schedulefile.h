// The schedule file ZT_SCHED.DAT as bytes: its lines, their dates, and the
// new lines of an import merged into it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar.h"

namespace tovak::ics {

inline constexpr std::string_view scheduleFileName = "ZT_SCHED.DAT";
inline constexpr std::string_view eventFileName = "ZT_EVENT.DAT";
inline constexpr std::string_view lineEnd = "\r\n";  // the organiser's line end

// A line of the file: its text, and its text with its line end, as the
// converter reads them (CR LF, a lone CR or a lone LF; a Ctrl-Z ends the file).
struct FileLine {
    std::string_view text;
    std::string_view whole;
};

struct SplitFile {
    std::vector<FileLine> lines;
    std::string_view tail;  // a Ctrl-Z and whatever follows it
};

SplitFile splitScheduleFile(std::string_view bytes);

// The date of bytes 1-10 (YYYY/MM/DD, any separators) when it is a real
// date; false otherwise.
bool readLineDate(std::string_view line, CalendarDate& date);

struct MergedFile {
    std::string bytes;
    std::size_t added = 0;
    std::size_t alreadyThere = 0;
};

// The existing file with the new lines (in the schedule's order) put in:
// every existing line stays, byte for byte and in its order; a new line goes
// before the first existing line of a later date (a line without a readable
// date is passed over), or at the end; a new line that the file already
// holds, byte for byte, is not added again (a line there twice takes two).
MergedFile mergeScheduleLines(std::string_view existing, const std::vector<std::string>& newLines);

// The new lines alone, each with the organiser's line end.
std::string joinScheduleLines(const std::vector<std::string>& lines);

// The name of the backup beside a file: its extension replaced by .BAK.
std::string backupNameOf(std::string_view name);

}  // namespace tovak::ics
