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

// A text from a file or the command line (a summary, a TZID, a file name)
// as a message shows it: UTF-8 as it is, but for a C0 control (a line end
// among them), DEL, a C1 control (U+0080 to U+009F: CSI starts an escape
// sequence on many terminals) and each byte that is no part of a UTF-8
// character, each byte of which is written \xNN; so that no byte of a file
// can move the terminal's cursor, start a line that looks like another
// message, or reach the terminal raw. The messages below show their file
// and text through it; text that went through it once is left as it is.
std::string messageText(std::string_view text);

void sayError(std::string_view file, int line, std::string_view reason);
void sayWarning(std::string_view file, int line, std::string_view reason);
void sayNote(std::string_view file, std::string_view text);
// A bad command line: the reason, then where to find the usage.
void sayUsageError(std::string_view reason);

// The --version text, as GNU programs give it: "PROGRAM (tovak) VERSION".
std::string versionText(std::string_view program);

// The --help or --version text on the standard output; exitSuccess, or
// exitTrouble with the message said when the output does not take it.
int showText(std::string_view text);

}  // namespace tovak::cli
