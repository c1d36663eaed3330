#include "render.h"

#include "cropmarks.h"

#include <algorithm>
#include <cmath>

namespace tovak::print {

namespace {

// The rules between days, as fractions of the font size: a hairline for '-'
// and two of them a little apart for '=' (after a Sunday); never thinner
// than a printer draws evenly at small sizes.
constexpr double ruleWidthEm = 0.04;
constexpr double thinnestRulePt = 0.25;
constexpr double doubleRuleGapEm = 0.2;

// The page check: a black outline on the trim and the cells in light grey.
constexpr double outlineWidthPt = 0.3;
constexpr double cellLineWidthPt = 0.15;
constexpr double cellGrey = 0.7;

constexpr double cropMarkWidthPt = 0.25;

constexpr double pi = 3.14159265358979323846;

double pangoToPoints(int units) { return static_cast<double>(units) / PANGO_SCALE; }

// Pango units from the start of a run to column `column`, rounded once per
// column so that the run's clusters add up to their cells exactly.
int unitsTo(int column, int firstColumn, double cellWidthPt) {
    return static_cast<int>(std::lround((column - firstColumn) * cellWidthPt * PANGO_SCALE));
}

// Gives every cluster of the run the width of its cells, its glyphs centred
// in them, whatever the font's own advances; returns the run's first column.
int placeInCells(PangoGlyphItem* run, const char* text, const std::vector<int>& columnAt, double cellWidthPt) {
    const int firstColumn = columnAt[static_cast<std::size_t>(run->item->offset)];
    PangoGlyphItemIter cluster{};
    for (bool more = pango_glyph_item_iter_init_start(&cluster, run, text) != 0; more;
         more = pango_glyph_item_iter_next_cluster(&cluster) != 0) {
        // Shift-JIS text has no right-to-left runs, whose clusters count
        // their glyphs backwards.
        if (cluster.end_glyph <= cluster.start_glyph) continue;
        const int from = unitsTo(columnAt[static_cast<std::size_t>(cluster.start_index)], firstColumn, cellWidthPt);
        const int to = unitsTo(columnAt[static_cast<std::size_t>(cluster.end_index)], firstColumn, cellWidthPt);
        PangoGlyphInfo* glyphs = run->glyphs->glyphs;
        int natural = 0;
        for (int g = cluster.start_glyph; g < cluster.end_glyph; ++g) natural += glyphs[g].geometry.width;
        int pen = (to - from - natural) / 2;
        for (int g = cluster.start_glyph; g < cluster.end_glyph; ++g) {
            glyphs[g].geometry.x_offset += pen;
            pen += glyphs[g].geometry.width;
            glyphs[g].geometry.width = 0;
        }
        glyphs[cluster.end_glyph - 1].geometry.width = to - from;
    }
    return firstColumn;
}

void drawTextLine(cairo_t* cr, Typesetter& typesetter, const RefillLine& line, Point origin, double baseline,
                  double cellWidthPt) {
    typesetter.columnAt.assign(line.text.size() + 1, line.columns);
    for (const LineChar& c : line.chars) typesetter.columnAt[c.textOffset] = c.column;
    pango_layout_set_text(typesetter.layout, line.text.data(), static_cast<int>(line.text.size()));
    const char* text = pango_layout_get_text(typesetter.layout);
    PangoLayoutLine* laid = pango_layout_get_line_readonly(typesetter.layout, 0);
    if (laid == nullptr) return;
    for (GSList* run = laid->runs; run != nullptr; run = run->next) {
        PangoGlyphItem* placed = pango_glyph_item_copy(static_cast<PangoGlyphItem*>(run->data));
        const int firstColumn = placeInCells(placed, text, typesetter.columnAt, cellWidthPt);
        cairo_move_to(cr, origin.x + firstColumn * cellWidthPt, baseline);
        pango_cairo_show_glyph_item(cr, text, placed);
        pango_glyph_item_free(placed);
    }
}

void drawRule(cairo_t* cr, const RefillLine& line, Point origin, double middle, const CellGrid& grid) {
    const double width = line.columns * grid.cellWidthPt;
    cairo_set_line_width(cr, std::max(ruleWidthEm * grid.fontSizePt, thinnestRulePt));
    const double gap = doubleRuleGapEm * grid.fontSizePt;
    const int strokes = line.kind == LineKind::doubleRule ? 2 : 1;
    for (int i = 0; i < strokes; ++i) {
        const double y = strokes == 1 ? middle : middle + (i == 0 ? -gap : gap) / 2;
        cairo_move_to(cr, origin.x, y);
        cairo_rel_line_to(cr, width, 0);
    }
    cairo_stroke(cr);
}

void drawPageCheck(cairo_t* cr, const PageFrame& frame, const CellGrid& grid, Point origin) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, cellGrey, cellGrey, cellGrey);
    cairo_set_line_width(cr, cellLineWidthPt);
    const double right = origin.x + grid.columns * grid.cellWidthPt;
    const double bottom = origin.y + grid.lines * grid.linePitchPt;
    for (int column = 0; column <= grid.columns; ++column) {
        cairo_move_to(cr, origin.x + column * grid.cellWidthPt, origin.y);
        cairo_line_to(cr, origin.x + column * grid.cellWidthPt, bottom);
    }
    for (int line = 0; line <= grid.lines; ++line) {
        cairo_move_to(cr, origin.x, origin.y + line * grid.linePitchPt);
        cairo_line_to(cr, right, origin.y + line * grid.linePitchPt);
    }
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, outlineWidthPt);
    cairo_rectangle(cr, outlineWidthPt / 2, outlineWidthPt / 2, frame.widthPt - outlineWidthPt,
                    frame.heightPt - outlineWidthPt);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Marks along the grid's cut lines, outside the block of pages.
