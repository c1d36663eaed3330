// GNU command lines through getopt_long (glibc's, or mingw-w64's on
// Windows): long options (--name=VALUE, --name VALUE, unambiguous
// abbreviations), short letters (-o VALUE, -oVALUE, -gv), operands anywhere
// among them, "--" ending the options. The messages are the kit's, in one
// form for every program.
//
// A program lists its options in one table; adding an option is one row:
//
//     {"lines", 0, Argument::required,
//      [](std::string_view text, CommandLine& line) -> std::string {
//          if (!readCount(text, line.options.lines)) return "invalid line count ...";
//          return {};
//      }},
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovak::cli {

enum class Argument { none, required };

// What a command line asked for, before or besides the program's own work.
enum class Asked { run, help, version };

// One option of a program that keeps its settings in Line.
template <typename Line>
struct Option {
    std::string_view name;  // the long name, without "--"
    char letter;            // the short letter; 0 for none
    Argument argument;
    // Takes the option (its argument empty for Argument::none) into the
    // line; returns what is wrong with the argument, or nothing.
    std::string (*take)(std::string_view argument, Line& line);
    unsigned commands = ~0u;  // in a program of commands, the bits of those that take it
};

struct Parsed {
    Asked asked = Asked::run;
    std::vector<std::string> operands;  // in the order given
    std::string error;                  // a bad command line, without the program's name
};

// The part of a table getopt_long needs.
struct OptionName {
    std::string_view name;
    char letter;
    Argument argument;
};

// The standard options every program has: --help (and helpLetter, if not
// 0) and --version. They end the parse: nothing after them is looked at.
struct Standard {
    char helpLetter = 0;
    std::string_view command;  // a program of commands: the one given, for the messages
};

// The parse behind parseOptions: calls take(row, argument) for each option
// in turn, and stops at the first error it returns.
Parsed parseOptionNames(int argc, char* const* argv, std::span<const OptionName> names,
                        const Standard& standard,
                        const std::function<std::string(std::size_t, std::string_view)>& take);

// argv[0] is the program (or its command) and is not read; options are taken
// into line in the order given. A table's rows for another command
// (commands without the bit `command`) are not known to this parse.
template <typename Line>
Parsed parseOptions(int argc, char* const* argv, std::span<const Option<Line>> options, Line& line,
                    const Standard& standard = {}, unsigned command = ~0u) {
    std::vector<OptionName> names;
    std::vector<const Option<Line>*> rows;
    for (const Option<Line>& option : options) {
        if ((option.commands & command) == 0) continue;
        names.push_back({option.name, option.letter, option.argument});
        rows.push_back(&option);
    }
    return parseOptionNames(argc, argv, names, standard,
                            [&](std::size_t row, std::string_view argument) {
                                return rows[row]->take(argument, line);
                            });
}

}  // namespace tovak::cli
