// The command line: GNU-style options into the settings of one run.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/commandline.h"
#include "papers.h"

namespace tovak::print {

// How the rule lines between days are printed: as thin drawn rules, single
// for '-' and double for '=', or as the rows of characters the file holds.
enum class RuleStyle { drawn, characters };

// What the pages are written as: a PDF (drawn with Pango and Cairo, in a
// build that has them) or one self-contained HTML file for a browser to
// print.
enum class Format { pdf, html };

// How the days are laid out: the refill file's pages as they stand (list),
// a week on two facing pages, or a month on two facing pages.
enum class Layout { list, week, month };

struct PrintOptions {
    std::string input;  // empty: SCHEDPRT.DAT in the current directory, in any letter case
    std::string
        output;  // empty: beside the input with the format's extension; "-": standard output
    std::optional<Format> format;  // --format; otherwise as chooseFormat says
    PaperSize paper{95, 170};
    std::optional<PaperSize> sheet;  // imposition onto this sheet
    double bindingMm = 12;           // ring side: clears the punched holes of a refill
    double marginMm = 5;             // the other three sides
    bool simplex = false;            // binding always on the left
    std::string font;  // empty: the first Japanese monospace font installed (HTML: of the list)
    double fontSizePt = 0;  // 0: the steady size for pages of `lines` lines of `columns` columns
    int lines = 52;         // the page the converter writes: its /L
    int columns = 58;       // and its /H
    std::optional<bool> holes;  // hole marks; unset: with --sheet and --grid
    bool memoLines = true;      // writing lines below the free-memo heading
    bool mono = false;          // black only: no red Sundays and holidays, no blue Saturdays
    RuleStyle rules = RuleStyle::drawn;
    bool grid = false;  // page outline and cell grid
    bool verbose = false;
    bool openPage = true;  // --no-open: Windows opens no web page written
    Layout layout = Layout::list;
    int writeLines = 0;         // list: ruled writing lines under each day
    bool sundayFirst = false;   // --week-start=sunday
    bool monthPages = false;    // a month's spread before each month's first page
    bool yearPage = false;      // a year's calendar at the start
    bool furniture = true;      // list: month at the head, page number, week numbers
    bool columnsGiven = false;  // --columns and --lines given: otherwise read from the file
    bool linesGiven = false;
};

enum class Request { print, help, version, usageError };

struct CommandLine {
    Request request = Request::print;
    PrintOptions options;
    std::string error;                  // for usageError: what was wrong, without the program name
    std::vector<std::string> warnings;  // options the layout has no use for, each a warning
};

CommandLine parseCommandLine(int argc, char* const* argv);

// The options parseCommandLine knows (for the test that --help shows each).
std::span<const cli::Option<PrintOptions>> optionTable();

// The format asked for with --format; otherwise that of the output's
// extension, .html or .htm for HTML and .pdf for PDF (any letter case);
// otherwise PDF when this build has it and HTML when not.
Format chooseFormat(const PrintOptions& options, bool pdfBuilt);

// --help (listing the formats this build writes) and --version texts
// (standard output).
std::string helpText(bool pdfBuilt);
std::string versionText();

}  // namespace tovak::print
