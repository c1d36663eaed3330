#include "run.h"

#include "fonts.h"
#include "imposition.h"
#include "inputfile.h"
#include "layout.h"
#include "messages.h"
#include "pdffile.h"
#include "pdfmetadata.h"
#include "readwarnings.h"
#include "refillpages.h"
#include "render.h"
#include "typesize.h"
#include "utf8input.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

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
        const std::string line = "this line of " + std::to_string(firstWide->columns) + " columns";
        const std::string others = wide == 2 ? " and 1 more are" : " and " + std::to_string(wide - 1) + " more are";
        sayWarning(name, firstWide->fileLine,
                   line + (wide > 1 ? others : std::string(" is")) + " wider than the page at " + size + ", where " +
                       std::to_string(columns) + " columns fit");
    }
    if (firstLong != 0) {
        const std::string page = "page " + std::to_string(firstLong);
        const std::string others =
            longPages == 2 ? " and 1 more are" : " and " + std::to_string(longPages - 1) + " more are";
        sayWarning(name, 0,
                   page + (longPages > 1 ? others : std::string(" is")) + " longer than the page at " + size +
                       ", where " + std::to_string(lines) + " lines fit");
    }
}

cairo_status_t writeToTarget(void* closure, const unsigned char* data, unsigned int length) {
    return writePdfBytes(*static_cast<PdfTarget*>(closure), data, length) ? CAIRO_STATUS_SUCCESS
                                                                          : CAIRO_STATUS_WRITE_ERROR;
}

// What the run is to draw, worked out before any output is opened.
struct Plan {
    std::string input;
    std::string output;
    RefillDocument document;
    FontChoice font;
    PageFrame frame;
    CellGrid grid;
    std::optional<SheetPlan> sheet;
    PageLook look;
    std::string date;  // of the PDF's creation
};

// A line too wide, or a page too long, to print at any size: named, with
// what fits at the smallest size.
void sayWhatDoesNotFit(const Plan& plan, const PaperSize& paper) {
    const CellGrid smallest = cellGrid(fontSizeStepPt, 1, 1);
    const int columns = columnsThatFit(plan.frame, smallest);
    const int lines = linesThatFit(plan.frame, smallest);
    const std::string on = " to print on a " + describeSize(paper) + " page";
    for (std::size_t number = 0; number < plan.document.pages.size(); ++number) {
        const RefillPage& page = plan.document.pages[number];
        for (const RefillLine& line : page.lines)
            if (line.columns > columns) {
                sayError(plan.input + ":" + std::to_string(line.fileLine),
                         "a line of " + std::to_string(line.columns) + " columns is too wide" + on + " (at most " +
                             std::to_string(columns) + " columns fit, at " + describePoints(fontSizeStepPt) + ")");
                return;
            }
        if (static_cast<int>(page.lines.size()) > lines) {
            sayError(plan.input, "page " + std::to_string(number + 1) + " of " + std::to_string(page.lines.size()) +
                                     " lines is too long" + on + " (at most " + std::to_string(lines) +
                                     " lines fit, at " + describePoints(fontSizeStepPt) + ")");
            return;
        }
    }
}

void drawDocument(cairo_t* cr, const Plan& plan) {
    Typesetter typesetter;
    openTypesetter(cr, plan.font.family, plan.grid.fontSizePt, typesetter);
    if (!plan.sheet) {
        for (std::size_t i = 0; i < plan.document.pages.size(); ++i) {
            drawRefillPage(cr, typesetter, plan.document.pages[i], plan.frame, plan.grid, static_cast<int>(i) + 1,
                           plan.look);
            cairo_show_page(cr);
        }
    } else {
        const int pages = static_cast<int>(plan.document.pages.size());
        for (const SheetSide& side : imposePages(*plan.sheet, pages, plan.frame.alternate)) {
            drawSheetSide(cr, typesetter, plan.document, *plan.sheet, side, plan.frame, plan.grid, plan.look);
            cairo_show_page(cr);
        }
    }
    closeTypesetter(typesetter);
}

// Writes the PDF through a temporary file; false after saying why.
bool writePdf(const Plan& plan) {
    PdfTarget target;
    std::string reason;
    if (!openPdfTarget(plan.output, target, reason)) {
        sayError(plan.output, reason);
        return false;
    }
    const double width = plan.sheet ? toPoints(plan.sheet->sheet.widthMm) : plan.frame.widthPt;
    const double height = plan.sheet ? toPoints(plan.sheet->sheet.heightMm) : plan.frame.heightPt;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(writeToTarget, &target, width, height);
    const std::string title = documentTitle(plan.input, plan.document.firstDate, plan.document.lastDate);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "tovak-print " TOVAK_VERSION);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, plan.date.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, plan.date.c_str());
    cairo_t* cr = cairo_create(surface);
    drawDocument(cr, plan);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS && target.writeError == 0) {
        abandonPdfTarget(target);
        sayError(plan.output, cairo_status_to_string(status));
        return false;
    }
    if (!commitPdfTarget(target, reason)) {
        sayError(plan.output, reason);
        return false;
    }
    return true;
}

