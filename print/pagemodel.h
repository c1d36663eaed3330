// The pages as they are printed, worked out once from the refill file and
// the options: every side of paper with its size, the refill pages placed
// on it, and for each refill page where its text, its rules and its page
// check go. The writers (PDF, HTML) draw what these records say and work
// out no position of their own; nothing here knows a font or a format.
//
// All lengths are PostScript points, measured from the top left corner of
// what they are drawn on, y growing downwards.
#pragma once

#include "imposition.h"
#include "layout.h"
#include "options.h"
#include "refillpages.h"

#include <string>
#include <vector>

namespace tovak::print {

// A straight line of the given width.
struct Stroke {
    Point from;
    Point to;
    double widthPt = 0;
    double grey = 0;  // 0 black, 1 white
};

// Strokes drawn alike, which a writer may draw as one path.
constexpr bool drawnAlike(const Stroke& a, const Stroke& b) { return a.widthPt == b.widthPt && a.grey == b.grey; }

// Where a refill page goes on a side of paper: a point (x, y) of the page
// lands at (a x + c y + e, b x + d y + f) on the side, as PDF and SVG
// write their matrices. Within that the page is clipped to its trim.
struct PageTransform {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

struct PlacedRefill {
    int page = 0;  // from 0, in the document
    PageTransform transform;
};

// One side of paper as the printer prints it: a refill page by itself, or
// a sheet side with the pages imposed on it.
struct PrintedSide {
    double widthPt = 0;
    double heightPt = 0;
    std::vector<PlacedRefill> pages;
    std::vector<Stroke> marks;  // crop marks, on the fronts of sheets
};

// One line of text: its characters stand in cells, each at
// origin.x + column * cellWidthPt of its page's drawing, in a line box
// linePitchPt high from topPt; the writer centres the font's ascent and
// descent in that box.
struct TextLine {
    const RefillLine* line = nullptr;
    double topPt = 0;
};

// One refill page, in points from its own top left corner.
struct RefillDrawing {
    Point origin;               // the text block's top left corner
    bool bindingOnRight = false;
    std::vector<TextLine> text;
    std::vector<Stroke> rules;  // the rule lines between days, when drawn
    std::vector<Stroke> check;  // the page check: the cells in grey, the outline on the trim
};

struct PrintModel {
    std::string input;  // the refill file's name
    RefillDocument document;
    PageFrame frame;
    CellGrid grid;
    std::optional<SheetPlan> sheet;
    RuleStyle rules = RuleStyle::drawn;
    bool check = false;              // --grid
    std::vector<PrintedSide> sides;  // in the order they are printed
};

// Every side to print: one per refill page, or the sheet sides of the
// imposition (fronts and backs for two-sided printing).
std::vector<PrintedSide> printedSides(const PrintModel& model);

// Page `page` (from 0) of the document as it is drawn.
RefillDrawing drawingOf(const PrintModel& model, int page);

}  // namespace tovak::print
