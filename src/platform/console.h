// The console: where the user sees the program's messages. Texts are handed
// over as Shift-JIS bytes; the platform shows them as the terminal needs.
#pragma once

#include <string_view>

namespace tovak {

void startConsole();
void consoleText(std::string_view sjis);  // no line end
void consoleLine(std::string_view sjis);  // text and a line end
void consoleBell();
void consoleWarningStyle();  // reverse video, then red
void consoleNormalStyle();   // back to the style found at start

}  // namespace tovak
