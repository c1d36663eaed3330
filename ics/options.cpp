#include "options.h"

#include <string_view>

#include "cli/messages.h"
#include "digits.h"

namespace tovak::ics {

namespace {

using cli::quoted;

// YYYY-MM-DD, a real date.
bool readDate(std::string_view text, CalendarDate& date) {
    int year = 0;
    int month = 0;
    int day = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digitsAt(text, 0, 4, year) ||
        !digitsAt(text, 5, 2, month) || !digitsAt(text, 8, 2, day))
        return false;
    date = {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
            static_cast<std::int16_t>(day)};
    return isPlainDate(date);
}

bool readMinutes(std::string_view text, int& minutes) {
    int value = 0;
    if (text.size() > 5 || !readDigits(text, value) || value < 1 || value > longestDurationMinutes)
        return false;
    minutes = value;
    return true;
}

// The commands that take an option.
constexpr unsigned importCommand = 1;
constexpr unsigned exportCommand = 2;

using Option = cli::Option<CommandLine>;
using cli::Argument;

// The options, each with the commands that take it and what it does to the
// command line (an error text when its argument is bad). --help (-h) and
// --version are the kit's.
constexpr Option optionRows[] = {
    {"from", 0, Argument::required,
     [](std::string_view text, CommandLine& line) -> std::string {
         if (!readDate(text, line.import.from))
             return "invalid date " + quoted(text) + " for --from (YYYY-MM-DD)";
         line.import.fromGiven = true;
         return {};
     },
     importCommand},
    {"to", 0, Argument::required,
     [](std::string_view text, CommandLine& line) -> std::string {
         if (!readDate(text, line.import.to))
             return "invalid date " + quoted(text) + " for --to (YYYY-MM-DD)";
         line.import.toGiven = true;
         return {};
     },
     importCommand},
    {"tz", 0, Argument::required,
     [](std::string_view text, CommandLine& line) -> std::string {
         if (text.empty()) return "an empty zone name for --tz";
         line.import.zone = text;
         line.exporting.zone = text;
         return {};
     },
     importCommand | exportCommand},
    {"location", 0, Argument::none,
     [](std::string_view, CommandLine& line) -> std::string {
         line.import.withLocation = true;
         return {};
     },
     importCommand},
    {"end-times", 0, Argument::none,
     [](std::string_view, CommandLine& line) -> std::string {
         line.import.withEndTimes = true;
         return {};
     },
     importCommand},
    {"replace", 0, Argument::none,
     [](std::string_view, CommandLine& line) -> std::string {
         line.import.replace = true;
         return {};
     },
     importCommand},
    {"allow-empty", 0, Argument::none,
     [](std::string_view, CommandLine& line) -> std::string {
         line.import.allowEmpty = true;
         return {};
     },
     importCommand},
    {"dry-run", 0, Argument::none,
     [](std::string_view, CommandLine& line) -> std::string {
         line.import.dryRun = true;
         return {};
     },
     importCommand},
    {"duration", 0, Argument::required,
     [](std::string_view text, CommandLine& line) -> std::string {
         if (!readMinutes(text, line.exporting.durationMinutes))
             return "invalid duration " + quoted(text) + " (minutes, 1 to " +
                    std::to_string(longestDurationMinutes) + ")";
         return {};
     },
     exportCommand},
    {"user", 0, Argument::required,
     [](std::string_view text, CommandLine& line) -> std::string {
         if (text.empty()) return "an empty user name for --user";
         line.import.user = text;
         return {};
     },
     importCommand},
    {"cacert", 0, Argument::required,
     [](std::string_view text, CommandLine& line) -> std::string {
         if (text.empty()) return "an empty file name for --cacert";
         line.import.caFile = text;
         return {};
     },
     importCommand},
    {"timeout", 0, Argument::required,
     [](std::string_view text, CommandLine& line) -> std::string {
         int seconds = 0;
         if (text.size() > 5 || !readDigits(text, seconds) || seconds < 1 ||
             seconds > longestTimeoutSeconds)
             return "invalid timeout " + quoted(text) + " (seconds, 1 to " +
                    std::to_string(longestTimeoutSeconds) + ")";
         line.import.timeoutSeconds = seconds;
         return {};
     },
     importCommand},
    {"output", 'o', Argument::required,
     [](std::string_view text, CommandLine& line) -> std::string {
         if (text.empty()) return "an empty output name";
         line.output = text;
         return {};
     },
     importCommand | exportCommand},
};

CommandLine usageError(std::string error) {
    CommandLine line;
    line.request = Request::usageError;
    line.error = std::move(error);
    return line;
}

// What the options after the command ask for, or what is wrong with them.
CommandLine commandOptions(int argc, char* const* argv, Request request) {
    CommandLine line;
    line.request = request;
    const bool importing = request == Request::importing;
    const std::string_view command = importing ? "import" : "export";
    const cli::Parsed parsed = cli::parseOptions<CommandLine>(
        argc, argv, optionRows, line, {'h', command}, importing ? importCommand : exportCommand);
    if (parsed.asked != cli::Asked::run) {
        line.request = parsed.asked == cli::Asked::help ? Request::help : Request::version;
        return line;
    }
    if (!parsed.error.empty()) return usageError(parsed.error);
    if (!importing && !parsed.operands.empty())
        return usageError("export reads no file: " + quoted(parsed.operands.front()));
    line.import.files = parsed.operands;
    if (importing && line.import.files.empty())
        return usageError("import needs a calendar file (- for the standard input)");
    if (importing && line.output == "-")
        return usageError(
            "import writes a schedule file, not the standard output (--dry-run shows the lines)");
    if (importing && line.import.fromGiven && line.import.toGiven &&
        dayNumberOf(line.import.to) < dayNumberOf(line.import.from))
        return usageError("--to is before --from");
    return line;
}

}  // namespace