void drawCropMarks(cairo_t* cr, const SheetPlan& plan) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, cropMarkWidthPt);
    for (const CropMark& mark : cropMarks(plan)) {
        cairo_move_to(cr, toPoints(mark.x1Mm), toPoints(mark.y1Mm));
        cairo_line_to(cr, toPoints(mark.x2Mm), toPoints(mark.y2Mm));
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void openTypesetter(cairo_t* cr, const std::string& family, double sizePt, Typesetter& typesetter) {
    typesetter.context = pango_cairo_create_context(cr);
    pango_cairo_context_set_resolution(typesetter.context, 72);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(typesetter.context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(typesetter.context, 0);
    PangoLanguage* japanese = pango_language_from_string("ja");
    pango_context_set_language(typesetter.context, japanese);
    typesetter.font = pango_font_description_new();
    pango_font_description_set_family(typesetter.font, family.c_str());
    pango_font_description_set_absolute_size(typesetter.font, sizePt * PANGO_SCALE);
    typesetter.layout = pango_layout_new(typesetter.context);
    pango_layout_set_font_description(typesetter.layout, typesetter.font);
    PangoFontMetrics* metrics = pango_context_get_metrics(typesetter.context, typesetter.font, japanese);
    typesetter.ascentPt = pangoToPoints(pango_font_metrics_get_ascent(metrics));
    typesetter.descentPt = pangoToPoints(pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
}

void closeTypesetter(Typesetter& typesetter) {
    if (typesetter.layout != nullptr) g_object_unref(typesetter.layout);
    if (typesetter.font != nullptr) pango_font_description_free(typesetter.font);
    if (typesetter.context != nullptr) g_object_unref(typesetter.context);
    typesetter = {};
}

void drawRefillPage(cairo_t* cr, Typesetter& typesetter, const RefillPage& page, const PageFrame& frame,
                    const CellGrid& grid, int number, const PageLook& look) {
    const Point origin = textOrigin(frame, grid, number);
    if (look.check) drawPageCheck(cr, frame, grid, origin);
    cairo_set_source_rgb(cr, 0, 0, 0);
    const double inked = typesetter.ascentPt + typesetter.descentPt;
    for (std::size_t row = 0; row < page.lines.size(); ++row) {
        const RefillLine& line = page.lines[row];
        const double top = origin.y + static_cast<double>(row) * grid.linePitchPt;
        if (look.rules == RuleStyle::drawn && line.kind != LineKind::text) {
            drawRule(cr, line, origin, top + grid.linePitchPt / 2, grid);
        } else {
            const double baseline = top + (grid.linePitchPt - inked) / 2 + typesetter.ascentPt;
            drawTextLine(cr, typesetter, line, origin, baseline, grid.cellWidthPt);
        }
    }
}

void drawSheetSide(cairo_t* cr, Typesetter& typesetter, const RefillDocument& document, const SheetPlan& plan,
                   const SheetSide& side, const PageFrame& frame, const CellGrid& grid, const PageLook& look) {
    if (!side.back) drawCropMarks(cr, plan);
    for (const PlacedPage& placed : side.pages) {
        cairo_save(cr);
        cairo_translate(cr, toPoints(placed.xMm), toPoints(placed.yMm));
        if (placed.quarterTurns == 1) {
            cairo_translate(cr, 0, frame.widthPt);
            cairo_rotate(cr, -pi / 2);
        } else if (placed.quarterTurns == -1) {
            cairo_translate(cr, frame.heightPt, 0);
            cairo_rotate(cr, pi / 2);
        }
        cairo_rectangle(cr, 0, 0, frame.widthPt, frame.heightPt);
        cairo_clip(cr);
        drawRefillPage(cr, typesetter, document.pages[static_cast<std::size_t>(placed.page)], frame, grid,
                       placed.page + 1, look);
        cairo_restore(cr);
    }
}

}  // namespace tovak::print
