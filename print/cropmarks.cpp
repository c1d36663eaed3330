#include "cropmarks.h"

#include <algorithm>

namespace tovak::print {

namespace {

// What one end of a span needs for its marks.
constexpr double markRoomMm = unprintableBandMm + cropMarkGapMm + shortestCropMarkMm;

double markLength(double spareMm) {
    return std::min(cropMarkLengthMm, spareMm - unprintableBandMm - cropMarkGapMm);
}

// A cut this close to the sheet's edge gets no marks: they would stand in
// the unprinted band.
bool inBand(double at, double sheetMm) {
    return at < unprintableBandMm || at > sheetMm - unprintableBandMm;
}

}  // namespace

MarkedSpan placeBetweenMarks(double sheetMm, double pagesMm) {
    const double spare = sheetMm - pagesMm;
    if (spare >= 2 * markRoomMm) {
        const double start = spare / 2;
        return {start, markLength(start), markLength(start)};
    }
    if (spare >= markRoomMm) return {spare - markRoomMm, 0, markLength(markRoomMm)};
    return {spare / 2, 0, 0};
}

std::vector<CropMark> cropMarks(const SheetPlan& plan) {
    const double width = plan.across * plan.slotWidthMm();
    const double height = plan.down * plan.slotHeightMm();
    const MarkedSpan across = placeBetweenMarks(plan.sheet.widthMm, width);
    const MarkedSpan down = placeBetweenMarks(plan.sheet.heightMm, height);
    const double left = plan.leftMm;
    const double top = plan.topMm;
    const double right = left + width;
    const double bottom = top + height;
    std::vector<CropMark> marks;
    // The vertical cuts, marked above and below the pages.
    for (int i = 0; i <= plan.across; ++i) {
        const double x = left + i * plan.slotWidthMm();
        if (inBand(x, plan.sheet.widthMm)) continue;
        if (down.marksBeforeMm > 0)
            marks.push_back({x, top - cropMarkGapMm, x, top - cropMarkGapMm - down.marksBeforeMm});
        if (down.marksAfterMm > 0)
            marks.push_back(
                {x, bottom + cropMarkGapMm, x, bottom + cropMarkGapMm + down.marksAfterMm});
    }
    // The horizontal cuts, marked left and right of them.
    for (int i = 0; i <= plan.down; ++i) {
        const double y = top + i * plan.slotHeightMm();
        if (inBand(y, plan.sheet.heightMm)) continue;
        if (across.marksBeforeMm > 0)
            marks.push_back(
                {left - cropMarkGapMm, y, left - cropMarkGapMm - across.marksBeforeMm, y});
        if (across.marksAfterMm > 0)
            marks.push_back(
                {right + cropMarkGapMm, y, right + cropMarkGapMm + across.marksAfterMm, y});
    }
    return marks;
}

}  // namespace tovak::print
