#include "punchholes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tovak::print {

namespace {

// Two sizes are taken as one when they differ by less than this.
constexpr double sameSizeMm = 0.5;

constexpr std::array<PunchLayout, 4> layouts{{
    {"bible", {95, 170}, 6, 3, 51},
    {"mini6", {80, 126}, 6, 3, 25},
    {"m5", {62, 105}, 5, 0, 0},
    {"a5", {148, 210}, 6, 3, 70},
}};

bool same(double a, double b) { return std::fabs(a - b) < sameSizeMm; }

}  // namespace

std::span<const PunchLayout> punchLayouts() { return layouts; }

std::optional<PunchLayout> punchLayoutFor(const PaperSize& page) {
    for (const PunchLayout& layout : layouts) {
        if (!same(layout.page.heightMm, page.heightMm)) continue;
        // A narrower page of the same height takes the same rings.
        if (page.widthMm <= layout.page.widthMm + sameSizeMm &&
            page.widthMm >= layout.page.widthMm / 2)
            return layout;
    }
    return std::nullopt;
}

std::vector<double> holeCentresMm(const PunchLayout& layout) {
    std::vector<double> offsets;
    double at = 0;
    for (int hole = 1; hole <= layout.holes; ++hole) {
        offsets.push_back(at);
        at += hole == layout.groupBreak ? layout.groupGapMm : holePitchMm;
    }
    const double span = offsets.empty() ? 0 : offsets.back();
    const double top = (layout.page.heightMm - span) / 2;
    std::transform(offsets.begin(), offsets.end(), offsets.begin(),
                   [top](double offset) { return offset + top; });
    return offsets;
}

}  // namespace tovak::print
