/*
 * Keeps one table of named sizes and answers from it: the list itself, its text for messages, the
 * lookup of a typed name, and the search for a larger paper. Typed text is tried as a name first
 * and only then as WxH. The range check applies to typed sizes alone, as the table's entries are
 * returned as they stand.
 */
#include "papers.h"

#include <algorithm>
#include <array>

#include "numbers.h"
#include "platform/files.h"

namespace tovak::print {

namespace {

// Refill sizes (width x height of the leaf as sold, in mm), then the sheets
// they are cut from. Letter is 8.5 x 11 inches.
constexpr std::array papers{
    NamedPaper{"bible", {95, 170}}, NamedPaper{"narrow", {80, 170}},
    NamedPaper{"mini6", {80, 126}}, NamedPaper{"m5", {62, 105}},
    NamedPaper{"a5", {148, 210}},   NamedPaper{"a6", {105, 148}},
    NamedPaper{"a4", {210, 297}},   NamedPaper{"letter", {215.9, 279.4}},
};

// A side below this leaves no room for margins and text; above it no printer
// takes the sheet.
constexpr double smallestSideMm = 20;
constexpr double largestSideMm = 1500;

bool sideInRange(double mm) { return mm >= smallestSideMm && mm <= largestSideMm; }

}  // namespace

std::span<const NamedPaper> namedPapers() { return papers; }

std::string_view smallestLargerPaper(const PaperSize& paper,
                                     const std::function<bool(const PaperSize&)>& fits) {
    std::string_view larger;
    double largerArea = 0;
    // Area alone does not settle it: a6 (15540 square mm) counts as larger than narrow (13600)
    // although it is shorter, so `fits` decides. The table is not in order of area: for an a5 page
    // that fits both, a4 (62370) is found first and then gives way to letter (about 60322).
    for (const NamedPaper& named : papers) {
        const double area = named.size.widthMm * named.size.heightMm;
        // Papers that could not beat the best so far are skipped before `fits` is called; on equal
        // areas the earlier entry stays.
        if (area <= paper.widthMm * paper.heightMm || (!larger.empty() && area >= largerArea))
            continue;
        if (!fits(named.size)) continue;
        larger = named.name;
        largerArea = area;
    }
    return larger;
}

std::optional<PaperSize> parsePaper(std::string_view text) {
    const auto* named = std::ranges::find_if(
        papers, [text](const NamedPaper& paper) { return sameIgnoringCase(paper.name, text); });
    if (named != papers.end()) return named->size;
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return std::nullopt;
    const std::optional<double> width = parseDecimal(text.substr(0, cross));
    const std::optional<double> height = parseDecimal(text.substr(cross + 1));
    // Both parts must parse and lie from 20 to 1500 mm, bounds included. The sides keep their
    // order: "170x95" is 170 wide.
    if (!width || !height || !sideInRange(*width) || !sideInRange(*height)) return std::nullopt;
    return PaperSize{*width, *height};
}

std::string describeSize(const PaperSize& size) {
    return shortestDecimal(size.widthMm) + " x " + shortestDecimal(size.heightMm) + " mm";
}

std::string describeNamedPapers() {
    std::string list;
    for (const NamedPaper& paper : papers) {
        if (!list.empty()) list += ", ";
        list += std::string(paper.name) + " (" + describeSize(paper.size) + ")";
    }
    return list;
}

}  // namespace tovak::print
