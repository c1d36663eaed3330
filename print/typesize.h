// The one type size of a document, steady from file to file: set for a page
// of the lines and columns the converter writes (its defaults, 52 lines of
// 58 columns, unless --lines and --columns say otherwise), or for the file's
// longest page and widest line where those are larger. Every file made with
// the same options thus prints at the same size, whatever the year holds.
#pragma once

#include <string>

#include "layout.h"
#include "refillpages.h"

namespace tovak::print {

// The converter's own page: /L and /H when not given.
constexpr int converterLines = 52;
constexpr int converterColumns = 58;
// The converter writes no narrower line than this (/H40), and a page
// shorter than this has a page break before every day.
constexpr int narrowestConverterLine = 40;
constexpr int shortestConverterPage = 10;
// A page break adds a rule and the free-memo heading to a page's /L lines.
constexpr int pageBreakLines = 2;

// Below this size the type is hard to read on paper.
constexpr double smallestEasySizePt = 5;

struct TypeSize {
    double sizePt = 0;  // 0: not even the smallest step fits
    int columns = 0;    // what it is set for
    int lines = 0;
};

// The size for pages of `columns` and `lines` (the options) that also holds
// the widest line and the longest page.
TypeSize steadyTypeSize(const PageFrame& frame, int columns, int lines, int widestLine,
                        int longestPage);

// For a size below smallestEasySizePt: what to change, as the end of a
// sentence ("convert with tovak /H51 /L43 or print on larger paper (--paper
// mini6)"). The /L named is one whose pages of these days all fit, the
// long days too; where none is, that is said. Empty when nothing named would
// help.
std::string smallTypeRemedy(const TypeSize& size, const std::vector<DayBlock>& days,
                            double bindingMm, double marginMm, bool alternate,
                            const PaperSize& paper);

// The longest page, in lines, that tovak makes of these days with
// /L`pageLength`: a day starts a new page unless shortestConverterPage
// lines are left, and runs on to its end; a page break adds its rule and
// heading, the file's end its closing rule.
int longestPageOf(const std::vector<DayBlock>& days, int pageLength);

// Whether a file with these pages looks like a refill file tovak wrote; when
// not, why (to follow "it does not look like a refill file: "). One page
// longer than /L is tovak's where its last day started with room left and
// ran on: the page tovak makes of its days.
std::string unlikeARefillFile(int pages, int longestPage, int ruleLines, int pageLines,
                              const std::vector<DayBlock>& days = {});

}  // namespace tovak::print