std::span<const cli::Option<CommandLine>> optionTable() { return optionRows; }

CommandLine parseCommandLine(int argc, char* const* argv) {
    CommandLine line;
    if (argc < 2) return usageError("no command: import or export");
    const std::string_view command = argv[1];
    if (command == "--help" || command == "-h") {
        line.request = Request::help;
        return line;
    }
    if (command == "--version") {
        line.request = Request::version;
        return line;
    }
    if (command == "import") return commandOptions(argc - 1, argv + 1, Request::importing);
    if (command == "export") return commandOptions(argc - 1, argv + 1, Request::exporting);
    return usageError("unknown command " + quoted(command) + ": import or export");
}

std::string helpText() {
    return "Usage: tovak-ics import [OPTION]... FILE|ADDRESS...\n"
           "  or:  tovak-ics export [OPTION]...\n"
           "Import the events of iCalendar files (.ics) into the organiser's schedule\n"
           "file ZT_SCHED.DAT, or export ZT_SCHED.DAT and ZT_EVENT.DAT as one.\n"
           "\n"
           "import: a line for every day of every occurrence in the window, merged\n"
           "into ZT_SCHED.DAT (the file before kept as ZT_SCHED.BAK, the one before\n"
           "that as ZT_SCHED.BK2); importing a calendar again moves, changes and removes\n"
           "the lines it put there (ZT_SCHED.IMP keeps which they are); FILE - is the\n"
           "standard input.\n"
           "      --from YYYY-MM-DD  first day to import (default: the first of this month)\n"
           "      --to YYYY-MM-DD    last day to import (default: twelve months on)\n"
           "      --tz ZONE          show the times in ZONE (default: the local zone)\n"
           "      --location         append ' @ ' and the event's location\n"
           "      --end-times        write a timed event's end after its start\n"
           "      --replace          write the imported lines alone\n"
           "      --allow-empty      let --replace leave a schedule with no line\n"
           "      --dry-run          show the lines and the moves, changes and removals;\n"
           "                         write nothing\n"
           "  -o, --output FILE      the schedule file (default: ZT_SCHED.DAT)\n"
           "      --user NAME        the user for the servers of the addresses (the password\n"
           "                         from ~/.netrc, or asked for on the terminal)\n"
           "      --cacert FILE      trust the certificates in FILE instead of the system's\n"
           "      --timeout SECONDS  longest time for each download (default: 120)\n"
           "A FILE may be an address: https://, webcal:// (read as https) or http://.\n"
           "\n"
           "export: one VEVENT for each schedule line and each event or day off.\n"
           "      --tz ZONE          timed events in ZONE (default: floating local time)\n"
           "      --duration MINUTES length of a timed event (default: 60)\n"
           "  -o, --output FILE      the calendar file (default: standard output)\n"
           "\n"
           "  -h, --help             show this help and exit\n"
           "      --version          show the version and exit\n"
           "\n"
           "Exit status: 0 on success, 1 when a file cannot be read or written,\n"
           "2 for a bad command line.\n";
}

std::string versionText() { return cli::versionText("tovak-ics"); }

}  // namespace tovak::ics
