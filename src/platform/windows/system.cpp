// Clock, break handling and the run-time error report on Windows.
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/errorreport.h"
#include "platform/windows/streams.h"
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

void failRun(int number, std::string_view place, int reason) {
    writeAllBytes(GetStdHandle(STD_OUTPUT_HANDLE), runtimeErrorLine(number, place));
    writeAllBytes(GetStdHandle(STD_ERROR_HANDLE), runtimeErrorReason(place, std::strerror(reason)));
    holdOwnConsoleWindow();
    // Ended as by _exit: nothing registered to run at exit runs.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(number));
    ExitProcess(static_cast<UINT>(number));  // not reached: TerminateProcess does not return for its own process
}

}  // namespace tovak
