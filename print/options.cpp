#include "options.h"

#include <string_view>

#include "cli/messages.h"
#include "numbers.h"
#include "platform/files.h"

namespace tovak::print {

namespace {

using cli::quoted;

// Ranges that still leave a page to print on.
constexpr double largestMarginMm = 60;
constexpr double smallestFontSizePt = 1;
constexpr double largestFontSizePt = 96;
// The converter's /L and /H are bytes.
constexpr int largestPageLength = 255;
// More writing lines than this under each day leave a page of them.
constexpr int largestWriteLines = 20;

bool readCount(std::string_view text, int& into) {
    const std::optional<double> count = parseDecimal(text);
    if (!count || *count < 1 || *count > largestPageLength || *count != static_cast<int>(*count))
        return false;
    into = static_cast<int>(*count);
    return true;
}

bool readLength(std::string_view text, double largest, double& into) {
    const std::optional<double> mm = parseDecimal(text);
    if (!mm || *mm > largest) return false;
    into = *mm;
    return true;
}

std::string readPaper(std::string_view text, PaperSize& into) {
    const std::optional<PaperSize> size = parsePaper(text);
    if (!size)
        return "unknown paper " + quoted(text) + "; the names are " + describeNamedPapers() +
               ", or WxH in millimetres (20 to 1500)";
    into = *size;
    return {};
}

using Option = cli::Option<PrintOptions>;
using cli::Argument;

// The options, each with what it does to the settings (an error text when
// its argument is bad). --help and --version are the kit's.
constexpr Option optionRows[] = {
    {"output", 'o', Argument::required,
     [](std::string_view text, PrintOptions& o) -> std::string {
         if (text.empty()) return "an empty output name";
         o.output = text;
         return {};
     }},
    {"format", 0, Argument::required,
     [](std::string_view text, PrintOptions& o) -> std::string {
         if (text == "pdf") {
             o.format = Format::pdf;
         } else if (text == "html") {
             o.format = Format::html;
         } else {
             return "invalid format " + quoted(text) + " (pdf or html)";
         }
         return {};
     }},
    {"paper", 'p', Argument::required,
     [](std::string_view text, PrintOptions& o) { return readPaper(text, o.paper); }},
    {"binding", 'b', Argument::required,
     [](std::string_view text, PrintOptions& o) -> std::string {
         if (!readLength(text, largestMarginMm, o.bindingMm))
             return "invalid binding margin " + quoted(text) + " (millimetres, 0 to 60)";
         return {};
     }},
    {"margin", 'm', Argument::required,
     [](std::string_view text, PrintOptions& o) -> std::string {
         if (!readLength(text, largestMarginMm, o.marginMm))
             return "invalid margin " + quoted(text) + " (millimetres, 0 to 60)";
         return {};
     }},
    {"simplex", 0, Argument::none,
     [](std::string_view, PrintOptions& o) -> std::string {
         o.simplex = true;
         return {};
     }},
    {"sheet", 's', Argument::required,
     [](std::string_view text, PrintOptions& o) {
         PaperSize sheet{};
         std::string error = readPaper(text, sheet);
         if (error.empty()) o.sheet = sheet;
         return error;
     }},
    {"font", 'f', Argument::required,
     [](std::string_view text, PrintOptions& o) -> std::string {
         if (text.empty()) return "an empty font name";
         o.font = text;
         return {};
     }},
    {"font-size", 0, Argument::required,
     [](std::string_view text, PrintOptions& o) -> std::string {
         const std::optional<double> size = parseDecimal(text);
         if (!size || *size < smallestFontSizePt || *size > largestFontSizePt)
             return "invalid font size " + quoted(text) + " (points, 1 to 96)";
         o.fontSizePt = *size;
         return {};
     }},
    {"rules", 0, Argument::required,
     [](std::string_view text, PrintOptions& o) -> std::string {
         if (text == "drawn") {
             o.rules = RuleStyle::drawn;
         } else if (text == "characters") {
             o.rules = RuleStyle::characters;
         } else {
             return "invalid rule style " + quoted(text) + " (drawn or characters)";
         }
         return {};
     }},
    {"lines", 0, Argument::required,
     [](std::string_view text, PrintOptions& o) -> std::string {
         if (!readCount(text, o.lines)) return "invalid line count " + quoted(text) + " (1 to 255)";
         o.linesGiven = true;
         return {};
     }},
    {"columns", 0, Argument::required,
     [](std::string_view text, PrintOptions& o) -> std::string {
         if (!readCount(text, o.columns))
             return "invalid column count " + quoted(text) + " (1 to 255)";
         o.columnsGiven = true;
         return {};
     }},
    {"holes", 0, Argument::none,
     [](std::string_view, PrintOptions& o) -> std::string {
         o.holes = true;
         return {};
     }},
    {"no-holes", 0, Argument::none,
     [](std::string_view, PrintOptions& o) -> std::string {
         o.holes = false;
         return {};
     }},
    {"no-memo-lines", 0, Argument::none,
     [](std::string_view, PrintOptions& o) -> std::string {
         o.memoLines = false;
         return {};
     }},
    {"mono", 0, Argument::none,
     [](std::string_view, PrintOptions& o) -> std::string {
         o.mono = true;
         return {};
     }},
    {"grid", 'g', Argument::none,
     [](std::string_view, PrintOptions& o) -> std::string {
         o.grid = true;
         return {};
     }},
    {"verbose", 'v', Argument::none,
     [](std::string_view, PrintOptions& o) -> std::string {
         o.verbose = true;
         return {};
     }},
    {"no-open", 0, Argument::none,
     [](std::string_view, PrintOptions& o) -> std::string {
         o.openPage = false;
         return {};
     }},
    {"layout", 0, Argument::required,
     [](std::string_view text, PrintOptions& o) -> std::string {
         if (text == "list") {
             o.layout = Layout::list;
         } else if (text == "week") {
             o.layout = Layout::week;
         } else if (text == "month") {
             o.layout = Layout::month;
         } else {
             return "invalid layout " + quoted(text) + " (list, week or month)";
         }
         return {};
     }},
    {"write-lines", 0, Argument::required,
     [](std::string_view text, PrintOptions& o) -> std::string {
         int count = 0;
         if (text != "0" && (!readCount(text, count) || count > largestWriteLines))
             return "invalid count of writing lines " + quoted(text) + " (0 to 20)";
         o.writeLines = count;
         return {};
     }},
    {"week-start", 0, Argument::required,
     [](std::string_view text, PrintOptions& o) -> std::string {
         if (text != "monday" && text != "sunday")
             return "invalid first day of the week " + quoted(text) + " (monday or sunday)";
         o.sundayFirst = text == "sunday";
         return {};
     }},
    {"month-pages", 0, Argument::none,
     [](std::string_view, PrintOptions& o) -> std::string {
         o.monthPages = true;
         return {};
     }},
    {"year-page", 0, Argument::none,
     [](std::string_view, PrintOptions& o) -> std::string {
         o.yearPage = true;
         return {};
     }},
    {"no-furniture", 0, Argument::none,
     [](std::string_view, PrintOptions& o) -> std::string {
         o.furniture = false;
         return {};
     }},
};

}  // namespace

std::span<const cli::Option<PrintOptions>> optionTable() { return optionRows; }

CommandLine parseCommandLine(int argc, char* const* argv) {
    CommandLine line;
    const cli::Parsed parsed =
        cli::parseOptions<PrintOptions>(argc, argv, optionRows, line.options);
    if (parsed.asked != cli::Asked::run) {
        line.request = parsed.asked == cli::Asked::help ? Request::help : Request::version;
        return line;
    }
    if (!parsed.error.empty()) {
        line.request = Request::usageError;
        line.error = parsed.error;
        return line;
    }
    // The list layout's own options, given for another, are left out with a word.
    const PrintOptions& given = line.options;
    const std::string_view layout = given.layout == Layout::week ? "week" : "month";
    if (given.layout != Layout::list && given.writeLines > 0)
        line.warnings.push_back("--write-lines is for the list layout: the " + std::string(layout) +
                                " layout has its own room to write");
    if (given.layout != Layout::list && !given.furniture)
        line.warnings.push_back("--no-furniture is for the list layout: the " +
                                std::string(layout) + " layout keeps its headings");
    if (given.layout == Layout::month && given.monthPages)
        line.warnings.push_back(
            "--month-pages is for the list and week layouts: the month "
            "layout is a month's spread already");
    if (!parsed.operands.empty()) line.options.input = parsed.operands.front();
    if (parsed.operands.size() > 1) {
        line.request = Request::usageError;
        line.error = "one refill file at a time; extra operand " + quoted(parsed.operands[1]);
    }
    return line;
}

Format chooseFormat(const PrintOptions& options, bool pdfBuilt) {
    if (options.format) return *options.format;
    const std::size_t dot = options.output.rfind('.');
    if (dot != std::string::npos) {
        const std::string_view extension = std::string_view(options.output).substr(dot + 1);
        if (sameIgnoringCase(extension, "html") || sameIgnoringCase(extension, "htm"))
            return Format::html;
        if (sameIgnoringCase(extension, "pdf")) return Format::pdf;
    }
    return pdfBuilt ? Format::pdf : Format::html;
}

std::string helpText(bool pdfBuilt) {
    const std::string formats =
        pdfBuilt ? "      --format=FORMAT   'pdf' (default) or 'html': one web page for a browser\n"
                   "                        to print; an output name ending in .html chooses html\n"
                 : "      --format=html     one web page for a browser to print (this build has\n"
                   "                        no PDF writer: it was built without Pango and Cairo)\n";
    return "Usage: tovak-print [OPTION]... [FILE]\n"
           "Turn a refill file made by tovak (FILE, default SCHEDPRT.DAT in the current\n"
           "directory, in any letter case; '-' for standard input) into pages to print\n"
           "on organiser refills: " +
           std::string(pdfBuilt ? "a PDF, or a web page to print from a browser.\n"
                                : "a web page to print from a browser.\n") +
           "\n"
           "  -o, --output=PATH     write to PATH ('-' for standard output);\n"
           "                        default: FILE with the extension ." +
           std::string(pdfBuilt ? "pdf (.html)" : "html") + "\n" + formats +
           "  -p, --paper=SIZE      refill size: " + describeNamedPapers() +
           ",\n"
           "                        or WxH in millimetres; default bible\n"
           "  -b, --binding=MM      margin on the ring side (default 12)\n"
           "  -m, --margin=MM       margin on the other sides (default 5)\n"
           "      --simplex         binding margin always on the left (one-sided printing);\n"
           "                        otherwise left on odd pages, right on even pages\n"
           "  -s, --sheet=SIZE      place the pages on sheets of SIZE (a4, letter, WxH)\n"
           "                        with crop marks, in order for two-sided printing\n"
           "  -f, --font=NAME       font family (PDF default: IPAGothic, Noto Sans Mono CJK\n"
           "                        JP, or another Japanese font installed; HTML: put first\n"
           "                        in its list of Japanese monospace fonts)\n"
           "      --font-size=PT    font size in points (default: the largest at which a\n"
           "                        page of --lines lines of --columns columns fits)\n"
           "      --lines=N         lines a page, as tovak /L was given (default: as the\n"
           "                        file's page breaks show, or 52)\n"
           "      --columns=N       columns a line, as tovak /H was given (default: the\n"
           "                        width of the file's rule lines, or 58)\n"
           "      --rules=STYLE     rule lines 'drawn' as thin rules (default) or printed\n"
           "                        as the file's 'characters'\n"
           "      --no-memo-lines   leave the space below the free-memo heading blank\n"
           "                        (default: ruled writing lines)\n"
           "      --holes, --no-holes  mark the centres of the refill's punched holes\n"
           "                        (default: with --sheet and --grid)\n"
           "      --mono            black only (default: Sundays and holidays red,\n"
           "                        Saturdays blue)\n"
           "      --layout=LAYOUT   'list' (default): the refill file's pages; 'week': a\n"
           "                        week on two facing pages; 'month': a month on two\n"
           "                        facing pages\n"
           "      --write-lines=N   list: N ruled writing lines under each day (the pages\n"
           "                        are laid out again)\n"
           "      --week-start=DAY  'monday' (default) or 'sunday'\n"
           "      --month-pages     a month's spread before each month (list and week)\n"
           "      --year-page       a year's calendar on the first page\n"
           "      --no-furniture    list: no month at the head, page number at the foot\n"
           "                        or week number beside each Monday\n"
           "  -g, --grid            draw the page outline and the character cells\n"
           "  -v, --verbose         say what was printed: pages, font, size, output\n"
           "      --no-open         on Windows, leave the web page written unopened\n"
           "                        (otherwise it opens in the default browser)\n"
           "      --help            display this help and exit\n"
           "      --version         output version information and exit\n"
           "\n"
           "Exit status: 0 when the pages are written, 1 when a file or a font is at fault,\n"
           "2 for a bad option.\n"
           "Full documentation: man tovak-print (on Windows: tovak-print.html)\n";
}

std::string versionText() { return cli::versionText("tovak-print"); }

}  // namespace tovak::print
