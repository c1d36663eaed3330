// The command line of tovak-ics: a command (import or export) and its
// GNU-style options.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "cli/commandline.h"

namespace tovak::ics {

enum class Request { importing, exporting, help, version, usageError };

struct ImportOptions {
    std::vector<std::string> files;  // "-" is the standard input; or an address
    std::string user;                // --user: for the servers of the addresses
    std::string caFile;              // --cacert
    int timeoutSeconds = 120;        // --timeout: each download
    bool fromGiven = false;
    bool toGiven = false;
    CalendarDate from;  // without --from, the first of the current month
    CalendarDate to;    // without --to, twelve months from the first day
    std::string zone;   // empty: the local zone
    bool withLocation = false;
    bool withEndTimes = false;
    bool replace = false;
    bool allowEmpty = false;  // --replace may leave the schedule with no line
    bool dryRun = false;
};

struct ExportOptions {
    std::string zone;  // empty: floating local times
    int durationMinutes = 60;
};

inline constexpr int longestDurationMinutes = 14 * 24 * 60;  // two weeks
inline constexpr int longestTimeoutSeconds = 3600;

struct CommandLine {
    Request request = Request::usageError;
    std::string output;  // -o: empty for the default
    ImportOptions import;
    ExportOptions exporting;
    std::string error;  // for usageError, without the program's name
};

// GNU getopt_long puts the operands after the options in argv.
CommandLine parseCommandLine(int argc, char* const* argv);

// The options of the commands (for the test that --help shows each).
std::span<const cli::Option<CommandLine>> optionTable();

std::string helpText();
std::string versionText();

}  // namespace tovak::ics
