// The punch layouts of the refill sizes, checked against published and
// measured figures.
//
// Sources:
// - JIS Z 8303 as summarised by a refill maker (slide-techo.com, "システム
//   手帳の穴の話", 2017): holes 6 +/- 0.5 mm, 19 mm apart in every size, two
//   groups of three whose distance depends on the size; A5 70 mm between
//   the groups. The m5 size has five holes.
// - Bible: holes measured on a 95 x 171 mm refill (github.com/mejszin/
//   organiser-printables, holes.json): 22, 40.5, 60, 110.5, 128.5, 148.5 mm
//   from the top, that is 19 mm pitch and 51 mm between the groups.
// - Mini6 (80 x 126 mm): 25 mm between the groups, the figure commonly
//   given for the size; the least sure of these, not checked against a
//   refill here.
#include "punchholes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tovak::print {
namespace {

TEST(PunchHoles, EachRefillSizeHasItsPublishedHoleCentres) {
    const struct {
        PaperSize page;
        std::vector<double> centresMm;  // from the top edge
    } cases[] = {
        {{95, 170}, {21.5, 40.5, 59.5, 110.5, 129.5, 148.5}},
        {{80, 170}, {21.5, 40.5, 59.5, 110.5, 129.5, 148.5}},  // narrow: the bible rings
        {{80, 126}, {12.5, 31.5, 50.5, 75.5, 94.5, 113.5}},
        {{62, 105}, {14.5, 33.5, 52.5, 71.5, 90.5}},
        {{148, 210}, {32, 51, 70, 140, 159, 178}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page.widthMm << "x" << c.page.heightMm);
        const std::optional<PunchLayout> layout = punchLayoutFor(c.page);
        ASSERT_TRUE(layout.has_value());
        const std::vector<double> centres = holeCentresMm(*layout);
        ASSERT_EQ(centres.size(), c.centresMm.size());
        for (std::size_t i = 0; i < centres.size(); ++i)
            EXPECT_NEAR(centres[i], c.centresMm[i], 1e-9) << i;
    }
}

TEST(PunchHoles, TheBibleLayoutMatchesARefillMeasuredByHand) {
    // The measured refill is 171 mm high, so its holes stand 0.5 mm lower;
    // the measures are good to about a millimetre and a half.
    const double measured[] = {22, 40.5, 60, 110.5, 128.5, 148.5};
    const std::vector<double> centres = holeCentresMm(*punchLayoutFor({95, 170}));
    for (std::size_t i = 0; i < centres.size(); ++i)
        EXPECT_NEAR(centres[i] + 0.5, measured[i], 1.5) << i;
}

TEST(PunchHoles, OfficeSizesAndOtherPagesHaveNone) {
    for (const PaperSize page : {PaperSize{210, 297}, PaperSize{215.9, 279.4}, PaperSize{105, 148},
                                 PaperSize{100, 100}, PaperSize{40, 170}})
        EXPECT_FALSE(punchLayoutFor(page).has_value()) << page.widthMm << "x" << page.heightMm;
}

}  // namespace
}  // namespace tovak::print
