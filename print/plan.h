// The first half of a run of tovak-print, the same for every format: the
// refill file found and read into pages, the size of type chosen, the
// warnings given, the sheets planned and the output named.
#pragma once

#include <string>

#include "cli/messages.h"
#include "options.h"
#include "pagemodel.h"

namespace tovak::print {

// The output file's extension for the format.
std::string_view extensionOf(Format format);

// The model of the whole print job and the output's name; cli::exitSuccess, or
// the exit status after saying why nothing can be printed.
int planPrint(const PrintOptions& options, Format format, PrintModel& model, std::string& output);

// "7.6 pt", for messages.
std::string describePoints(double points);

// After writing: true when every page could be read again, otherwise
// false after saying why.
bool pagesWereRead(const PrintModel& model, const PageReader& reader);

// The note of --verbose: what was printed, in which font, where to.
void sayWhatWasPrinted(const PrintModel& model, const PrintOptions& options,
                       const std::string& font, const std::string& output);

}  // namespace tovak::print
