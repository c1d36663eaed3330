#include "options.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "digits.h"

namespace tovak::ics {

namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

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

// The options each command takes; a value follows as the next argument or
// after "=".
struct OptionName {
    std::string_view name;
    bool takesValue;
    bool forImport;
    bool forExport;
};

constexpr OptionName optionNames[] = {
    {"--from", true, true, false},     {"--to", true, true, false},
    {"--tz", true, true, true},        {"--location", false, true, false},
    {"--replace", false, true, false}, {"--allow-empty", false, true, false},
    {"--dry-run", false, true, false}, {"--duration", true, false, true},
    {"--output", true, true, true},    {"-o", true, true, true},
};

std::string takeOption(std::string_view name, std::string_view value, CommandLine& line) {
    if (name == "--from") {
        if (!readDate(value, line.import.from))
            return "invalid date " + quoted(value) + " for --from (YYYY-MM-DD)";
        line.import.fromGiven = true;
    } else if (name == "--to") {
        if (!readDate(value, line.import.to))
            return "invalid date " + quoted(value) + " for --to (YYYY-MM-DD)";
        line.import.toGiven = true;
    } else if (name == "--tz") {
        if (value.empty()) return "an empty zone name for --tz";
        line.import.zone = value;
        line.exporting.zone = value;
    } else if (name == "--location") {
        line.import.withLocation = true;
    } else if (name == "--replace") {
        line.import.replace = true;
    } else if (name == "--allow-empty") {
        line.import.allowEmpty = true;
    } else if (name == "--dry-run") {
        line.import.dryRun = true;
    } else if (name == "--duration") {
        if (!readMinutes(value, line.exporting.durationMinutes))
            return "invalid duration " + quoted(value) + " (minutes, 1 to " +
                   std::to_string(longestDurationMinutes) + ")";
    } else {
        if (value.empty()) return "an empty output name";
        line.output = value;
    }
    return {};
}

CommandLine usageError(std::string error) {
    CommandLine line;
    line.request = Request::usageError;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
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
    if (command == "import") {
        line.request = Request::importing;
    } else if (command == "export") {
        line.request = Request::exporting;
    } else {
        return usageError("unknown command " + quoted(command) + ": import or export");
    }
    const bool importing = line.request == Request::importing;
    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            if (!importing) return usageError("export reads no file: " + quoted(argument));
            line.import.files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            line.request = Request::help;
            return line;
        }
        if (argument == "--version") {
            line.request = Request::version;
            return line;
        }
        const std::size_t equals = argument.find('=');
        std::string_view name = argument.substr(0, equals);
        const auto* found =
            std::find_if(std::begin(optionNames), std::end(optionNames),
                         [name](const OptionName& option) { return option.name == name; });
        const OptionName* known = found == std::end(optionNames) ? nullptr : found;
        if (known == nullptr && argument.starts_with("-o") && !argument.starts_with("--")) {
            known = &optionNames[std::size(optionNames) - 1];  // -oFILE
            name = "-o";
        }
        if (known == nullptr || (importing ? !known->forImport : !known->forExport))
            return usageError("unrecognized option " + quoted(argument) + " for " +
                              std::string(command));
        std::string_view value;
        if (known->takesValue) {
            if (name == "-o" && argument.size() > 2) {
                value = argument.substr(2);
            } else if (equals != std::string_view::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < argc) {
                value = argv[++i];
            } else {
                return usageError("option " + quoted(name) + " requires an argument");
            }
        } else if (equals != std::string_view::npos) {
            return usageError("option " + quoted(name) + " takes no argument");
        }
        if (std::string error = takeOption(name, value, line); !error.empty())
            return usageError(std::move(error));
    }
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

std::string helpText() {
    return "Usage: tovak-ics import [OPTION]... FILE...\n"
           "  or:  tovak-ics export [OPTION]...\n"
           "Import the events of iCalendar files (.ics) into the organiser's schedule\n"
           "file ZT_SCHED.DAT, or export ZT_SCHED.DAT and ZT_EVENT.DAT as one.\n"
           "\n"
           "import: a line for every day of every occurrence in the window, merged\n"
           "into ZT_SCHED.DAT (the file before kept as ZT_SCHED.BAK, the one before\n"
           "that as ZT_SCHED.BK2); FILE - is the standard input.\n"
           "      --from YYYY-MM-DD  first day to import (default: 1 January this year)\n"
           "      --to YYYY-MM-DD    last day to import (default: 31 December this year)\n"
           "      --tz ZONE          show the times in ZONE (default: the local zone)\n"
           "      --location         append ' @ ' and the event's location\n"
           "      --replace          write the imported lines alone\n"
           "      --allow-empty      let --replace leave a schedule with no line\n"
           "      --dry-run          show the lines; write nothing\n"
           "  -o, --output FILE      the schedule file (default: ZT_SCHED.DAT)\n"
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

std::string versionText() { return "tovak-ics " TOVAK_VERSION "\n"; }

}  // namespace tovak::ics
