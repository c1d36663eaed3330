// The console: where the user sees the program's messages. Texts are handed
// over as Shift-JIS bytes; the platform shows them in the character set of
// the user's locale: UTF-8 when it is UTF-8 or plain ASCII (the C locale of
// a UTF-8 terminal), EUC-JP when it is EUC-JP, and the bytes as they stand
// otherwise (Shift-JIS).
#pragma once

#include <string>
#include <string_view>

namespace tovak {

void startConsole();
// Text the user typed on the console (the command line's arguments) as
// Shift-JIS, so that it is shown back as it was typed: converted from the
// locale's character set where it is UTF-8 or EUC-JP and the text is
// written in it, the bytes as they stand otherwise (and on Windows, whose
// command line arrives in the ANSI code page). After startConsole.
std::string consoleTypedText(std::string_view typed);

void consoleText(std::string_view sjis);  // no line end
void consoleLine(std::string_view sjis);  // text and a line end
void consoleBell();                       // on a terminal only
void consoleWarningStyle();               // reverse video, then red
void consoleNormalStyle();                // back to the style found at start

// A message of tovak-print or tovak-ics, in UTF-8, on the standard error:
// on POSIX the bytes as they are; on Windows on a console the characters
// they are, whatever its code page, and redirected the code page 932 bytes,
// as tovak's messages are (〓 for a character the code page lacks).
void consoleUtf8Text(std::string_view utf8);

// A text and a line end on the standard output, in the console's character
// set: what the user asked to see (the help text, the version), which may go
// to a pipe. Returns 0, or the system's error number when the output would
// not take it all.
int standardOutputLine(std::string_view sjis);

// Bytes on the standard output as they stand (a file the user asked for).
// Returns 0, or the system's error number.
int standardOutputBytes(std::string_view bytes);

// The end of a run in a console window of the program's own, which closes as
// the program ends (Windows opens one for a program started from Explorer):
// a prompt, then a wait for a key, so that the messages can be read. From a
// shell, with the input or the messages redirected, and on POSIX systems,
// nothing. The run-time error report waits here too.
void holdOwnConsoleWindow();

// Whether the program runs in such a window, which holdOwnConsoleWindow
// keeps open at the end (false on POSIX systems).
bool inOwnConsoleWindow();

}  // namespace tovak
