#include "writer/itemlines.h"

#include <string>

#include "text/bytestring.h"
#include "text/sjis.h"

namespace tovak {

namespace {

constexpr std::string_view indent = "                      ";  // 22 blanks, under the text column

}  // namespace

// The first line holds the entry up to byte W - 5, each continuation line
// W - 22 bytes of the rest. At each cut only the byte at the cut position is
// looked at: when a double-byte character starts there, the cut moves one
// byte back and the character goes to the next line.
void writeItemLines(RefillWriter& writer, std::string_view prefix, std::string_view entry) {
    const std::size_t width = writer.lineWidth;
    std::string line;
    line.reserve(width);
    line.append(prefix).append(copyOf(entry, 12, 6));
    if (entry.size() <= width - 5) {
        line.append(copyOf(entry, 18, width - 22));
        writeCounted(writer, line);
        return;
    }
    std::string_view rest;
    if (charTypeAt(entry, width - 5) == CharType::LeadByte) {
        line.append(copyOf(entry, 18, width - 23));
        rest = restOf(entry, width - 5);
    } else {
        line.append(copyOf(entry, 18, width - 22));
        rest = restOf(entry, width - 4);
    }
    writeCounted(writer, line);
    while (rest.size() > width - 22) {
        line.assign(indent);
        if (charTypeAt(rest, width - 22) == CharType::LeadByte) {
            line.append(copyOf(rest, 1, width - 23));
            rest = restOf(rest, width - 22);
        } else {
            line.append(copyOf(rest, 1, width - 22));
            rest = restOf(rest, width - 21);
        }
        writeCounted(writer, line);
    }
    line.assign(indent).append(rest);
    writeCounted(writer, line);
}

}  // namespace tovak
