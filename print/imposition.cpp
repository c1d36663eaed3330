#include "imposition.h"

#include <cmath>

#include "cropmarks.h"

namespace tovak::print {

namespace {

SheetPlan gridOf(const PaperSize& sheet, const PaperSize& page, bool turned) {
    SheetPlan plan{sheet, page, turned, 0, 0, 0, 0};
    const double usableWidth = sheet.widthMm - 2 * sheetEdgeMm;
    const double usableHeight = sheet.heightMm - 2 * sheetEdgeMm;
    plan.across = static_cast<int>(std::floor(usableWidth / plan.slotWidthMm() + 1e-9));
    plan.down = static_cast<int>(std::floor(usableHeight / plan.slotHeightMm() + 1e-9));
    if (plan.across < 0) plan.across = 0;
    if (plan.down < 0) plan.down = 0;
    plan.leftMm = placeBetweenMarks(sheet.widthMm, plan.across * plan.slotWidthMm()).startMm;
    plan.topMm = placeBetweenMarks(sheet.heightMm, plan.down * plan.slotHeightMm()).startMm;
    return plan;
}

}  // namespace

std::optional<SheetPlan> planSheet(const PaperSize& sheet, const PaperSize& page) {
    const SheetPlan upright = gridOf(sheet, page, false);
    const SheetPlan turned = gridOf(sheet, page, true);
    const SheetPlan& best = turned.slots() > upright.slots() ? turned : upright;
    if (best.slots() == 0) return std::nullopt;
    return best;
}

std::vector<SheetSide> imposePages(const SheetPlan& plan, int pageCount, bool twoSided) {
    const int pagesPerLeaf = twoSided ? 2 : 1;
    const int leaves = (pageCount + pagesPerLeaf - 1) / pagesPerLeaf;
    const int sheets = (leaves + plan.slots() - 1) / plan.slots();
    std::vector<SheetSide> sides;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        for (int side = 0; side < pagesPerLeaf; ++side) {
            SheetSide printed;
            printed.back = side == 1;
            for (int slot = 0; slot < plan.slots(); ++slot) {
                const int page = (slot * sheets + sheet) * pagesPerLeaf + side;
                if (page >= pageCount) continue;
                const int row = slot / plan.across;
                const int column = slot % plan.across;
                const double x = plan.leftMm + column * plan.slotWidthMm();
                const double y = plan.topMm + row * plan.slotHeightMm();
                PlacedPage placed{page, x, y, 0};
                if (printed.back) placed.xMm = plan.sheet.widthMm - x - plan.slotWidthMm();
                if (plan.turned) placed.quarterTurns = printed.back ? -1 : 1;
                printed.pages.push_back(placed);
            }
            sides.push_back(std::move(printed));
        }
    }
    return sides;
}

}  // namespace tovak::print
