#include "plan.h"

#include "printfiles.h"
#include "messages.h"
#include "numbers.h"

namespace tovak::print {

namespace {

void warnOfBadBytes(const std::string& name, const RefillDocument& document) {
    if (document.badLines == 0) return;
    std::string reason = "bytes that are not Shift-JIS, printed as the replacement mark";
    if (document.badLines > 1) reason += " (" + std::to_string(document.badLines) + " lines)";
    sayWarning(name, document.firstBadLine, reason);
}

// Warnings for lines wider and pages longer than the printable area at the
// chosen size (only a size given with --font-size can do that): one for
// each, naming the first such line or page.
void warnOfMisfits(const std::string& name, const RefillDocument& document, const PageFrame& frame,
                   const CellGrid& grid) {
    const int columns = columnsThatFit(frame, grid);
    const int lines = linesThatFit(frame, grid);
    const RefillLine* firstWide = nullptr;
    int wide = 0;
    int firstLong = 0;
    int longPages = 0;
    for (std::size_t number = 0; number < document.pages.size(); ++number) {
        const RefillPage& page = document.pages[number];
        for (const RefillLine& line : page.lines) {
            if (line.columns <= columns) continue;
            if (wide++ == 0) firstWide = &line;
        }
        if (static_cast<int>(page.lines.size()) > lines && longPages++ == 0) firstLong = static_cast<int>(number) + 1;
    }
    const std::string size = describePoints(grid.fontSizePt);
    if (firstWide != nullptr) {
        std::string reason = "a line of " + std::to_string(firstWide->columns) + " columns is wider than the page at " +
                             size + " (" + std::to_string(columns) + " columns fit)";
        if (wide > 1) reason += "; " + std::to_string(wide) + " lines are";
        sayWarning(name, firstWide->fileLine, reason);
    }
    if (firstLong != 0) {
        std::string reason = "page " + std::to_string(firstLong) + " is longer than the page at " + size + " (" +
                             std::to_string(lines) + " lines fit)";
        if (longPages > 1) reason += "; " + std::to_string(longPages) + " pages are";
        sayWarning(name, 0, reason);
    }
}

}  // namespace

std::string_view extensionOf(Format format) { return format == Format::pdf ? ".pdf" : ".html"; }

std::string describePoints(double points) { return fixedDecimal(points, 1) + " pt"; }

int planPrint(const PrintOptions& options, Format format, PrintModel& model, std::string& output) {
    model.input = options.input.empty() ? findInAnyCase(defaultRefillName) : options.input;
    std::string bytes;
    std::string reason;
    if (!readRefillFile(model.input, bytes, reason)) {
        sayError(model.input, reason);
        return exitTrouble;
    }
    if (!canDecodeCp932()) {
        sayError(model.input, "the C library cannot convert Shift-JIS (CP932) text");
        return exitTrouble;
    }
    model.document = readRefillPages(bytes);
    if (longestPage(model.document) == 0) {
        sayError(model.input, "the file holds no lines");
        return exitTrouble;
    }
    warnOfBadBytes(model.input, model.document);

    model.frame = pageFrame(options.paper, options.bindingMm, options.marginMm, !options.simplex);
    const int columns = widestLine(model.document);
    const int lines = longestPage(model.document);
    const double size = options.fontSizePt > 0 ? options.fontSizePt : largestFittingSize(model.frame, columns, lines);
    if (size <= 0 || printableWidthPt(model.frame) <= 0 || printableHeightPt(model.frame) <= 0) {
        sayError(model.input, "the margins leave no room for text on a " + describeSize(options.paper) + " page");
        return exitUsage;
    }
    model.grid = cellGrid(size, columns, lines);
    warnOfMisfits(model.input, model.document, model.frame, model.grid);

    if (options.sheet) {
        model.sheet = planSheet(*options.sheet, options.paper);
        if (!model.sheet) {
            sayError(model.input, "a " + describeSize(options.paper) + " page does not fit on a " +
                                      describeSize(*options.sheet) + " sheet");
            return exitUsage;
        }
    }
    model.rules = options.rules;
    model.check = options.grid;
    model.sides = printedSides(model);
    output = options.output.empty() ? nameBeside(model.input, extensionOf(format)) : options.output;
    return exitSuccess;
}

void sayWhatWasPrinted(const PrintModel& model, const PrintOptions& options, const std::string& font,
                       const std::string& output) {
    const auto pages = model.document.pages.size();
    std::string text = std::to_string(pages) + (pages == 1 ? " page of " : " pages of ") + describeSize(options.paper);
    if (model.sheet)
        text += ", " + std::to_string(model.sheet->slots()) + " a side of " + describeSize(model.sheet->sheet) +
                (model.sheet->turned ? " sheets (turned)" : " sheets");
    text += ", " + font + " " + describePoints(model.grid.fontSizePt) + ", " + std::to_string(model.grid.columns) +
            " columns and " + std::to_string(model.grid.lines) + " lines a page; written to " + output;
    sayNote(model.input, text);
}

}  // namespace tovak::print
