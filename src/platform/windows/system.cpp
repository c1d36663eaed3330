// Clock, break handling and the run-time error report on Windows.
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/errorreport.h"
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
    writeAll(STD_OUTPUT_HANDLE, runtimeErrorLine(number, place));
    writeAll(STD_ERROR_HANDLE, runtimeErrorReason(place, std::strerror(reason)));
    // Ended as by _exit: nothing registered to run at exit runs.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(number));
    ExitProcess(static_cast<UINT>(number));  // not reached: TerminateProcess does not return for its own process
}

}  // namespace tovak
