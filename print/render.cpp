#include "render.h"

#include <algorithm>
#include <cmath>

#include "diarylayouts.h"
#include "platform/owned.h"

namespace tovak::print {

namespace {

double pangoToPoints(int units) { return static_cast<double>(units) / PANGO_SCALE; }

// Pango units from the start of a run to column `column`, rounded once per
// column so that the run's clusters add up to their cells exactly.
int unitsTo(int column, int firstColumn, double cellWidthPt) {
    return static_cast<int>(std::lround((column - firstColumn) * cellWidthPt * PANGO_SCALE));
}

// Gives every cluster of the run the width of its cells, its glyphs centred
// in them, whatever the font's own advances; returns the run's first column.
int placeInCells(PangoGlyphItem* run, const char* text, const std::vector<int>& columnAt,
                 double cellWidthPt) {
    const int firstColumn = columnAt[static_cast<std::size_t>(run->item->offset)];
    PangoGlyphItemIter cluster{};
    for (bool more = pango_glyph_item_iter_init_start(&cluster, run, text) != 0; more;
         more = pango_glyph_item_iter_next_cluster(&cluster) != 0) {
        // Shift-JIS text has no right-to-left runs, whose clusters count
        // their glyphs backwards.
        if (cluster.end_glyph <= cluster.start_glyph) continue;
        const int from = unitsTo(columnAt[static_cast<std::size_t>(cluster.start_index)],
                                 firstColumn, cellWidthPt);
        const int to = unitsTo(columnAt[static_cast<std::size_t>(cluster.end_index)], firstColumn,
                               cellWidthPt);
        PangoGlyphInfo* glyphs = run->glyphs->glyphs;
        int natural = 0;
        for (int g = cluster.start_glyph; g < cluster.end_glyph; ++g)
            natural += glyphs[g].geometry.width;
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

// Where the characters of the first `columns` columns end in the line's text.
std::size_t textEndOfColumns(const RefillLine& line, int columns) {
    const auto past = std::find_if(line.chars.begin(), line.chars.end(),
                                   [columns](const LineChar& c) { return c.column >= columns; });
    return past == line.chars.end() ? line.text.size() : past->textOffset;
}

void setInk(cairo_t* cr, const Ink& ink) { cairo_set_source_rgb(cr, ink.red, ink.green, ink.blue); }

void drawTextLine(cairo_t* cr, Typesetter& typesetter, const TextLine& drawn, Point origin,
                  double baseline, double cellWidthPt) {
    const RefillLine& line = *drawn.line;
    typesetter.columnAt.assign(line.text.size() + 1, line.columns);
    for (const LineChar& c : line.chars) typesetter.columnAt[c.textOffset] = c.column;
    pango_layout_set_text(typesetter.layout.get(), line.text.data(),
                          static_cast<int>(line.text.size()));
    // The inked heading as a run of its own: Pango breaks runs where the
    // attributes change.
    const std::size_t inkEnd = drawn.inkColumns > 0 ? textEndOfColumns(line, drawn.inkColumns) : 0;
    if (inkEnd > 0) {
        const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
        PangoAttribute* colour =
            pango_attr_foreground_new(static_cast<guint16>(drawn.ink.red * 65535),
                                      static_cast<guint16>(drawn.ink.green * 65535),
                                      static_cast<guint16>(drawn.ink.blue * 65535));
        colour->start_index = 0;
        colour->end_index = static_cast<guint>(inkEnd);
        pango_attr_list_insert(attributes.get(), colour);
        pango_layout_set_attributes(typesetter.layout.get(), attributes.get());
    } else {
        pango_layout_set_attributes(typesetter.layout.get(), nullptr);
    }
    const char* text = pango_layout_get_text(typesetter.layout.get());
    PangoLayoutLine* laid = pango_layout_get_line_readonly(typesetter.layout.get(), 0);
    if (laid == nullptr) return;
    for (GSList* run = laid->runs; run != nullptr; run = run->next) {
        const Owned<PangoGlyphItem, pango_glyph_item_free> placed(
            pango_glyph_item_copy(static_cast<PangoGlyphItem*>(run->data)));
        const int firstColumn = placeInCells(placed.get(), text, typesetter.columnAt, cellWidthPt);
        setInk(cr, static_cast<std::size_t>(placed->item->offset) < inkEnd ? drawn.ink : blackInk);
        cairo_move_to(cr, origin.x + firstColumn * cellWidthPt, baseline);
        pango_cairo_show_glyph_item(cr, text, placed.get());
    }
}

// The strokes in one go for each width and grey, as the model lists them.
void drawStrokes(cairo_t* cr, const std::vector<Stroke>& strokes) {
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const Stroke& stroke = strokes[i];
        cairo_move_to(cr, stroke.from.x, stroke.from.y);
        cairo_line_to(cr, stroke.to.x, stroke.to.y);
        const bool last = i + 1 == strokes.size();
        if (last || !drawnAlike(strokes[i + 1], stroke)) {
            cairo_set_source_rgb(cr, stroke.grey, stroke.grey, stroke.grey);
            cairo_set_line_width(cr, stroke.widthPt);
            cairo_stroke(cr);
        }
    }
}

// A label in its size, its baseline where the model puts it.
void drawLabel(cairo_t* cr, Typesetter& typesetter, const Label& label) {
    pango_font_description_set_absolute_size(typesetter.labelFont.get(),
                                             label.sizePt * PANGO_SCALE);
    PangoLayout* layout = typesetter.labelLayout.get();
    pango_layout_set_font_description(layout, typesetter.labelFont.get());
    pango_layout_set_text(layout, label.text.data(), static_cast<int>(label.text.size()));
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    if (line == nullptr) return;
    PangoRectangle logical{};
    pango_layout_line_get_extents(line, nullptr, &logical);
    const double width = pangoToPoints(logical.width);
    const double shift = label.anchor == Anchor::start    ? 0
                         : label.anchor == Anchor::middle ? width / 2
                                                          : width;
    setInk(cr, label.ink);
    cairo_move_to(cr, label.baseline.x - shift, label.baseline.y);
    pango_cairo_show_layout_line(cr, line);
}

void drawRefillPage(cairo_t* cr, Typesetter& typesetter, const PrintModel& model,
                    PageReader& reader, int page) {
    DrawnPage drawn;
    if (!drawPage(model, reader, page, drawn)) return;
    const RefillDrawing& drawing = drawn.drawing;
    for (const std::vector<Stroke>* strokes : strokeLayers(drawing)) drawStrokes(cr, *strokes);
    const double inked = typesetter.ascentPt + typesetter.descentPt;
    for (const TextLine& line : drawing.text) {
        const double baseline =
            line.topPt + (model.grid.linePitchPt - inked) / 2 + typesetter.ascentPt;
        drawTextLine(cr, typesetter, line, drawing.origin, baseline, model.grid.cellWidthPt);
    }
    for (const Label& label : drawing.labels) drawLabel(cr, typesetter, label);
}

}  // namespace

void openTypesetter(cairo_t* cr, const std::string& family, double sizePt, Typesetter& typesetter) {
    typesetter.context.reset(pango_cairo_create_context(cr));
    PangoContext* context = typesetter.context.get();
    pango_cairo_context_set_resolution(context, 72);
    const Owned<cairo_font_options_t, cairo_font_options_destroy> options(
        cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options.get());
    pango_context_set_round_glyph_positions(context, 0);
    PangoLanguage* japanese = pango_language_from_string("ja");
    pango_context_set_language(context, japanese);
    typesetter.font.reset(pango_font_description_new());
    pango_font_description_set_family(typesetter.font.get(), family.c_str());
    pango_font_description_set_absolute_size(typesetter.font.get(), sizePt * PANGO_SCALE);
    typesetter.layout.reset(pango_layout_new(context));
    pango_layout_set_font_description(typesetter.layout.get(), typesetter.font.get());
    typesetter.labelLayout.reset(pango_layout_new(context));
    typesetter.labelFont.reset(pango_font_description_copy(typesetter.font.get()));
    const Owned<PangoFontMetrics, pango_font_metrics_unref> metrics(
        pango_context_get_metrics(context, typesetter.font.get(), japanese));
    typesetter.ascentPt = pangoToPoints(pango_font_metrics_get_ascent(metrics.get()));
    typesetter.descentPt = pangoToPoints(pango_font_metrics_get_descent(metrics.get()));
}

void drawPrintedSide(cairo_t* cr, Typesetter& typesetter, const PrintModel& model,
                     PageReader& reader, const PrintedSide& side) {
    drawStrokes(cr, side.marks);
    if (!model.sheet) {
        // A page by itself: the paper is its trim.
        for (const PlacedRefill& placed : side.pages)
            drawRefillPage(cr, typesetter, model, reader, placed.page);
        return;
    }
    for (const PlacedRefill& placed : side.pages) {
        cairo_save(cr);
        const PageTransform& t = placed.transform;
        cairo_matrix_t matrix;
        cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.e, t.f);
        cairo_transform(cr, &matrix);
        cairo_rectangle(cr, 0, 0, model.frame.widthPt, model.frame.heightPt);
        cairo_clip(cr);
        drawRefillPage(cr, typesetter, model, reader, placed.page);
        cairo_restore(cr);
    }
}

}  // namespace tovak::print
