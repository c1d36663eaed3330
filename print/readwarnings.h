// The warnings about what was read and how it will print: a UTF-8 file, a
// Ctrl-Z before the end, a file unlike a refill file, type too small to
// read. Each names the file and, where one is at fault, the line.
#pragma once

#include <string>

#include "options.h"
#include "refillpages.h"
#include "typesize.h"

namespace tovak::print {

void warnOfUtf8(const std::string& name, const RefillDocument& document, bool verbose);
// Days whose date, as typed in the schedule, is no real date: tovak laid
// them out by its rules, and they print where it put them.
void warnOfSlips(const std::string& name, const RefillDocument& document);
void warnOfCtrlZ(const std::string& name, const RefillDocument& document);
// A refill file that does not end as tovak ends one: it is printed as it
// stands, with a word to convert again.
void warnIfCutShort(const std::string& name, const RefillDocument& document);
// True, after the warning, for a file unlike a refill file: no advice on
// how to convert it follows, for it was not converted.
bool warnIfUnlikeARefillFile(const std::string& name, const RefillDocument& document,
                             int pageLines);
void warnOfSmallType(const std::string& name, const TypeSize& size, const PrintOptions& options,
                     const RefillDocument& document);

}  // namespace tovak::print
