// Where a password comes from on Windows: the _netrc file in the user's
// profile folder, or the console itself (CONIN$), its echo off, so that it
// shows nowhere and the standard input stays the program's.
#include <windows.h>

#include <string>

#include "platform/download.h"
#include "platform/system.h"
#include "platform/windows/names.h"

namespace tovak {

// Builds the netrc path from USERPROFILE, or returns an empty string when the variable is unset or
// empty, and reads one line from the console. askSecret opens both console handles by name, so
// redirected standard streams do not matter to it; it saves the input mode, changes it for the one
// read and puts it back before closing the handles. messagesGoToTerminal looks at standard error
// alone.
std::string netrcFileName() {
    std::string profile;
    if (!environmentValue("USERPROFILE", profile) || profile.empty()) return {};
    return profile + "\\_netrc";
}

bool readableByOthers(const std::string&) { return false; }

bool askSecret(std::string_view prompt, std::string& secret) {
    HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE) return false;
    HANDLE output =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD mode = 0;
    if (output == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) {
        CloseHandle(input);
        if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
        return false;
    }
    DWORD written = 0;
    WriteConsoleA(output, prompt.data(), static_cast<DWORD>(prompt.size()), &written, nullptr);
    // Line input makes a read wait for Enter, and lets Backspace edit the line before any of it is
    // returned.
    SetConsoleMode(input, (mode | ENABLE_LINE_INPUT) & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    std::wstring typed;
    wchar_t c = 0;
    DWORD read = 0;
    bool ended = false;
    while (ReadConsoleW(input, &c, 1, &read, nullptr) && read == 1) {
        // Enter arrives as \r\n: the first is dropped, the second ends the line.
        if (c == L'\r') continue;
        if (c == L'\n') {
            ended = true;
            break;
        }
        typed.push_back(c);
    }
    SetConsoleMode(input, mode);
    // With echo off, Enter did not move the cursor either.
    WriteConsoleA(output, "\r\n", 2, &written, nullptr);
    CloseHandle(input);
    CloseHandle(output);
    secret = narrowText(typed.c_str(), CP_UTF8);
    SecureZeroMemory(typed.data(), typed.size() * sizeof(wchar_t));
    return ended;
}

// GetConsoleMode fails on a file or a pipe, so redirected messages give false.
bool messagesGoToTerminal() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace tovak
