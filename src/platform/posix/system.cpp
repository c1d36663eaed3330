// Clock, break handling and the run-time error report on a POSIX system.
#include <csignal>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

#include "platform/errorreport.h"
#include "platform/posix/streams.h"
#include "platform/system.h"

namespace tovak {

ClockDate platformToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return ClockDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

namespace {

// Static, so that a second build of the converter in one program (the
// fuzzers' plain twins) keeps its own.
extern "C" {
static void onBreak(int) { _exit(255); }
}

}  // namespace

void installBreakHandler() {
    struct sigaction action {};
    action.sa_handler = onBreak;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

void failRun(int number, std::string_view place, int reason) {
    writeAllBytes(STDOUT_FILENO, runtimeErrorLine(number, place));
    writeAllBytes(STDERR_FILENO, runtimeErrorReason(place, std::strerror(reason)));
    _exit(number);
}

}  // namespace tovak
