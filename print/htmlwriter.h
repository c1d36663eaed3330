// The page model as one self-contained web page for a browser to print:
// no script, no file beside it, nothing fetched. CSS paged media gives
// the paper size; each side of paper is an SVG drawing of that size, so
// that every character stands at the position the model gives it,
// centred in its cells, whatever Japanese font the browser finds.
#pragma once

#include <string>
#include <string_view>

#include "pagemodel.h"

namespace tovak::print {

// The monospace Japanese families of Windows, macOS and Linux, in the
// order the browser tries them after the one asked for.
constexpr std::string_view htmlFontList =
    "MS Gothic, BIZ UDGothic, Osaka-Mono, IPAGothic, Noto Sans Mono CJK JP";

// The whole document's head, up to the first side of paper.
std::string htmlHead(const PrintModel& model, const std::string& font);

// One side of paper, its pages read through `reader`; appended to `out`.
void appendHtmlSide(const PrintModel& model, PageReader& reader, const PrintedSide& side,
                    std::string& out);

// The end of the document.
std::string_view htmlTail();

// Writes the page to `output` (put in place whole, "-" for standard
// output), `font` first in its font list. Returns the exit status, after
// saying why when it is not cli::exitSuccess.
int writeHtml(const PrintModel& model, const std::string& font, const std::string& output);

}  // namespace tovak::print
