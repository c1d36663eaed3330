// The pages as they are printed, worked out once from the refill file and
// the options: every side of paper with its size, the refill pages placed
// on it, and for each refill page where its text, its rules and its page
// check go. The writers (PDF, HTML) draw what these records say and work
// out no position of their own; nothing here knows a font or a format.
//
// All lengths are PostScript points, measured from the top left corner of
// what they are drawn on, y growing downwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diaryplan.h"
#include "imposition.h"
#include "layout.h"
#include "options.h"
#include "punchholes.h"
#include "refillpages.h"

namespace tovak::print {

// A straight line of the given width.
struct Stroke {
    Point from;
    Point to;
    double widthPt = 0;
    double grey = 0;  // 0 black, 1 white
};

// Strokes drawn alike, which a writer may draw as one path.
constexpr bool drawnAlike(const Stroke& a, const Stroke& b) {
    return a.widthPt == b.widthPt && a.grey == b.grey;
}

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

// A colour of type, each part from 0 to 1.
struct Ink {
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const Ink&) const = default;
};

// The colours of Japanese diaries: Sundays and national holidays in red,
// Saturdays in blue, both dark enough to stay legible in a black-and-white
// print (as greys of about 75 % and 80 %).
constexpr Ink blackInk{0, 0, 0};
constexpr Ink holidayRed{0.8, 0, 0};
constexpr Ink saturdayBlue{0, 0.2, 0.75};

// One line of text: its characters stand in cells, each at
// origin.x + column * cellWidthPt of its page's drawing, in a line box
// linePitchPt high from topPt; the writer centres the font's ascent and
// descent in that box. The characters in the first inkColumns columns (a
// day's date and weekday, or its note header) are in `ink`, the rest black.
struct TextLine {
    const RefillLine* line = nullptr;
    double topPt = 0;
    int inkColumns = 0;
    Ink ink;
};

// A piece of text set where the layouts put it, in its own size: its
// baseline starts at `baseline` (anchor start), ends there (end) or has its
// middle there (middle).
enum class Anchor : std::uint8_t { start, middle, end };

struct Label {
    std::string text;  // UTF-8
    Point baseline;
    double sizePt = 0;
    Ink ink;
    Anchor anchor = Anchor::start;
};

// One refill page, in points from its own top left corner.
struct RefillDrawing {
    Point origin;  // the text block's top left corner
    bool bindingOnRight = false;
    std::vector<TextLine> text;
    std::vector<Stroke> rules;    // the rule lines between days, when drawn
    std::vector<Stroke> check;    // the page check: the cells in grey, the outline on the trim
    std::vector<Stroke> writing;  // ruled lines below the free-memo heading, to write on
    std::vector<Stroke> holes;    // a cross at the centre of each punched hole
    std::vector<Stroke> frames;   // the layouts' boxes and the rules between their rows
    std::vector<Label> labels;    // the layouts' text and the page furniture
};

struct PrintModel {
    std::string input;  // the refill file's name
    std::string title;  // the document's: the file's name and its first and last day
    std::string date;   // of its making, YYYY-MM-DDThh:mm:ssZ
    RefillDocument document;
    std::string inMemory;  // the file's bytes when they came from standard input
    PageFrame frame;
    CellGrid grid;
    std::optional<SheetPlan> sheet;
    RuleStyle rules = RuleStyle::drawn;
    bool check = false;                // --grid
    bool writingLines = true;          // below the free-memo heading
    bool mono = false;                 // black type only
    std::optional<PunchLayout> holes;  // the refill's holes, when they are marked
    DiaryPlan diary;                   // the layout and its pages
    std::vector<PrintedSide> sides;    // in the order they are printed
};

// The pages of the document: as the diary plan has them, or one for each
// page of the refill file.
int pageCount(const PrintModel& model);

// Every side to print: one per refill page, or the sheet sides of the
// imposition (fronts and backs for two-sided printing).
std::vector<PrintedSide> printedSides(const PrintModel& model);

// Page `page` (from 0) of the document as it is drawn, its lines read as
// `refill` (which the drawing's text lines point into).
RefillDrawing drawingOf(const PrintModel& model, int page, const RefillPage& refill);

// A reader of the model's pages: from its bytes in memory, or its file.
PageReader pageReaderOf(const PrintModel& model);

// A ruled line to write on, from x1 to x2 at y: light enough to write
// over, dark enough to see.
Stroke writingLine(double x1, double x2, double y);

// A page's strokes in the order they are drawn, beneath its text: the page
// check, the hole marks, the writing lines, the layouts' frames, the rules.
std::array<const std::vector<Stroke>*, 5> strokeLayers(const RefillDrawing& drawing);

// The colour of a day's date: red for Sundays and holidays, blue for
// Saturdays, black otherwise, and black in a print without colours.
Ink inkOfDay(DayKind kind, bool mono);

}  // namespace tovak::print
