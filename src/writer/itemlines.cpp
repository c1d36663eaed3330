#include "writer/itemlines.h"

#include "text/bytestring.h"
#include "text/sjis.h"

namespace tovak {

namespace {

constexpr std::string_view indent = "                      ";  // 22 blanks, under the text column

// The last byte a piece keeps when it would end at byte last of text: one
// byte earlier when the byte at last starts a double-byte character, which
// then goes whole to the next line. Only that one byte is looked at.
std::size_t keptUpTo(std::string_view text, std::size_t last) {
    return charTypeAt(text, last) == CharType::LeadByte ? last - 1 : last;
}

}  // namespace

// The first line holds the entry up to byte W - 5, each continuation line
// W - 22 bytes of the rest.
void writeItemLines(RefillWriter& writer, std::string_view prefix, std::string_view entry) {
    const std::size_t width = writer.lineWidth;
    BoundedString head;
    head.append(prefix).append(copyOf(entry, 12, 6));
    if (entry.size() <= width - 5) {
        writeCounted(writer, head.text(), copyOf(entry, 18, width - 22));
        return;
    }
    const std::size_t firstEnd = keptUpTo(entry, width - 5);
    writeCounted(writer, head.text(), copyOf(entry, 18, firstEnd - 17));
    std::string_view rest = restOf(entry, firstEnd + 1);
    while (rest.size() > width - 22) {
        const std::size_t end = keptUpTo(rest, width - 22);
        writeCounted(writer, indent, copyOf(rest, 1, end));
        rest = restOf(rest, end + 1);
    }
    writeCounted(writer, indent, rest);
}

}  // namespace tovak
