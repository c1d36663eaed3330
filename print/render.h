// Drawing the page model with Pango and Cairo: every character in its own
// cells, the strokes (rules, page check, crop marks) as the model gives
// them, each refill page clipped to its trim where it is placed.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

#include "pagemodel.h"
#include "platform/owned.h"

namespace tovak::print {

// The font at the document's size and what its lines are laid out with.
struct Typesetter {
    Owned<PangoContext, g_object_unref> context;
    Owned<PangoLayout, g_object_unref> layout;
    Owned<PangoFontDescription, pango_font_description_free> font;
    double ascentPt = 0;  // of the font, for the baseline within a line's pitch
    double descentPt = 0;
    std::vector<int> columnAt;  // a line's column at each byte of its text
    // The layouts' labels, each in its own size.
    Owned<PangoLayout, g_object_unref> labelLayout;
    Owned<PangoFontDescription, pango_font_description_free> labelFont;
};

void openTypesetter(cairo_t* cr, const std::string& family, double sizePt, Typesetter& typesetter);

// One side of paper, on the current page of the surface, its pages read
// through `reader` (whose error says when one could not be read).
void drawPrintedSide(cairo_t* cr, Typesetter& typesetter, const PrintModel& model,
                     PageReader& reader, const PrintedSide& side);

}  // namespace tovak::print
