#include "run.h"

#include "cli/messages.h"
#include "htmlwriter.h"
#include "plan.h"
#include "printfiles.h"
#if TOVAK_PRINT_PDF
#include "pdfwriter.h"
#endif

#include <string>

#include "platform/browser.h"
#include "platform/console.h"

namespace tovak::print {

namespace {

// The web page written, in the browser (Windows only; the platform opens
// nothing elsewhere), unless it went to the standard output. A page
// that does not open is still written: a warning.
void openPage(const PrintOptions& options, const std::string& output) {
    if (!options.openPage || output == standardOutputName) return;
    const std::string reason = openInBrowser(output);
    if (!reason.empty()) cli::sayWarning(output, 0, reason);
}

}  // namespace

int printRefillFile(const PrintOptions& options) {
    const Format format = chooseFormat(options, pdfBuilt);
    if (format == Format::pdf && !pdfBuilt) {
        cli::sayUsageError(
            "this tovak-print writes HTML only: it was built without Pango and Cairo");
        return cli::exitUsage;
    }
    PrintModel model;
    std::string output;
    const int planned = planPrint(options, format, model, output);
    if (planned != cli::exitSuccess) return planned;
    std::string font;
    int status = cli::exitSuccess;
#if TOVAK_PRINT_PDF
    if (format == Format::pdf) status = writePdf(model, options.font, output, font);
#endif
    if (format == Format::html) {
        status = writeHtml(model, options.font, output);
        // The browser picks the font: the note names the one asked for first.
        const std::string first = options.font.empty()
                                      ? std::string(htmlFontList.substr(0, htmlFontList.find(',')))
                                      : options.font;
        font = "the browser's font (" + first + " first),";
    }
    // A double click gives a window that shows the messages until a key is
    // pressed: it says what was written, as --verbose does.
    if (status == cli::exitSuccess && (options.verbose || inOwnConsoleWindow()))
        sayWhatWasPrinted(model, options, font, output);
    if (status == cli::exitSuccess && format == Format::html) openPage(options, output);
    return status;
}

}  // namespace tovak::print
