// The clock, the run-time error report and the process.
#pragma once

#include <string_view>


namespace tovak {

// A date as the clock gives it.
struct ClockDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

// Today's date by the local clock.
ClockDate platformToday();

// A break from the keyboard ends the run at once with exit code 255.
void installBreakHandler();

// Writes "Runtime error NNN at PLACE." to the standard output, then
// "tovak: cannot PLACE: REASON" to the standard error, with the system's
// text for the error number reason (which number may stand for, as 101 for a
// full disk stands for ENOSPC), and ends the process with number as its exit
// code. Files are not closed; output still in a buffer is lost.
[[noreturn]] void failRun(int number, std::string_view place, int reason);

}  // namespace tovak
