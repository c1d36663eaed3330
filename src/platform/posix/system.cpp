// Clock, break handling and the run-time error report on a POSIX system.
#include "platform/system.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/errorreport.h"
#include "platform/posix/streams.h"

namespace tovak {

ClockDate platformToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ClockDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::int64_t platformNowSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

CommandArguments commandArguments(int argc, char** argv) {
    CommandArguments arguments;
    arguments.texts.assign(argv, argv + argc);
    pointAtTexts(arguments);
    return arguments;
}

std::string zoneFolderBesideProgram() { return {}; }

bool environmentValue(const char* name, std::string& value) {
    const char* found = std::getenv(name);
    if (found == nullptr) return false;
    value = found;
    return true;
}

namespace {

// The zone's name in a path into the zone database
// (/usr/share/zoneinfo/Asia/Tokyo); the path as it stands otherwise.
std::string zoneOfPath(const std::string& path) {
    constexpr std::string_view database = "zoneinfo/";
    const std::size_t at = path.rfind(database);
    return at == std::string::npos ? path : path.substr(at + database.size());
}

}  // namespace

// The system's zone is where the link /etc/localtime points into the zone
// database.
std::string localTimeZoneName() {
    std::string zone;
    if (environmentValue("TZ", zone)) {
        if (!zone.empty() && zone.front() == ':') zone.erase(0, 1);
        if (zone.empty()) return "UTC";  // as the C library reads an empty TZ
        return zone.front() == '/' ? zoneOfPath(zone) : zone;
    }
    char link[4096];
    const ssize_t length = readlink("/etc/localtime", link, sizeof link - 1);
    if (length > 0) return zoneOfPath(std::string(link, static_cast<std::size_t>(length)));
    return {};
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
