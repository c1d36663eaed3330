#include "typesize.h"

#include <algorithm>
#include <cmath>

#include "papers.h"

namespace tovak::print {

namespace {

// The most columns, or lines, that fit at the easy size.
int columnsAtEasySize(const PageFrame& frame) {
    return static_cast<int>(
        std::floor(printableWidthPt(frame) / (smallestEasySizePt * cellWidthEm) + 1e-9));
}

int linesAtEasySize(const PageFrame& frame) {
    return static_cast<int>(
        std::floor(printableHeightPt(frame) / (smallestEasySizePt * linePitchEm) + 1e-9));
}

}  // namespace

TypeSize steadyTypeSize(const PageFrame& frame, int columns, int lines, int widestLine,
                        int longestPage) {
    TypeSize size;
    size.columns = std::max(columns, widestLine);
    size.lines = std::max(lines, longestPage);
    size.sizePt = largestFittingSize(frame, size.columns, size.lines);
    return size;
}

int longestPageOf(const std::vector<DayBlock>& days, int pageLength) {
    int longest = 0;
    int onPage = 0;
    for (const DayBlock& day : days) {
        if (pageLength - onPage < shortestConverterPage) {
            longest = std::max(longest, onPage + pageBreakLines);
            onPage = 0;
        }
        onPage += day.lines;
    }
    return std::max(longest, onPage + 1);
}

std::string smallTypeRemedy(const TypeSize& size, const std::vector<DayBlock>& days,
                            double bindingMm, double marginMm, bool alternate,
                            const PaperSize& paper) {
    // The converter's options that make the page fit at the easy size, when
    // it can write such a page.
    const PageFrame frame = pageFrame(paper, bindingMm, marginMm, alternate);
    const int columns = columnsAtEasySize(frame);
    const int fitting = linesAtEasySize(frame);
    const bool narrower = columns < size.columns;
    const bool shorter = fitting < size.lines;
    // The longest /L whose pages fit: the page breaks' two lines come on
    // top of it, and a long day runs on past it.
    int lines = 0;
    for (int pageLength = fitting - pageBreakLines;
         shorter && lines == 0 && pageLength >= shortestConverterPage; --pageLength)
        if (longestPageOf(days, pageLength) <= fitting) lines = pageLength;
    std::string remedy;
    const auto longest =
        std::max_element(days.begin(), days.end(),
                         [](const DayBlock& a, const DayBlock& b) { return a.lines < b.lines; });
    const bool dayTooLong =
        shorter && lines == 0 && longest != days.end() && longest->lines + pageBreakLines > fitting;
    if (dayTooLong) {
        // Not even a page of the longest day alone fits.
        remedy = "no /L of tovak's helps: the day at line " + std::to_string(longest->line) +
                 " has " + std::to_string(longest->lines) +
                 " lines, more than a page holds at that size (" + std::to_string(fitting) +
                 " with its page break)";
    } else if ((!narrower || columns >= narrowestConverterLine) && (!shorter || lines > 0)) {
        remedy = "convert with tovak";
        if (narrower) remedy += " /H" + std::to_string(columns);
        if (shorter) remedy += " /L" + std::to_string(lines);
        if (shorter && lines < fitting - pageBreakLines && longest != days.end())
            remedy += " (a page then holds the day of " + std::to_string(longest->lines) +
                      " lines at line " + std::to_string(longest->line) + ")";
    }
    // The smallest named size on which these pages print at the easy size.
    const std::string_view larger = smallestLargerPaper(paper, [&](const PaperSize& named) {
        const PageFrame candidate = pageFrame(named, bindingMm, marginMm, alternate);
        return largestFittingSize(candidate, size.columns, size.lines) >= smallestEasySizePt;
    });
    if (!larger.empty()) {
        if (!remedy.empty()) remedy += dayTooLong ? "; " : " or ";
        remedy += "print on larger paper (--paper " + std::string(larger) + ")";
    }
    return remedy;
}

std::string unlikeARefillFile(int pages, int longestPage, int ruleLines, int pageLines,
                              const std::vector<DayBlock>& days) {
    if (pages == 1 && longestPage > pageLines && longestPageOf(days, pageLines) != longestPage)
        return "it has no page breaks and " + std::to_string(longestPage) +
               " lines, more than a page of " + std::to_string(pageLines);
    if (ruleLines == 0) return "it has no rule lines between days";
    return {};
}

}  // namespace tovak::print
