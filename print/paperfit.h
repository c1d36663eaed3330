// The page the converter wrote, read from the refill file itself: its /H
// is the width of its rule lines, and its /L what its page breaks allow
// (a day starts only where ten of the page's lines are left, and a page
// breaks where fewer are).
#pragma once

#include "refillpages.h"
#include "typesize.h"

namespace tovak::print {

struct ConverterPage {
    int columns = 0;  // 0: no rule line was found
    int lines = 0;    // 0: the page breaks say nothing
};

// Read from the first pages of the file; `defaultLines` where the page
// breaks allow it.
ConverterPage converterPageOf(PageReader& reader, const RefillDocument& document, int defaultLines);

// For a page with room for more columns than the file's lines take: the
// /H that fills it; 0 when the gain is small.
int columnsThatFillThePage(int fitting, int columns);

}  // namespace tovak::print
