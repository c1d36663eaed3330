// Clock, break handling and the run-time error report on Windows.
#include "platform/system.h"

#include <windows.h>
// clang-format off
#include <shellapi.h>
// clang-format on

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/errorreport.h"
#include "platform/windows/names.h"
#include "platform/windows/streams.h"

namespace tovak {

ClockDate platformToday() {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return ClockDate{local.wYear, local.wMonth, local.wDay};
}

std::int64_t platformNowSeconds() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const auto ticks = (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    constexpr std::uint64_t ticksPerSecond = 10000000;            // FILETIME counts 100 ns
    constexpr std::uint64_t secondsFrom1601To1970 = 11644473600;  // its epoch is 1601-01-01
    return static_cast<std::int64_t>(ticks / ticksPerSecond - secondsFrom1601To1970);
}

// The C runtime's argv is in the ANSI code page, where a name of another
// language becomes question marks: the arguments are split from the UTF-16
// command line instead, by the shell's rule, which is the C runtime's.
CommandArguments commandArguments(int argc, char** argv) {
    CommandArguments arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        arguments.texts.assign(argv, argv + argc);
    } else {
        for (int i = 0; i < count; ++i) arguments.texts.push_back(narrowText(wide[i], CP_UTF8));
        LocalFree(static_cast<HLOCAL>(wide));
    }
    pointAtTexts(arguments);
    return arguments;
}

namespace {

// Text in the ANSI code page; false when a character has no place in it.
bool ansiText(const std::wstring& wide, std::string& text) {
    BOOL usedDefault = FALSE;
    text = std::string(wide.size() * 2, '\0');
    const int made = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(),
                                         static_cast<int>(wide.size()), text.data(),
                                         static_cast<int>(text.size()), nullptr, &usedDefault);
    text.resize(static_cast<std::size_t>(std::max(made, 0)));
    return made > 0 && usedDefault == FALSE;
}

}  // namespace

std::string zoneFolderBesideProgram() {
    std::wstring program(32768, L'\0');
    const DWORD length =
        GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    program.resize(length);
    const std::wstring folder = program.substr(0, program.find_last_of(L"\\/") + 1) + L"zoneinfo";
    std::string text;
    if (ansiText(folder, text)) return text;
    std::wstring shortName(32768, L'\0');
    const DWORD made =
        GetShortPathNameW(folder.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
    shortName.resize(made);
    if (made > 0 && ansiText(shortName, text)) return text;
    return text;  // the best the code page gives: libical may not find its zones
}

bool environmentValue(const char* name, std::string& value) {
    const DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
    if (size == 0) return false;
    value.assign(size, '\0');
    const DWORD length = GetEnvironmentVariableA(name, value.data(), size);
    value.resize(length);
    return true;
}

std::string localTimeZoneName() {
    std::string zone;
    if (environmentValue("TZ", zone) && !zone.empty()) return zone;
    DYNAMIC_TIME_ZONE_INFORMATION information{};
    if (GetDynamicTimeZoneInformation(&information) == TIME_ZONE_ID_INVALID) return {};
    return narrowText(information.TimeZoneKeyName, CP_UTF8);
}

namespace {

// Ctrl-C and Ctrl-Break end the run at once, as a process killed ends: no
// report, no clean-up, nothing more written. Closing the console window and
// logging off are left to the system.
BOOL WINAPI onBreak(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    TerminateProcess(GetCurrentProcess(), 255);
    return TRUE;
}

}  // namespace

void installBreakHandler() { SetConsoleCtrlHandler(onBreak, TRUE); }

void failRun(int number, std::string_view place, int reason) {
    writeAllBytes(GetStdHandle(STD_OUTPUT_HANDLE), runtimeErrorLine(number, place));
    writeAllBytes(GetStdHandle(STD_ERROR_HANDLE), runtimeErrorReason(place, std::strerror(reason)));
    holdOwnConsoleWindow();
    // Ended as by _exit: nothing registered to run at exit runs.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(number));
    ExitProcess(static_cast<UINT>(
        number));  // not reached: TerminateProcess does not return for its own process
}

}  // namespace tovak
