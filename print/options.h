// The command line: GNU-style options into the settings of one run.
#pragma once

#include "papers.h"

#include <optional>
#include <string>

namespace tovak::print {

// How the rule lines between days are printed: as thin drawn rules, single
// for '-' and double for '=', or as the rows of characters the file holds.
enum class RuleStyle { drawn, characters };

struct PrintOptions {
    std::string input;   // empty: SCHEDPRT.DAT in the current directory, in any letter case
    std::string output;  // empty: beside the input with the extension .pdf; "-": standard output
    PaperSize paper{95, 170};
    std::optional<PaperSize> sheet;  // imposition onto this sheet
    double bindingMm = 12;           // ring side: clears the punched holes of a refill
    double marginMm = 5;             // the other three sides
    bool simplex = false;            // binding always on the left
    std::string font;                // empty: the first Japanese monospace font installed
    double fontSizePt = 0;           // 0: the steady size for pages of `lines` lines of `columns` columns
    int lines = 52;                  // the page the converter writes: its /L
    int columns = 58;                // and its /H
    std::optional<bool> holes;       // hole marks; unset: with --sheet and --grid
    bool memoLines = true;           // writing lines below the free-memo heading
    bool mono = false;               // black only: no red Sundays and holidays, no blue Saturdays
    RuleStyle rules = RuleStyle::drawn;
    bool grid = false;               // page outline and cell grid
    bool verbose = false;
};

enum class Request { print, help, version, usageError };

struct CommandLine {
    Request request = Request::print;
    PrintOptions options;
    std::string error;  // for usageError: what was wrong, without the program name
};

CommandLine parseCommandLine(int argc, char* const* argv);

// --help and --version texts (standard output).
std::string helpText();
std::string versionText();

}  // namespace tovak::print
