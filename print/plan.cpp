#include "plan.h"

#include <cstdlib>

#include "cli/messages.h"
#include "diarylayouts.h"
#include "diarypages.h"
#include "numbers.h"
#include "paperfit.h"
#include "pdfmetadata.h"
#include "printfiles.h"
#include "readwarnings.h"
#include "typesize.h"

namespace tovak::print {

namespace {

void warnOfBadBytes(const std::string& name, const RefillDocument& document) {
    if (document.badLines == 0) return;
    std::string reason = "bytes that are not Shift-JIS, printed as the replacement mark";
    if (document.badLines > 1) reason += " (" + std::to_string(document.badLines) + " lines)";
    cli::sayWarning(name, document.firstBadLine, reason);
}

// How many of the counted lengths are over `most`, and the first of them.
LengthCount countOver(const std::map<int, LengthCount>& counts, int most, int& longest) {
    LengthCount over;
    for (auto at = counts.upper_bound(most); at != counts.end(); ++at) {
        if (over.count == 0 || at->second.first < over.first) over.first = at->second.first;
        over.count += at->second.count;
        longest = at->first;
    }
    return over;
}

// "this line of 60 columns is", "page 3 and 2 more are".
std::string theseAre(const std::string& first, int count) {
    if (count == 1) return first + " is";
    return first + " and " + std::to_string(count - 1) + " more are";
}

// Warnings for lines wider and pages longer than the printable area at the
// chosen size (only a size given with --font-size can do that): one for
// each, naming the first such line or page.
void warnOfMisfits(const std::string& name, const RefillDocument& document, const PageFrame& frame,
                   const CellGrid& grid) {
    const int columns = columnsThatFit(frame, grid);
    const int lines = linesThatFit(frame, grid);
    const std::string size = describePoints(grid.fontSizePt);
    int width = 0;
    const LengthCount wide = countOver(document.lineWidths, columns, width);
    if (wide.count > 0) {
        // The first wide line's own width.
        for (const auto& [columnsOfLine, lineCount] : document.lineWidths)
            if (columnsOfLine > columns && lineCount.first == wide.first) width = columnsOfLine;
        cli::sayWarning(name, wide.first,
                        theseAre("this line of " + std::to_string(width) + " columns", wide.count) +
                            " wider than the page at " + size + ", where " +
                            std::to_string(columns) + " columns fit");
    }
    int length = 0;
    const LengthCount tall = countOver(document.pageLengths, lines, length);
    if (tall.count > 0)
        cli::sayWarning(name, 0,
                        theseAre("page " + std::to_string(tall.first), tall.count) +
                            " longer than the page at " + size + ", where " +
                            std::to_string(lines) + " lines fit");
}

// A line too wide, or a page too long, to print at any size: named, with
// what fits at the smallest size.
void sayWhatDoesNotFit(const PrintModel& model, const PaperSize& paper) {
    const CellGrid smallest = cellGrid(fontSizeStepPt, 1, 1);
    const int columns = columnsThatFit(model.frame, smallest);
    const int lines = linesThatFit(model.frame, smallest);
    const std::string on = " to print on a " + describeSize(paper) + " page";
    const std::string fit = " fit, at " + describePoints(fontSizeStepPt) + ")";
    const RefillDocument& document = model.document;
    if (widestLine(document) > columns) {
        const auto& [width, widest] = *document.lineWidths.rbegin();
        cli::sayError(model.input, widest.first,
                      "a line of " + std::to_string(width) + " columns is too wide" + on +
                          " (at most " + std::to_string(columns) + " columns" + fit);
        return;
    }
    const auto& [length, longest] = *document.pageLengths.rbegin();
    cli::sayError(model.input, 0,
                  "page " + std::to_string(longest.first) + " of " + std::to_string(length) +
                      " lines is too long" + on + " (at most " + std::to_string(lines) + " lines" +
                      fit);
}

// The refill file scanned; its bytes kept only when they come from standard
// input or another file that cannot be read twice (a pipe by name, as
// /dev/stdin, <(...) or a FIFO). False after saying why.
bool scanInput(PrintModel& model, bool readOnce) {
    int error = 0;
    if (readOnce) {
        error = model.input == standardInputName
                    ? readStandardInput(largestRefillFile, model.inMemory)
                    : readWholeFile(model.input, largestRefillFile, model.inMemory);
        if (error == 0) model.document = scanRefillBytes(model.inMemory);
    } else {
        error = scanRefillFile(model.input, model.document);
    }
    if (error != 0) {
        cli::sayError(model.input, 0, systemErrorText(error));
        return false;
    }
    if (model.document.fileBytes == 0) {
        cli::sayError(model.input, 0, "the file is empty");
        return false;
    }
    return true;
}

// The layout's pages planned, with a word where they are too small to set
// legibly, or where the page has room for a wider file. False after saying
// why nothing can be laid out.
bool planLayout(const PrintOptions& options, PageReader& reader, PrintModel& model,
                bool adviseConversion) {
    DiaryPlan& diary = model.diary;
    diary.layout = options.layout;
    diary.writeLines = options.writeLines;
    diary.sundayFirst = options.sundayFirst;
    diary.monthPages = options.monthPages;
    diary.yearPage = options.yearPage;
    diary.furniture = options.furniture;
    if (!planDiary(model, reader)) {
        cli::sayError(model.input, 0, systemErrorText(reader.error));
        return false;
    }
    if (diary.layout != Layout::list && diary.days.first == 0) {
        cli::sayError(model.input, 0,
                      "the file holds no day that tovak wrote: there is nothing to lay out");
        return false;
    }
    const std::string remedy = cramped(model, options.paper, options.bindingMm, options.marginMm);
    if (!remedy.empty())
        cli::sayWarning(model.input, 0,
                        "a spread of this layout is too small to set at " +
                            describePoints(smallestEasySizePt) + " on a " +
                            describeSize(options.paper) + " page; " + remedy);
    // Wider lines would make type that is already too small to read smaller
    // still: the warning of small type has said what to change.
    if (diary.layout != Layout::list || options.columnsGiven || options.fontSizePt > 0 ||
        !adviseConversion || model.grid.fontSizePt < smallestEasySizePt)
        return true;
    const int filling =
        columnsThatFillThePage(columnsThatFit(model.frame, model.grid), model.grid.columns);
    if (filling > 0)
        cli::sayNote(model.input, "the page has room for " + std::to_string(filling) +
                                      " columns at " + describePoints(model.grid.fontSizePt) +
                                      ": convert with tovak /H" + std::to_string(filling) +
                                      " to fill it");
    return true;
}

}  // namespace

std::string_view extensionOf(Format format) { return format == Format::pdf ? ".pdf" : ".html"; }

std::string describePoints(double points) { return fixedDecimal(points, 1) + " pt"; }

int planPrint(const PrintOptions& options, Format format, PrintModel& model, std::string& output) {
    model.input = options.input.empty() ? findInAnyCase(refillFileName) : options.input;
    if (!canDecodeCp932()) {
        cli::sayError(model.input, 0, "the C library cannot convert Shift-JIS (CP932) text");
        return cli::exitTrouble;
    }
    const bool readOnce = model.input == standardInputName || readableOnce(model.input);
    if (!scanInput(model, readOnce)) return cli::exitTrouble;
    if (longestPage(model.document) == 0) {
        cli::sayError(model.input, 0, "the file holds no lines");
        return cli::exitTrouble;
    }
    warnOfBadBytes(model.input, model.document);
    warnOfUtf8(model.input, model.document, options.verbose);
    warnOfSlips(model.input, model.document);
    warnOfCtrlZ(model.input, model.document);
    const bool likeARefillFile =
        !warnIfUnlikeARefillFile(model.input, model.document, options.lines);
    if (likeARefillFile) warnIfCutShort(model.input, model.document);

    model.frame = pageFrame(options.paper, options.bindingMm, options.marginMm, !options.simplex);
    // The page the file was converted for, unless --columns and --lines say.
    PageReader reader = pageReaderOf(model);
    const ConverterPage converted = converterPageOf(reader, model.document, options.lines);
    const int columns =
        options.columnsGiven || converted.columns == 0 ? options.columns : converted.columns;
    const int lines = options.linesGiven || converted.lines == 0 ? options.lines : converted.lines;
    const TypeSize steady = steadyTypeSize(model.frame, columns, lines, widestLine(model.document),
                                           longestPage(model.document));
    if (largestFittingSize(model.frame, 1, 1) <= 0) {
        cli::sayError(
            model.input, 0,
            "the margins leave no room for text on a " + describeSize(options.paper) + " page");
        return cli::exitUsage;
    }
    // The week and month layouts set the days in sizes of their own: the
    // file's lines need not fit.
    const bool listed = options.layout == Layout::list;
    if (listed && options.fontSizePt <= 0 && steady.sizePt <= 0) {
        sayWhatDoesNotFit(model, options.paper);
        return cli::exitTrouble;
    }
    if (listed && options.fontSizePt <= 0 && likeARefillFile)
        warnOfSmallType(model.input, steady, options, model.document);
    const double size = options.fontSizePt > 0 ? options.fontSizePt
                        : steady.sizePt > 0    ? steady.sizePt
                                               : fontSizeStepPt;
    model.grid = cellGrid(size, steady.columns, steady.lines);
    if (listed) warnOfMisfits(model.input, model.document, model.frame, model.grid);

    if (options.sheet) {
        model.sheet = planSheet(*options.sheet, options.paper);
        if (!model.sheet) {
            cli::sayError(model.input, 0,
                          "a " + describeSize(options.paper) + " page does not fit on a " +
                              describeSize(*options.sheet) + " sheet inside the " +
                              shortestDecimal(sheetEdgeMm) +
                              " mm a printer leaves blank at its edges: --sheet names a sheet "
                              "larger than the page");
            return cli::exitUsage;
        }
    }
    model.rules = options.rules;
    model.check = options.grid;
    model.writingLines = options.memoLines;
    model.mono = options.mono;
    // Hole marks where the user cuts and punches: on sheets and page checks.
    if (options.holes.value_or(options.sheet.has_value() || options.grid)) {
        model.holes = punchLayoutFor(options.paper);
        if (!model.holes && options.holes)
            cli::sayWarning(model.input, 0,
                            "no punch layout is known for " + describeSize(options.paper) +
                                " pages (bible, narrow, mini6, m5 and a5 have one): no hole marks");
    }
    if (!planLayout(options, reader, model, likeARefillFile)) return cli::exitTrouble;
    model.sides = printedSides(model);
    // A file read once has no folder of its own to write beside: its pages
    // go to the standard output, as those of "-" do.
    output = !options.output.empty() ? options.output
             : readOnce              ? std::string(standardOutputName)
                                     : nameBeside(model.input, extensionOf(format));
    if (output != standardOutputName && sameFile(output, model.input)) {
        cli::sayError(output, 0,
                      "the output is the refill file read: writing it would lose the "
                      "refill file (-o names another)");
        return cli::exitTrouble;
    }
    const std::optional<std::string> date = pdfDate(std::getenv("SOURCE_DATE_EPOCH"));
    if (!date) {
        cli::sayUsageError("SOURCE_DATE_EPOCH is not a count of seconds since 1970");
        return cli::exitUsage;
    }
    model.date = *date;
    model.title = documentTitle(validUtf8(model.input), model.document.firstDate,
                                model.document.lastDate, readOnce);
    return cli::exitSuccess;
}

bool pagesWereRead(const PrintModel& model, const PageReader& reader) {
    if (reader.error == 0) return true;
    cli::sayError(model.input, 0, systemErrorText(reader.error));
    return false;
}

void sayWhatWasPrinted(const PrintModel& model, const PrintOptions& options,
                       const std::string& font, const std::string& output) {
    const auto pages = pageCount(model);
    std::string text = std::to_string(pages) + (pages == 1 ? " page of " : " pages of ") +
                       describeSize(options.paper);
    if (model.sheet)
        text += ", " + std::to_string(model.sheet->slots()) + " a side of " +
                describeSize(model.sheet->sheet) +
                (model.sheet->turned ? " sheets (turned)" : " sheets");
    // The list's page is the converter's grid at one size; a week or a month
    // has its own, its appointments in sizes of their own.
    if (options.layout == Layout::list) {
        text += ", " + font + " " + describePoints(model.grid.fontSizePt) + ", " +
                std::to_string(model.grid.columns) + " columns and " +
                std::to_string(model.grid.lines) + " lines a page";
    } else {
        const TypeRange sizes = options.layout == Layout::week ? weekItemSizes(model.frame)
                                                               : monthItemSizes(model.frame);
        text += ", " + font + (font.ends_with(',') ? "" : ",") + " appointments at ";
        if (fixedDecimal(sizes.smallestPt, 1) != fixedDecimal(sizes.largestPt, 1))
            text += fixedDecimal(sizes.smallestPt, 1) + " to ";
        text += describePoints(sizes.largestPt);
        text += options.layout == Layout::week ? ", a week a spread" : ", a month a spread";
    }
    text += "; written to " + output;
    cli::sayNote(model.input, text);
}

}  // namespace tovak::print
