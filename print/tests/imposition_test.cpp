// Pages on sheets: how many fit, and that cutting the printed stack gives
// them back in order, each back behind its front.
#include "imposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace tovak::print {
namespace {

// ISO 216: A4 210 x 297 mm, A5 148 x 210 mm; US Letter: 8.5 x 11 in.
constexpr PaperSize a4{210, 297};
constexpr PaperSize a5{148, 210};
constexpr PaperSize letter{215.9, 279.4};

TEST(Imposition, AsManyPagesAsFitOnASheet) {
    const struct {
        const char* name;
        PaperSize sheet;
        PaperSize page;
        int across, down;
        bool turned;
        double left, top;
    } cases[] = {
        // 3 x 95 = 285 mm of 297 turned, against 2 x 95 upright; room for
        // crop marks below the pages only, so they stand 3 mm from the top.
        {"bible on a4", a4, {95, 170}, 1, 3, true, 20, 3},
        {"bible on letter", letter, {95, 170}, 2, 1, false, 12.95, 54.7},
        {"narrow on a4", a4, {80, 170}, 1, 3, true, 20, 28.5},
        {"mini6 on a4", a4, {80, 126}, 2, 2, false, 25, 22.5},
        {"m5 on a4", a4, {62, 105}, 3, 2, false, 12, 43.5},
        {"a5 on a4", a4, {148, 210}, 1, 1, false, 31, 43.5},
        {"a6 on a4", a4, {105, 148}, 1, 2, true, 31, 43.5},
        {"a6 on a4, were the edges narrower", {218, 304}, {105, 148}, 2, 2, false, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<SheetPlan> plan = planSheet(c.sheet, c.page);
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->across, c.across);
        EXPECT_EQ(plan->down, c.down);
        EXPECT_EQ(plan->turned, c.turned);
        EXPECT_NEAR(plan->leftMm, c.left, 1e-9);
        EXPECT_NEAR(plan->topMm, c.top, 1e-9);
    }
    EXPECT_FALSE(planSheet(a5, a4).has_value());
    EXPECT_FALSE(planSheet(a4, a4).has_value());  // no room for the edges
}

// Prints, cuts and stacks: the pages in the order a user holds them after
// cutting the stack and laying the pile of slot 0 on that of slot 1 and so
// on; each leaf read front, then back.
std::vector<int> cutAndStack(const SheetPlan& plan, const std::vector<SheetSide>& sides,
                             bool twoSided) {
    // Where each page lies: sheet, slot (as seen on the sheet's front),
    // side.
    std::map<std::tuple<int, int, int>, int> pages;
    const int perSheet = twoSided ? 2 : 1;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const SheetSide& side = sides[i];
        EXPECT_EQ(side.back, twoSided && i % 2 == 1);
        for (const PlacedPage& placed : side.pages) {
            // Seen from the front, a back's slot is mirrored about the long edge.
            const double x =
                side.back ? plan.sheet.widthMm - placed.xMm - plan.slotWidthMm() : placed.xMm;
            const double column = (x - plan.leftMm) / plan.slotWidthMm();
            const double row = (placed.yMm - plan.topMm) / plan.slotHeightMm();
            EXPECT_NEAR(column, std::round(column), 1e-9);
            EXPECT_NEAR(row, std::round(row), 1e-9);
            const int slot = static_cast<int>(std::lround(row)) * plan.across +
                             static_cast<int>(std::lround(column));
            const auto key =
                std::make_tuple(static_cast<int>(i) / perSheet, slot, side.back ? 1 : 0);
            EXPECT_EQ(pages.count(key), 0u) << "two pages in one place";
            pages[key] = placed.page;
            // Both sides of a leaf have their tops on the same edge.
            EXPECT_EQ(placed.quarterTurns, plan.turned ? (side.back ? -1 : 1) : 0);
        }
    }
    std::vector<int> order;
    const int sheets = static_cast<int>(sides.size()) / perSheet;
    for (int slot = 0; slot < plan.slots(); ++slot)
        for (int sheet = 0; sheet < sheets; ++sheet)
            for (int back = 0; back < perSheet; ++back) {
                const auto found = pages.find(std::make_tuple(sheet, slot, back));
                if (found != pages.end()) order.push_back(found->second);
            }
    return order;
}

TEST(Imposition, CuttingTheStackGivesThePagesInOrderEachBackBehindItsFront) {
    const PaperSize refills[] = {{95, 170}, {62, 105}, {80, 126}, {148, 210}};
    for (const PaperSize& refill : refills) {
        const SheetPlan plan = *planSheet(a4, refill);
        for (const bool twoSided : {true, false}) {
            for (int pages = 1; pages <= 40; ++pages) {
                SCOPED_TRACE(testing::Message()
                             << refill.widthMm << "x" << refill.heightMm << " "
                             << (twoSided ? "two-sided " : "one-sided ") << pages << " pages");
                const std::vector<SheetSide> sides = imposePages(plan, pages, twoSided);
                const int leaves = twoSided ? (pages + 1) / 2 : pages;
                const int sheets = (leaves + plan.slots() - 1) / plan.slots();
                EXPECT_EQ(static_cast<int>(sides.size()), sheets * (twoSided ? 2 : 1));
                std::vector<int> expected(static_cast<std::size_t>(pages));
                for (int i = 0; i < pages; ++i) expected[static_cast<std::size_t>(i)] = i;
                EXPECT_EQ(cutAndStack(plan, sides, twoSided), expected);
                // A leaf's two pages: the odd page in front, the next behind it.
                for (std::size_t s = 1; twoSided && s < sides.size(); s += 2)
                    for (const PlacedPage& back : sides[s].pages) {
                        bool behindItsFront = false;
                        for (const PlacedPage& front : sides[s - 1].pages)
                            behindItsFront =
                                behindItsFront ||
                                (front.page == back.page - 1 && front.yMm == back.yMm &&
                                 std::abs(front.xMm + back.xMm + plan.slotWidthMm() -
                                          plan.sheet.widthMm) < 1e-9);
                        EXPECT_TRUE(behindItsFront) << "page " << back.page + 1;
                    }
            }
        }
    }
}

}  // namespace
}  // namespace tovak::print
