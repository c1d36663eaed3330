// Crop marks on imposed sheets, clear of the band along every sheet edge
// that printers leave unprinted (most laser and inkjet printers print
// nothing in the outer 4 to 4.2 mm; some inkjets leave 5 mm at the foot).
// Each cut line gets a short mark on its extension beyond the pages, a
// little apart from them, at both ends where the sheet has room; where it
// has room for one end only, the pages move towards the other edge and the
// marks stand at the far end (a cut that then falls in the band, such as the
// top one of three bible pages on A4, 3 mm from the edge, is not marked).
#pragma once

#include <vector>

#include "imposition.h"

namespace tovak::print {

constexpr double unprintableBandMm = 5;
constexpr double cropMarkGapMm = 1;  // between a mark and the pages
constexpr double cropMarkLengthMm = 5;
constexpr double shortestCropMarkMm = 3;  // shorter marks are left out

// The pages' place along one side of the sheet: where they start, and the
// length of the marks before and after them (0: none at that end).
struct MarkedSpan {
    double startMm = 0;
    double marksBeforeMm = 0;
    double marksAfterMm = 0;
};

MarkedSpan placeBetweenMarks(double sheetMm, double pagesMm);

// A mark: a straight line on the sheet's front, in millimetres from its top
// left corner.
struct CropMark {
    double x1Mm = 0, y1Mm = 0, x2Mm = 0, y2Mm = 0;
};

// Every crop mark of a sheet's front.
std::vector<CropMark> cropMarks(const SheetPlan& plan);

}  // namespace tovak::print
