// One run of tovak-print: the refill file read and laid out once, then
// written in the format asked for.
#pragma once

#include "options.h"

namespace tovak::print {

// Whether this build has the PDF writer (Pango and Cairo were found).
constexpr bool pdfBuilt = TOVAK_PRINT_PDF != 0;

// Prints the refill file as the options say; returns the exit status.
int printRefillFile(const PrintOptions& options);

}  // namespace tovak::print
