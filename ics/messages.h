// Messages on standard error, as GNU programs write them:
// "tovak-ics: FILE:LINE: reason" and "tovak-ics: FILE:LINE: warning: reason"
// (without ":LINE" when there is no line, without "FILE: " when there is no file).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovak::ics {

inline constexpr int exitSuccess = 0;
inline constexpr int exitTrouble = 1;  // a file that cannot be read or written
inline constexpr int exitUsage = 2;

// A text from a file (a summary, a TZID) for a message: on one line, with
// every control character a blank, so that no byte of a calendar file can
// move the cursor of the terminal or start a line that looks like another
// message.
std::string messageText(std::string_view text);

// "3 characters that code page 932 lacks became 〓".
std::string missingCharactersText(std::size_t count);

void sayError(std::string_view file, int line, std::string_view reason);
void sayWarning(std::string_view file, int line, std::string_view reason);
void sayNote(std::string_view text);
// The one progress line on a terminal: written over each time, and wiped
// by endProgress before the next message.
void sayProgress(std::string_view text);
void endProgress();
// A bad command line: the reason, then where to find the usage.
void sayUsageError(std::string_view reason);

}  // namespace tovak::ics