void sayWhatWasPrinted(const Plan& plan, const PrintOptions& options) {
    const auto pages = plan.document.pages.size();
    std::string text = std::to_string(pages) + (pages == 1 ? " page of " : " pages of ") + describeSize(options.paper);
    if (plan.sheet)
        text += ", " + std::to_string(plan.sheet->slots()) + " a side of " + describeSize(plan.sheet->sheet) +
                (plan.sheet->turned ? " sheets (turned)" : " sheets");
    text += ", " + plan.font.family + " " + describePoints(plan.grid.fontSizePt) + ", " +
            std::to_string(plan.grid.columns) + " columns and " + std::to_string(plan.grid.lines) +
            " lines a page; written to " + plan.output;
    sayNote(plan.input, text);
}

}  // namespace

int printRefillFile(const PrintOptions& options) {
    Plan plan;
    plan.input = options.input.empty() ? findInAnyCase(defaultRefillName) : options.input;
    std::string bytes;
    std::string reason;
    if (!readRefillFile(plan.input, bytes, reason)) {
        sayError(plan.input, reason);
        return exitTrouble;
    }
    const Utf8Reading utf8 = readAsCp932(bytes);
    Cp932Decoder decoder;
    if (!openCp932Decoder(decoder)) {
        sayError(plan.input, "the C library cannot convert Shift-JIS (CP932) text");
        return exitTrouble;
    }
    plan.document = readRefillPages(decoder, bytes);
    closeCp932Decoder(decoder);
    if (longestPage(plan.document) == 0) {
        sayError(plan.input, "the file holds no lines");
        return exitTrouble;
    }
    warnOfBadBytes(plan.input, plan.document);
    warnOfUtf8(plan.input, utf8, options.verbose);
    warnOfCtrlZ(plan.input, plan.document);
    warnIfUnlikeARefillFile(plan.input, plan.document, options.lines);

    plan.font = findJapaneseFont(options.font);
    if (!plan.font.warning.empty()) sayWarning(plan.input, 0, plan.font.warning);
    if (plan.font.family.empty()) {
        sayError(plan.input, "no Japanese font is installed (on Debian: apt-get install " +
                                 std::string(japaneseFontPackage) + ")");
        return exitTrouble;
    }

    plan.frame = pageFrame(options.paper, options.bindingMm, options.marginMm, !options.simplex);
    const TypeSize steady = steadyTypeSize(plan.frame, options.columns, options.lines, widestLine(plan.document),
                                           longestPage(plan.document));
    if (largestFittingSize(plan.frame, 1, 1) <= 0) {
        sayError(plan.input, "the margins leave no room for text on a " + describeSize(options.paper) + " page");
        return exitUsage;
    }
    if (options.fontSizePt <= 0 && steady.sizePt <= 0) {
        sayWhatDoesNotFit(plan, options.paper);
        return exitTrouble;
    }
    if (options.fontSizePt <= 0) warnOfSmallType(plan.input, steady, options);
    plan.grid = cellGrid(options.fontSizePt > 0 ? options.fontSizePt : steady.sizePt, steady.columns, steady.lines);
    warnOfMisfits(plan.input, plan.document, plan.frame, plan.grid);

    if (options.sheet) {
        plan.sheet = planSheet(*options.sheet, options.paper);
        if (!plan.sheet) {
            sayError(plan.input, "a " + describeSize(options.paper) + " page does not fit on a " +
                                     describeSize(*options.sheet) + " sheet");
            return exitUsage;
        }
    }
    plan.look = {options.rules, options.grid};
    plan.output = !options.output.empty()              ? options.output
                  : plan.input == standardInputName ? std::string(standardInputName)
                                                    : pdfNameBeside(plan.input);
    const std::optional<std::string> date = pdfDate(std::getenv("SOURCE_DATE_EPOCH"));
    if (!date) {
        sayUsageError("SOURCE_DATE_EPOCH is not a count of seconds since 1970");
        return exitUsage;
    }
    plan.date = *date;
    if (!writePdf(plan)) return exitTrouble;
    if (options.verbose) sayWhatWasPrinted(plan, options);
    return exitSuccess;
}

}  // namespace tovak::print
