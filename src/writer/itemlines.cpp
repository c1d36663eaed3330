#include "writer/itemlines.h"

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
    BoundedString head;
    head.append(prefix).append(copyOf(entry, 12, 6));
    if (entry.size() <= width - 5) {
        writeCounted(writer, head.text(), copyOf(entry, 18, width - 22));
        return;
    }
    std::string_view rest;
    if (charTypeAt(entry, width - 5) == CharType::LeadByte) {
        writeCounted(writer, head.text(), copyOf(entry, 18, width - 23));
        rest = restOf(entry, width - 5);
    } else {
        writeCounted(writer, head.text(), copyOf(entry, 18, width - 22));
        rest = restOf(entry, width - 4);
    }
    while (rest.size() > width - 22) {
        if (charTypeAt(rest, width - 22) == CharType::LeadByte) {
            writeCounted(writer, indent, copyOf(rest, 1, width - 23));
            rest = restOf(rest, width - 22);
        } else {
            writeCounted(writer, indent, copyOf(rest, 1, width - 22));
            rest = restOf(rest, width - 21);
        }
    }
    writeCounted(writer, indent, rest);
}

}  // namespace tovak
