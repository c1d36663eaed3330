// Item-line wrapping: the first byte picks the line width (40-255), the rest
// is read as a schedule file and its first line is the entry. The lines are
// checked against the entry they came from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks.h"
#include "text/bytestring.h"
#include "text/linereader.h"
#include "text/sjis.h"
#include "writer/itemlines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tovak;
    using fuzzing::check;
    if (size == 0) return 0;
    const auto width = static_cast<std::uint8_t>(40 + data[0] % 216);
    LineReader file =
        memoryInput(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    Line read;
    if (!readLine(file, read)) return 0;
    const std::string_view entry = read.text;
    const std::string prefix = "1995/05/10(WED) ";
    RefillWriter writer = makeRefillWriter(memoryOutput(), width, 52);
    writeItemLines(writer, prefix, read.text);
    const std::string bytes = memoryContents(writer.output);
    const auto lines = fuzzing::refillLines(bytes);
    check(!lines.empty(), "no item line");
    check(writer.linesOnPage == lines.size(), "a line not counted");
    const std::string indent(22, ' ');
    std::string text;
    std::size_t last = 17;  // the entry's position of the last byte written so far
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        check(line.size() <= width, "an item line longer than the line width");
        std::string_view piece;
        if (i == 0) {
            const std::string head = prefix + std::string(bytesAt(entry, 12, 6));
            check(line.substr(0, head.size()) == head,
                  "the first line does not start with prefix and time");
            piece = line.substr(head.size());
        } else {
            check(line.substr(0, 22) == indent, "a continuation line without its 22 blanks");
            piece = line.substr(22);
        }
        text.append(piece);
        last += piece.size();
        // A cut the wrapping made never leaves a lead byte at a line's end.
        if (i + 1 < lines.size() && !piece.empty())
            check(charTypeAt(entry, last) != CharType::leadByte, "a cut left half a character");
    }
    check(text == restOf(entry, 18), "the pieces do not give back the text");
    return 0;
}
