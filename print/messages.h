// Messages on standard error, as GNU programs write them:
// "tovak-print: FILE: reason" and "tovak-print: FILE:LINE: warning: reason".
#pragma once

#include <string_view>

namespace tovak::print {

void sayError(std::string_view file, std::string_view reason);
void sayWarning(std::string_view file, int line, std::string_view reason);
// A bad command line: the reason, then where to find the usage.
void sayUsageError(std::string_view reason);
void sayNote(std::string_view file, std::string_view text);

}  // namespace tovak::print
