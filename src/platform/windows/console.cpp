// The console on Windows: standard error, which the user sees even when the
// output is redirected. On a console the Shift-JIS texts are shown as the
// characters they are (code page 932 converted to UTF-16), whatever code page
// the console has; redirected, they go out as the bytes they are.
#include "platform/console.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/charset.h"
#include "platform/windows/consolehold.h"
#include "platform/windows/streams.h"

namespace tovak {

namespace {

struct ConsoleState {
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool isConsole = false;
    bool styled = false;
    WORD normalAttributes = 0;  // the colours found at start
};

ConsoleState console;

bool isConsoleHandle(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetConsoleMode(handle, &mode) != 0;
}

// Text in codePage (932 for Shift-JIS, CP_UTF8) shown as the characters it
// is. A byte that is no character of the code page is shown as the system's
// default character; text that will not convert goes out as its bytes.
void writeConsole(HANDLE handle, std::string_view text, UINT codePage = 932) {
    if (text.empty()) return;
    const int length = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    const int made = MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), length);
    if (made <= 0) {
        writeAllBytes(handle, text);
        return;
    }
    const wchar_t* next = wide.data();
    auto left = static_cast<DWORD>(made);
    while (left > 0) {
        DWORD written = 0;
        if (WriteConsoleW(handle, next, left, &written, nullptr) == 0 || written == 0) return;
        next += written;
        left -= written;
    }
}

// A key pressed down; a modifier or a lock key alone is none, as for the
// system's own "press any key".
bool isKeyPress(const INPUT_RECORD& record) {
    if (record.EventType != KEY_EVENT || record.Event.KeyEvent.bKeyDown == 0) return false;
    switch (record.Event.KeyEvent.wVirtualKeyCode) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
            return false;
        default:
            return true;
    }
}

constexpr std::string_view closePrompt = "Press any key to close this window.";

}  // namespace

void startConsole() {
    console.handle = GetStdHandle(STD_ERROR_HANDLE);
    console.isConsole = isConsoleHandle(console.handle);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    console.styled = console.isConsole && std::getenv("NO_COLOR") == nullptr &&
                     GetConsoleScreenBufferInfo(console.handle, &info) != 0;
    console.normalAttributes = info.wAttributes;
}

// The command line arrives in the ANSI code page: code page 932 on a
// Japanese Windows, the converter's own.
std::string consoleTypedText(std::string_view typed) { return std::string(typed); }

void consoleText(std::string_view sjis) {
    if (console.isConsole) {
        writeConsole(console.handle, sjis);
    } else {
        writeAllBytes(console.handle, sjis);
    }
}

void consoleLine(std::string_view sjis) {
    consoleText(sjis);
    consoleText("\n");
}

void consoleUtf8Text(std::string_view utf8) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (isConsoleHandle(error)) {
        writeConsole(error, utf8, CP_UTF8);
    } else {
        writeAllBytes(error, utf8ToCp932(utf8).text);
    }
}

// A bell in a file or a pipe is only a stray byte: it rings on a console only.
void consoleBell() {
    if (console.isConsole) writeConsole(console.handle, "\a");
}

// Reverse video in red: the text in the console's background colour on red.
void consoleWarningStyle() {
    if (!console.styled) return;
    const auto background = static_cast<WORD>((console.normalAttributes >> 4) & 0x0F);
    SetConsoleTextAttribute(console.handle, static_cast<WORD>(BACKGROUND_RED | background));
}

void consoleNormalStyle() {
    if (console.styled) SetConsoleTextAttribute(console.handle, console.normalAttributes);
}

// Shown on a console as on standard error; in a file or a pipe, the bytes.
int standardOutputLine(std::string_view sjis) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    const std::string line = std::string(sjis) + "\n";
    if (isConsoleHandle(output)) {
        writeConsole(output, line);
        return 0;
    }
    return writeAllBytes(output, line);
}

int standardOutputBytes(std::string_view bytes) {
    return writeAllBytes(GetStdHandle(STD_OUTPUT_HANDLE), bytes);
}

// Keys typed while the program ran are dropped first, so that only a key
// pressed after the prompt closes the window.
bool inOwnConsoleWindow() {
    std::array<DWORD, 2> attached{};  // the count is what matters, not who
    const DWORD processes =
        GetConsoleProcessList(attached.data(), static_cast<DWORD>(attached.size()));
    return waitsForKeyAtEnd({processes, isConsoleHandle(GetStdHandle(STD_INPUT_HANDLE)),
                             isConsoleHandle(GetStdHandle(STD_ERROR_HANDLE))});
}

void holdOwnConsoleWindow() {
    if (!inOwnConsoleWindow()) return;
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    writeConsole(error, std::string(closePrompt) + "\n");
    FlushConsoleInputBuffer(input);
    INPUT_RECORD record{};
    DWORD read = 0;
    while (ReadConsoleInputW(input, &record, 1, &read) != 0 && read == 1) {
        if (isKeyPress(record)) return;
    }
}

}  // namespace tovak
