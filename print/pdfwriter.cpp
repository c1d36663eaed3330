#include "pdfwriter.h"

#include "fonts.h"
#include "messages.h"
#include "plan.h"
#include "printfiles.h"
#include "render.h"

#include <cairo-pdf.h>

#include <memory>

namespace tovak::print {

namespace {

struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

cairo_status_t appendToBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Every side of paper as a page of its own size; the surface's status.
cairo_status_t drawDocument(const PrintModel& model, const std::string& family, std::string& pdf) {
    const PrintedSide& first = model.sides.front();
    const std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        cairo_pdf_surface_create_for_stream(appendToBytes, &pdf, first.widthPt, first.heightPt));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, model.input.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "tovak-print " TOVAK_VERSION);
    {
        const std::unique_ptr<cairo_t, ContextDestroy> cr(cairo_create(surface.get()));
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
            drawPrintedSide(cr.get(), typesetter, model, side);
            cairo_show_page(cr.get());
        }
    }
    cairo_surface_finish(surface.get());
    return cairo_surface_status(surface.get());
}

}  // namespace

int writePdf(const PrintModel& model, const std::string& font, const std::string& output, std::string& fontUsed) {
    const FontChoice choice = findJapaneseFont(font);
    if (!choice.warning.empty()) sayWarning(model.input, 0, choice.warning);
    if (choice.family.empty()) {
        sayError(model.input, "no Japanese font is installed (on Debian: apt-get install " +
                                  std::string(japaneseFontPackage) + ")");
        return exitTrouble;
    }
    fontUsed = choice.family;
    std::string pdf;
    const cairo_status_t status = drawDocument(model, choice.family, pdf);
    if (status != CAIRO_STATUS_SUCCESS) {
        sayError(output, cairo_status_to_string(status));
        return exitTrouble;
    }
    return writeOutput(output, pdf) ? exitSuccess : exitTrouble;
}

}  // namespace tovak::print
