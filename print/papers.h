// Paper sizes: the refill sizes people buy, under their usual names, the
// office sheets they are printed on, and sizes written as WxH in millimetres.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovak::print {

struct PaperSize {
    double widthMm = 0;
    double heightMm = 0;
};

struct NamedPaper {
    std::string_view name;
    PaperSize size;
};

// The named sizes, refill sizes first.
std::span<const NamedPaper> namedPapers();

// The name of the smallest named size larger than paper (by area) on which
// fits says the pages fit; empty when none does.
std::string_view smallestLargerPaper(const PaperSize& paper,
                                     const std::function<bool(const PaperSize&)>& fits);

// A name from the table (any letter case) or WxH in millimetres ("95x170",
// "80.5X126"); nothing when the text is neither or a side is out of range.
std::optional<PaperSize> parsePaper(std::string_view text);

// "95 x 170 mm", for messages.
std::string describeSize(const PaperSize& size);

// "bible (95 x 170 mm), narrow (80 x 170 mm), ...": for messages and --help.
std::string describeNamedPapers();

// Millimetres to PostScript points.
constexpr double pointsPerMm = 72.0 / 25.4;
constexpr double toPoints(double mm) { return mm * pointsPerMm; }

}  // namespace tovak::print
