// Crop marks clear of the band that printers leave unprinted along every
// sheet edge, on the extensions of the cuts, apart from the pages.
#include "cropmarks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tovak::print {
namespace {

constexpr PaperSize a4{210, 297};
constexpr PaperSize letter{215.9, 279.4};

TEST(CropMarks, EveryMarkIsClearOfTheBandAndOfThePages) {
    const struct {
        const char* name;
        PaperSize sheet;
        PaperSize page;
        std::size_t marks;
    } cases[] = {
        // 285 mm of pages on 297: the vertical cuts are marked below only,
        // and the top cut, 3 mm from the edge, not at all.
        {"bible on a4", a4, {95, 170}, 2 + 2 * 3},
        {"bible on letter", letter, {95, 170}, 2 * 3 + 2 * 2},
        {"mini6 on a4", a4, {80, 126}, 2 * 3 + 2 * 3},
        {"m5 on a4", a4, {62, 105}, 2 * 4 + 2 * 3},
        {"a5 on a4", a4, {148, 210}, 2 * 2 + 2 * 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SheetPlan plan = *planSheet(c.sheet, c.page);
        const std::vector<CropMark> marks = cropMarks(plan);
        EXPECT_EQ(marks.size(), c.marks);
        const double left = plan.leftMm;
        const double top = plan.topMm;
        const double right = left + plan.across * plan.slotWidthMm();
        const double bottom = top + plan.down * plan.slotHeightMm();
        for (const CropMark& m : marks) {
            for (const double x : {m.x1Mm, m.x2Mm}) {
                EXPECT_GE(x, unprintableBandMm - 1e-9);
                EXPECT_LE(x, c.sheet.widthMm - unprintableBandMm + 1e-9);
            }
            for (const double y : {m.y1Mm, m.y2Mm}) {
                EXPECT_GE(y, unprintableBandMm - 1e-9);
                EXPECT_LE(y, c.sheet.heightMm - unprintableBandMm + 1e-9);
            }
            const double length = std::max(std::abs(m.x2Mm - m.x1Mm), std::abs(m.y2Mm - m.y1Mm));
            EXPECT_GE(length, shortestCropMarkMm - 1e-9);
            EXPECT_LE(length, cropMarkLengthMm + 1e-9);
            // Outside the pages, at least the gap away.
            const bool beside = std::max(m.x1Mm, m.x2Mm) <= left - cropMarkGapMm + 1e-9 ||
                                std::min(m.x1Mm, m.x2Mm) >= right + cropMarkGapMm - 1e-9;
            const bool aboveOrBelow = std::max(m.y1Mm, m.y2Mm) <= top - cropMarkGapMm + 1e-9 ||
                                      std::min(m.y1Mm, m.y2Mm) >= bottom + cropMarkGapMm - 1e-9;
            EXPECT_TRUE(beside || aboveOrBelow) << m.x1Mm << "," << m.y1Mm;
        }
    }
}

TEST(CropMarks, PagesMoveToLeaveRoomForOneEndAndStayCentredOtherwise) {
    // Room for marks at both ends: centred.
    const MarkedSpan wide = placeBetweenMarks(210, 170);
    EXPECT_DOUBLE_EQ(wide.startMm, 20);
    EXPECT_DOUBLE_EQ(wide.marksBeforeMm, cropMarkLengthMm);
    EXPECT_DOUBLE_EQ(wide.marksAfterMm, cropMarkLengthMm);
    // 12 mm spare: 9 mm below for band, gap and the shortest mark.
    const MarkedSpan tight = placeBetweenMarks(297, 285);
    EXPECT_DOUBLE_EQ(tight.startMm, 3);
    EXPECT_DOUBLE_EQ(tight.marksBeforeMm, 0);
    EXPECT_DOUBLE_EQ(tight.marksAfterMm, shortestCropMarkMm);
    // 8 mm spare: no marks, centred.
    const MarkedSpan none = placeBetweenMarks(304, 296);
    EXPECT_DOUBLE_EQ(none.startMm, 4);
    EXPECT_DOUBLE_EQ(none.marksBeforeMm + none.marksAfterMm, 0);
}

}  // namespace
}  // namespace tovak::print
