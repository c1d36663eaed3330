// Clock, break handling and the run-time error report on Windows.
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/system.h"

namespace tovak {

ClockDate platformToday() {
    SYSTEMTIME local {};
    GetLocalTime(&local);
    return ClockDate{local.wYear, local.wMonth, local.wDay};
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

namespace {

void writeAll(DWORD stream, const std::string& text) {
    const HANDLE handle = GetStdHandle(stream);
    const char* bytes = text.data();
    auto left = static_cast<DWORD>(text.size());
    while (left > 0) {
        DWORD written = 0;
        if (WriteFile(handle, bytes, left, &written, nullptr) == 0 || written == 0) break;
        bytes += written;
        left -= written;
    }
}

}  // namespace

void failRun(int number, std::string_view place, int reason) {
    // The error number as three digits; error numbers stay below 1000.
    const int shown = number < 0 ? 0 : number % 1000;
    std::string report = "Runtime error ";
    report += static_cast<char>('0' + shown / 100);
    report += static_cast<char>('0' + shown / 10 % 10);
    report += static_cast<char>('0' + shown % 10);
    report += " at ";
    report += place;
    report += ".\r\n";
    writeAll(STD_OUTPUT_HANDLE, report);
    std::string explained = "tovak: cannot ";
    explained += place;
    explained += ": ";
    explained += std::strerror(reason);
    explained += "\n";
    writeAll(STD_ERROR_HANDLE, explained);
    // Ended as by _exit: nothing registered to run at exit runs.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(number));
    ExitProcess(static_cast<UINT>(number));  // not reached: TerminateProcess does not return for its own process
}

}  // namespace tovak
