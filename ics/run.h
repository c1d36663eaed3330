// The two commands, from their options to the exit code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "occurrences.h"
#include "options.h"

namespace tovak::ics {

// No calendar or schedule a person keeps comes near this; a larger file is
// refused rather than read into memory.
inline constexpr std::size_t mostInputBytes = std::size_t{64} * 1024 * 1024;

// The state beside the schedule holds a line or so for each of its lines:
// it may grow past a calendar's size before the schedule reaches its limit.
inline constexpr std::size_t mostStateBytes = 4 * mostInputBytes;

int runImport(const ImportOptions& options, const std::string& output);

// The days an import reads: --from and --to, by default from the first of
// the current month for twelve months (--from alone: twelve months from it).
// False when --to alone falls before the first of the current month.
bool importWindowOf(const ImportOptions& options, CalendarDate today, DayWindow& window);
int runExport(const ExportOptions& options, const std::string& output);

// The whole file ("-": the standard input), a UTF-16 one in UTF-8
// (takeUtf16AsUtf8); false, with the message given, when it cannot be read.
bool readInput(const std::string& name, std::string& bytes);

// A file in UTF-16 with a byte-order mark taken into UTF-8 (with the UTF-8
// mark), as it is then read, with a note; any other left as it is.
void takeUtf16AsUtf8(const std::string& shownName, std::string& bytes);

// The message of a file that could not be read, for the error number.
void sayReadError(const std::string& shownName, int error);

// "3 characters that code page 932 lacks became 〓".
std::string missingCharactersText(std::size_t count);

}  // namespace tovak::ics
