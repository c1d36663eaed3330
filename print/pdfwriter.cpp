#include "pdfwriter.h"

#include <cairo-pdf.h>

#include <memory>

#include "cli/messages.h"
#include "fonts.h"
#include "plan.h"
#include "platform/owned.h"
#include "printfiles.h"
#include "render.h"

namespace tovak::print {

namespace {

// Cairo's bytes go out as it makes them; a failed write is said by the
// finish.
cairo_status_t writeToOutput(void* closure, const unsigned char* data, unsigned int length) {
    writeOutput(*static_cast<OutputStream*>(closure),
                std::string_view(reinterpret_cast<const char*>(data), length));
    return CAIRO_STATUS_SUCCESS;
}

// Every side of paper as a page of its own size; the surface's status.
cairo_status_t drawDocument(const PrintModel& model, const std::string& family, PageReader& reader,
                            OutputStream& pdf) {
    const PrintedSide& first = model.sides.front();
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_pdf_surface_create_for_stream(writeToOutput, &pdf, first.widthPt, first.heightPt));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, model.title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR,
                                   "tovak-print " TOVAK_VERSION);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                   model.date.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_MOD_DATE, model.date.c_str());
    {
        const Owned<cairo_t, cairo_destroy> cr(cairo_create(surface.get()));
        Typesetter typesetter;
        openTypesetter(cr.get(), family, model.grid.fontSizePt, typesetter);
        double width = first.widthPt;
        double height = first.heightPt;
        for (const PrintedSide& side : model.sides) {
            // Cairo clips a page whose size was set to whole points: the
            // size is set only where a side differs from the one before.
            if (side.widthPt != width || side.heightPt != height) {
                width = side.widthPt;
                height = side.heightPt;
                cairo_pdf_surface_set_size(surface.get(), width, height);
            }
            drawPrintedSide(cr.get(), typesetter, model, reader, side);
            cairo_show_page(cr.get());
            if (outputFailed(pdf)) break;  // a full disk: said by the finish, now
        }
    }
    cairo_surface_finish(surface.get());
    return cairo_surface_status(surface.get());
}

}  // namespace

int writePdf(const PrintModel& model, const std::string& font, const std::string& output,
             std::string& fontUsed) {
    const FontChoice choice = findJapaneseFont(font);
    if (!choice.warning.empty()) cli::sayWarning(model.input, 0, choice.warning);
    if (choice.family.empty()) {
        cli::sayError(model.input, 0,
                      "no Japanese font is installed (on Debian: apt-get install " +
                          std::string(japaneseFontPackage) + ")");
        return cli::exitTrouble;
    }
    fontUsed = choice.family;
    OutputStream pdf;
    if (!openOutput(output, pdf)) return cli::exitTrouble;
    PageReader reader = pageReaderOf(model);
    const cairo_status_t status = drawDocument(model, choice.family, reader, pdf);
    if (!pagesWereRead(model, reader)) return cli::exitTrouble;
    if (outputFailed(pdf)) return finishOutput(pdf) ? cli::exitSuccess : cli::exitTrouble;
    if (status != CAIRO_STATUS_SUCCESS) {
        cli::sayError(output, 0, cairo_status_to_string(status));
        return cli::exitTrouble;
    }
    return finishOutput(pdf) ? cli::exitSuccess : cli::exitTrouble;
}

}  // namespace tovak::print
