// The programs' messages on standard error, in the one form GNU programs
// write them: "PROGRAM: FILE:LINE: reason", "PROGRAM: FILE:LINE: warning:
// reason" (without ":LINE" when there is no line, without "FILE: " when
// there is no file), and the exit codes they end with.
#pragma once

#include <string>
#include <string_view>

namespace tovak::cli {

inline constexpr int exitSuccess = 0;
inline constexpr int exitTrouble = 1;  // a file, a font or the output is at fault
inline constexpr int exitUsage = 2;    // a bad command line, or options that leave nothing to do

// The name the messages start with; main sets it before anything is said.
void setProgramName(std::string_view name);

// A name or an argument in a message: 'text'.
std::string quoted(std::string_view text);

// A text from a file (a summary, a TZID) for a message: on one line, with
// every control character a blank, so that no byte of a file can move the
// cursor of the terminal or start a line that looks like another message.
std::string messageText(std::string_view text);

void sayError(std::string_view file, int line, std::string_view reason);
void sayWarning(std::string_view file, int line, std::string_view reason);
void sayNote(std::string_view file, std::string_view text);
// A bad command line: the reason, then where to find the usage.
void sayUsageError(std::string_view reason);

// The --help or --version text on the standard output; exitSuccess, or
// exitTrouble with the message said when the output does not take it.
int showText(std::string_view text);

}  // namespace tovak::cli
