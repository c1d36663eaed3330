// Drawing with Pango and Cairo: a refill page with every character in its
// own cell, the rules between days, the page check and the crop marks.
#pragma once

#include "imposition.h"
#include "layout.h"
#include "options.h"
#include "refillpages.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

namespace tovak::print {

// The font at the document's size and what its lines are laid out with.
struct Typesetter {
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
    PangoFontDescription* font = nullptr;
    double ascentPt = 0;   // of the font, for the baseline within a line's pitch
    double descentPt = 0;
    std::vector<int> columnAt;  // a line's column at each byte of its text
};

void openTypesetter(cairo_t* cr, const std::string& family, double sizePt, Typesetter& typesetter);
void closeTypesetter(Typesetter& typesetter);

struct PageLook {
    RuleStyle rules = RuleStyle::drawn;
    bool check = false;  // page outline and cell grid
};

// Page `number` (from 1) with its top left corner at the current origin.
void drawRefillPage(cairo_t* cr, Typesetter& typesetter, const RefillPage& page, const PageFrame& frame,
                    const CellGrid& grid, int number, const PageLook& look);

// The sheet side's pages, each in its slot.
void drawSheetSide(cairo_t* cr, Typesetter& typesetter, const RefillDocument& document, const SheetPlan& plan,
                   const SheetSide& side, const PageFrame& frame, const CellGrid& grid, const PageLook& look);

}  // namespace tovak::print
