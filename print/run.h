// One run of tovak-print: the refill file read, laid out and written as a PDF.
#pragma once

#include "options.h"

namespace tovak::print {

constexpr int exitSuccess = 0;
constexpr int exitTrouble = 1;  // a file, the font or the output is at fault
constexpr int exitUsage = 2;    // a bad option, or options that leave no page

// Prints the refill file as the options say; returns the exit status.
int printRefillFile(const PrintOptions& options);

}  // namespace tovak::print
