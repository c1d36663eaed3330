// Writing one appointment as item lines wrapped to the line width.
#pragma once

#include <string_view>

#include "text/paddedtext.h"
#include "writer/refillwriter.h"

namespace tovak {

// Writes prefix, the time field (bytes 12-17 of entry) and as much of the
// text (byte 18 on) as fits in lineWidth, then continuation lines of 22
// blanks and the rest of the text. A cut never splits a double-byte character.
// The writer's lineWidth is 40 or more, as the options allow. The entry is
// padded, as every line the reader hands out and every BoundedString is.
void writeItemLines(RefillWriter& writer, std::string_view prefix, PaddedText entry);

}  // namespace tovak
