#include "cli/commandline.h"

#include <getopt.h>

#include <algorithm>
#include <cassert>

#include "cli/messages.h"

namespace tovak::cli {

namespace {

// getopt_long's codes for the long options: the row's index from here on,
// past every letter; --help and --version after the rows.
constexpr int firstCode = 256;

struct Tables {
    std::vector<std::string> names;  // getopt_long wants them ended by a NUL
    std::vector<option> longOptions;
    std::string letters = ":";  // ':' first: a missing argument is told apart, without a message
};

Tables tablesOf(std::span<const OptionName> names, const Standard& standard) {
    Tables tables;
    tables.names.reserve(names.size() + 2);
    for (const OptionName& name : names) {
        tables.names.emplace_back(name.name);
        if (name.letter != 0) {
            tables.letters += name.letter;
            if (name.argument == Argument::required) tables.letters += ':';
        }
    }
    tables.names.emplace_back("help");
    tables.names.emplace_back("version");
    if (standard.helpLetter != 0) tables.letters += standard.helpLetter;
    for (std::size_t i = 0; i < tables.names.size(); ++i) {
        const bool takesArgument = i < names.size() && names[i].argument == Argument::required;
        tables.longOptions.push_back({tables.names[i].c_str(),
                                      takesArgument ? required_argument : no_argument, nullptr,
                                      firstCode + static_cast<int>(i)});
    }
    tables.longOptions.push_back({nullptr, 0, nullptr, 0});
    return tables;
}

std::string forCommand(const Standard& standard) {
    return standard.command.empty() ? "" : " for " + std::string(standard.command);
}

// What was wrong with a long option getopt_long refused, told from the
// argument as written, as every getopt_long tells it apart differently.
std::string longOptionError(std::string_view written, const Tables& tables,
                            const Standard& standard) {
    const std::size_t equals = written.find('=');
    const std::string_view spelled = written.substr(0, equals);  // "--name"
    const std::string_view name = spelled.substr(2);
    std::vector<const option*> matches;
    for (const option& candidate : tables.longOptions) {
        if (candidate.name == nullptr) break;
        const std::string_view candidateName = candidate.name;
        if (candidateName == name) {
            matches.assign(1, &candidate);
            break;
        }
        if (candidateName.starts_with(name)) matches.push_back(&candidate);
    }
    if (matches.empty()) return "unrecognized option " + quoted(written) + forCommand(standard);
    if (matches.size() > 1) {
        std::string error = "option " + quoted(spelled) + " is ambiguous; possibilities:";
        for (const option* match : matches) error += " " + quoted(std::string("--") + match->name);
        return error;
    }
    const std::string full = std::string("--") + matches.front()->name;
    if (equals != std::string_view::npos && matches.front()->has_arg == no_argument)
        return "option " + quoted(full) + " takes no argument";
    return "option " + quoted(full) + " requires an argument";
}

std::string shortOptionError(char letter, std::span<const OptionName> names,
                             const Standard& standard) {
    const bool takesArgument = std::ranges::any_of(names, [letter](const OptionName& name) {
        return name.letter == letter && name.argument == Argument::required;
    });
    if (takesArgument) return "option requires an argument -- " + quoted(std::string(1, letter));
    return "invalid option -- " + quoted(std::string(1, letter)) + forCommand(standard);
}

// The row of a short letter getopt_long returned.
std::size_t rowOfLetter(int letter, std::span<const OptionName> names) {
    std::size_t row = 0;
    while (row < names.size() && names[row].letter != letter) ++row;
    assert(row < names.size());  // getopt_long returns only the letters it was given
    return row;
}

}  // namespace

Parsed parseOptionNames(int argc, char* const* argv, std::span<const OptionName> names,
                        const Standard& standard,
                        const std::function<std::string(std::size_t, std::string_view)>& take) {
    const Tables tables = tablesOf(names, standard);
    const int helpCode = firstCode + static_cast<int>(names.size());
    const int versionCode = helpCode + 1;
    Parsed parsed;
    opterr = 0;  // the messages are the kit's, in one form
    optind = 0;  // start afresh: glibc and mingw-w64 both take 0 so (a program may parse twice)
    for (;;) {
        const int code =
            getopt_long(argc, argv, tables.letters.c_str(), tables.longOptions.data(), nullptr);
        if (code == -1) break;
        if (code == '?' || code == ':') {
            const std::string_view written = argv[optind - 1];
            parsed.error = written.starts_with("--")
                               ? longOptionError(written, tables, standard)
                               : shortOptionError(static_cast<char>(optopt), names, standard);
            return parsed;
        }
        if (code == helpCode || (standard.helpLetter != 0 && code == standard.helpLetter)) {
            parsed.asked = Asked::help;
            return parsed;
        }
        if (code == versionCode) {
            parsed.asked = Asked::version;
            return parsed;
        }
        const std::size_t row = code >= firstCode ? static_cast<std::size_t>(code - firstCode)
                                                  : rowOfLetter(code, names);
        parsed.error = take(row, optarg != nullptr ? optarg : "");
        if (!parsed.error.empty()) return parsed;
    }
    for (int i = optind; i < argc; ++i) parsed.operands.emplace_back(argv[i]);
    return parsed;
}

}  // namespace tovak::cli
