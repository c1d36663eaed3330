// Names compared in any letter case (ASCII letters only: file names of the
// organiser's kind and paper names are plain ASCII).
#pragma once

#include <string_view>

namespace tovak::print {

bool sameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tovak::print
