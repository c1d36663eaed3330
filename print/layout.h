// Where the text of a refill page goes: the printable area left by the
// margins, the cell grid every character is placed in, and the one font size
// of the document.
#pragma once

#include "papers.h"

namespace tovak::print {

// A half-width character's cell is half the font size wide (a double-byte
// character takes two cells, one em); lines are this many font sizes apart.
constexpr double cellWidthEm = 0.5;
constexpr double linePitchEm = 1.25;

// Sizes are chosen in steps of a tenth of a point.
constexpr double fontSizeStepPt = 0.1;

struct PageFrame {
    double widthPt = 0;
    double heightPt = 0;
    double bindingPt = 0;   // the ring side
    double marginPt = 0;    // top, bottom and the outer side
    bool alternate = true;  // binding on the right of even pages (two-sided printing)
};

struct CellGrid {
    double fontSizePt = 0;
    double cellWidthPt = 0;
    double linePitchPt = 0;
    int columns = 0;  // the widest line
    int lines = 0;    // the longest page
};

PageFrame pageFrame(const PaperSize& paper, double bindingMm, double marginMm, bool alternate);

double printableWidthPt(const PageFrame& frame);
double printableHeightPt(const PageFrame& frame);

// The largest size, in steps of fontSizeStepPt, at which `columns` cells fit
// the printable width and `lines` lines the printable height; 0 when not even
// the smallest step fits.
double largestFittingSize(const PageFrame& frame, int columns, int lines);

CellGrid cellGrid(double fontSizePt, int columns, int lines);

// How many columns and lines fit the printable area at the grid's size.
int columnsThatFit(const PageFrame& frame, const CellGrid& grid);
int linesThatFit(const PageFrame& frame, const CellGrid& grid);

// Whether page `number` (from 1) has its binding margin on the right.
bool bindingOnRight(const PageFrame& frame, int number);

// The top left corner of the text block on page `number`. The block stands
// against the binding margin on both sides of a leaf, so that back and front
// line up when the page is printed on both sides, and below the top margin.
struct Point {
    double x = 0;
    double y = 0;
};
Point textOrigin(const PageFrame& frame, const CellGrid& grid, int number);

}  // namespace tovak::print
