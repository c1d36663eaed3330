#include "options.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "numbers.h"
#include "platform/files.h"

namespace tovak::print {

namespace {

// Long options without a short letter.
enum : int {
    optionSimplex = 256,
    optionFontSize,
    optionRules,
    optionLines,
    optionColumns,
    optionHoles,
    optionNoHoles,
    optionNoMemoLines,
    optionMono,
    optionFormat,
    optionNoOpen,
    optionLayout,
    optionWriteLines,
    optionWeekStart,
    optionMonthPages,
    optionYearPage,
    optionNoFurniture,
    optionHelp,
    optionVersion,
};

constexpr const char* shortOptions = ":o:p:b:m:s:f:gv";

constexpr std::array<option, 28> longOptions{{
    {"output", required_argument, nullptr, 'o'},
    {"format", required_argument, nullptr, optionFormat},
    {"paper", required_argument, nullptr, 'p'},
    {"binding", required_argument, nullptr, 'b'},
    {"margin", required_argument, nullptr, 'm'},
    {"simplex", no_argument, nullptr, optionSimplex},
    {"sheet", required_argument, nullptr, 's'},
    {"font", required_argument, nullptr, 'f'},
    {"font-size", required_argument, nullptr, optionFontSize},
    {"rules", required_argument, nullptr, optionRules},
    {"lines", required_argument, nullptr, optionLines},
    {"columns", required_argument, nullptr, optionColumns},
    {"holes", no_argument, nullptr, optionHoles},
    {"no-holes", no_argument, nullptr, optionNoHoles},
    {"no-memo-lines", no_argument, nullptr, optionNoMemoLines},
    {"mono", no_argument, nullptr, optionMono},
    {"grid", no_argument, nullptr, 'g'},
    {"verbose", no_argument, nullptr, 'v'},
    {"no-open", no_argument, nullptr, optionNoOpen},
    {"layout", required_argument, nullptr, optionLayout},
    {"write-lines", required_argument, nullptr, optionWriteLines},
    {"week-start", required_argument, nullptr, optionWeekStart},
    {"month-pages", no_argument, nullptr, optionMonthPages},
    {"year-page", no_argument, nullptr, optionYearPage},
    {"no-furniture", no_argument, nullptr, optionNoFurniture},
    {"help", no_argument, nullptr, optionHelp},
    {"version", no_argument, nullptr, optionVersion},
    {nullptr, 0, nullptr, 0},
}};

// Ranges that still leave a page to print on.
constexpr double largestMarginMm = 60;
constexpr double smallestFontSizePt = 1;
constexpr double largestFontSizePt = 96;
// The converter's /L and /H are bytes.
constexpr int largestPageLength = 255;
// More writing lines than this under each day leave a page of them.
constexpr int largestWriteLines = 20;

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The option as the user wrote it, for messages.
std::string optionName(int code) {
    const auto* entry = std::ranges::find_if(longOptions, [code](const option& candidate) {
        return candidate.name != nullptr && candidate.val == code;
    });
    if (entry != longOptions.end()) return std::string("--") + entry->name;
    return "-" + std::string(1, static_cast<char>(code));
}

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

// One option's argument into the settings; an error text when it is bad.
std::string takeOption(int code, std::string_view argument, PrintOptions& options) {
    switch (code) {
        case 'o':
            if (argument.empty()) return "an empty output name";
            options.output = argument;
            return {};
        case 'p':
        case 's': {
            const std::optional<PaperSize> size = parsePaper(argument);
            if (!size)
                return "unknown paper " + quoted(argument) + "; the names are " +
                       describeNamedPapers() + ", or WxH in millimetres (20 to 1500)";
            if (code == 'p') {
                options.paper = *size;
            } else {
                options.sheet = *size;
            }
            return {};
        }
        case 'b':
            if (!readLength(argument, largestMarginMm, options.bindingMm))
                return "invalid binding margin " + quoted(argument) + " (millimetres, 0 to 60)";
            return {};
        case 'm':
            if (!readLength(argument, largestMarginMm, options.marginMm))
                return "invalid margin " + quoted(argument) + " (millimetres, 0 to 60)";
            return {};
        case 'f':
            if (argument.empty()) return "an empty font name";
            options.font = argument;
            return {};
        case optionFontSize: {
            const std::optional<double> size = parseDecimal(argument);
            if (!size || *size < smallestFontSizePt || *size > largestFontSizePt)
                return "invalid font size " + quoted(argument) + " (points, 1 to 96)";
            options.fontSizePt = *size;
            return {};
        }
        case optionRules:
            if (argument == "drawn") {
                options.rules = RuleStyle::drawn;
            } else if (argument == "characters") {
                options.rules = RuleStyle::characters;
            } else {
                return "invalid rule style " + quoted(argument) + " (drawn or characters)";
            }
            return {};
        case optionLines:
            if (!readCount(argument, options.lines))
                return "invalid line count " + quoted(argument) + " (1 to 255)";
            options.linesGiven = true;
            return {};
        case optionColumns:
            if (!readCount(argument, options.columns))
                return "invalid column count " + quoted(argument) + " (1 to 255)";
            options.columnsGiven = true;
            return {};
        case optionHoles:
        case optionNoHoles:
            options.holes = code == optionHoles;
            return {};
        case optionNoMemoLines:
            options.memoLines = false;
            return {};
        case optionMono:
            options.mono = true;
            return {};
        case optionFormat:
            if (argument == "pdf") {
                options.format = Format::pdf;
            } else if (argument == "html") {
                options.format = Format::html;
            } else {
                return "invalid format " + quoted(argument) + " (pdf or html)";
            }
            return {};
        case optionSimplex:
            options.simplex = true;
            return {};
        case 'g':
            options.grid = true;
            return {};
        case 'v':
            options.verbose = true;
            return {};
        case optionNoOpen:
            options.openPage = false;
            return {};
        case optionLayout:
            if (argument == "list") {
                options.layout = Layout::list;
            } else if (argument == "week") {
                options.layout = Layout::week;
            } else if (argument == "month") {
                options.layout = Layout::month;
            } else {
                return "invalid layout " + quoted(argument) + " (list, week or month)";
            }
            return {};
        case optionWriteLines:
            if (argument == "0") {
                options.writeLines = 0;
            } else if (!readCount(argument, options.writeLines) ||
                       options.writeLines > largestWriteLines) {
                return "invalid count of writing lines " + quoted(argument) + " (0 to 20)";
            }
            return {};
        case optionWeekStart:
            if (argument == "monday" || argument == "sunday") {
                options.sundayFirst = argument == "sunday";
            } else {
                return "invalid first day of the week " + quoted(argument) + " (monday or sunday)";
            }
            return {};
        case optionMonthPages:
            options.monthPages = true;
            return {};
        case optionYearPage:
            options.yearPage = true;
            return {};
        case optionNoFurniture:
            options.furniture = false;
            return {};
        default:
            return "unhandled option " + optionName(code);
    }
}

}  // namespace

CommandLine parseCommandLine(int argc, char* const* argv) {
    CommandLine line;
    opterr = 0;  // the messages are ours, in one format
    optind = 0;  // GNU: start afresh (the tests parse many command lines)
    for (;;) {
        const int code = getopt_long(argc, argv, shortOptions, longOptions.data(), nullptr);
        if (code == -1) break;
        const std::string_view written = argv[optind - 1];
        if (code == '?') {
            line.request = Request::usageError;
            line.error = optopt != 0 ? "invalid option -- " +
                                           quoted(std::string(1, static_cast<char>(optopt)))
                                     : "unrecognized option " + quoted(written);
            return line;
        }
        if (code == ':') {
            line.request = Request::usageError;
            line.error = written.starts_with("--")
                             ? "option " + quoted(written) + " requires an argument"
                             : "option requires an argument -- " +
                                   quoted(std::string(1, static_cast<char>(optopt)));
            return line;
        }
        if (code == optionHelp || code == optionVersion) {
            line.request = code == optionHelp ? Request::help : Request::version;
            return line;
        }
        std::string error = takeOption(code, optarg != nullptr ? optarg : "", line.options);
        if (!error.empty()) {
            line.request = Request::usageError;
            line.error = std::move(error);
            return line;
        }
    }
    if (optind < argc) line.options.input = argv[optind++];
    if (optind < argc) {
        line.request = Request::usageError;
        line.error = "one refill file at a time; extra operand " + quoted(argv[optind]);
    }
    return line;
}

Format chooseFormat(const PrintOptions& options, bool pdfBuilt) {
    if (options.format) return *options.format;
    const std::size_t dot = options.output.rfind('.');
    if (dot != std::string::npos) {
        const std::string_view extension = std::string_view(options.output).substr(dot + 1);
        if (sameNameIgnoringCase(extension, "html") || sameNameIgnoringCase(extension, "htm"))
            return Format::html;
        if (sameNameIgnoringCase(extension, "pdf")) return Format::pdf;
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
           "      --lines=N         lines a page, as tovak /L was given (default 52)\n"
           "      --columns=N       columns a line, as tovak /H was given (default 58)\n"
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

std::string versionText() { return "tovak-print (tovak) " TOVAK_VERSION "\n"; }

}  // namespace tovak::print
