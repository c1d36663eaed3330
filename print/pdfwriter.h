// The page model as a PDF, drawn with Pango and Cairo in a Japanese font
// found through fontconfig, the fonts embedded.
#pragma once

#include <string>

#include "pagemodel.h"

namespace tovak::print {

// Writes the PDF to `output` (put in place whole, "-" for standard
// output) in the font asked for or the first Japanese font installed;
// `fontUsed` names it. Returns the exit status, after saying why when it is
// not cli::exitSuccess.
int writePdf(const PrintModel& model, const std::string& font, const std::string& output,
             std::string& fontUsed);

}  // namespace tovak::print
