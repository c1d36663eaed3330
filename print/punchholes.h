// The punched holes of organiser refills: where the rings go through each
// refill size, so that pages printed on plain paper can be marked for the
// punch. The holes are 6 mm across, 19 mm apart centre to centre in a
// group; six-hole sizes have two groups of three, the distance between the
// groups depending on the size, and the smallest size has five holes at
// the one pitch.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "papers.h"

namespace tovak::print {

constexpr double holeDiameterMm = 6;
constexpr double holePitchMm = 19;
// A hole's centre from the binding edge of the page.
constexpr double holeInsetMm = 7;

// The holes of one refill size: `holes` holes at holePitchMm, the one after
// hole `groupBreak` (from 1; 0 for none) at `groupGapMm` from it instead.
struct PunchLayout {
    std::string_view name;
    PaperSize page;
    int holes = 0;
    int groupBreak = 0;
    double groupGapMm = 0;
};

// The refill sizes with holes, under the names of the paper table.
std::span<const PunchLayout> punchLayouts();

// The layout of a page of this size: the first whose page has the same
// height and a width within the binding's reach (the narrow refills take
// the bible rings); nothing for the office sizes and other pages.
std::optional<PunchLayout> punchLayoutFor(const PaperSize& page);

// Every hole's centre, in millimetres from the page's top edge, top down;
// the holes stand centred on the page's height.
std::vector<double> holeCentresMm(const PunchLayout& layout);

}  // namespace tovak::print
