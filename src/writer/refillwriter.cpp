#include "writer/refillwriter.h"

#include <cstring>
#include <utility>

#include "writer/layout.h"

namespace tovak {

RefillWriter makeRefillWriter(OutputBuffer output, std::uint8_t lineWidth, std::uint8_t pageLength) {
    RefillWriter writer;
    writer.output = std::move(output);
    writer.lineWidth = lineWidth;
    writer.pageLength = pageLength;
    assert(lineWidth >= minLineWidth);
    return writer;
}

void writeCounted(RefillWriter& writer, std::string_view line) {
    writeLine(writer.output, line);
    ++writer.linesOnPage;
}

void ensureRoomForDay(RefillWriter& writer) {
    const std::int64_t left =
        static_cast<std::int64_t>(writer.pageLength) - static_cast<std::int64_t>(writer.linesOnPage);
    if (left < static_cast<std::int64_t>(roomForDay)) writePageBreak(writer);
}

void writePageBreak(RefillWriter& writer) {
    writeRule(writer);
    writeLine(writer.output, freeMemoHeading);
    writeLine(writer.output, "\x0C");
    writer.linesOnPage = 0;
}

namespace {

constexpr std::size_t rulePiece = 16;

// The rule in sixteen-byte pieces, at least four, so that the usual widths
// take the same moves: the last piece runs up to rulePiece - 1 bytes past a
// wide rule, and past a rule narrower than four pieces to their end.
constexpr std::size_t ruleOverrun = 4 * rulePiece - minLineWidth;
static_assert(ruleOverrun <= overwriteAllowance + 2 && rulePiece - 1 <= overwriteAllowance,
              "the rule's last piece must stay within the output's allowance");

char* putRule(char* p, std::size_t width, bool afterSunday) {
    static constexpr char dashes[] = "----------------";
    static constexpr char doubles[] = "================";
    const char* piece = afterSunday ? doubles : dashes;
    std::memcpy(p, piece, rulePiece);
    std::memcpy(p + rulePiece, piece, rulePiece);
    std::memcpy(p + 2 * rulePiece, piece, rulePiece);
    std::memcpy(p + 3 * rulePiece, piece, rulePiece);
    for (std::size_t i = 4 * rulePiece; i < width; i += rulePiece) std::memcpy(p + i, piece, rulePiece);
    return p + width;
}

}  // namespace

// A rule line clears a pending Sunday.
void writeRule(RefillWriter& writer) {
    const std::size_t width = writer.lineWidth;
    char* p = reserveOutput(writer.output, width + 2);
    commitOutput(writer.output, putLineEnd(putRule(p, width, writer.sundayPending)));
    writer.sundayPending = false;
    ++writer.linesOnPage;
}

void writeRuleAndLine(RefillWriter& writer, std::string_view line) {
    const std::size_t width = writer.lineWidth;
    char* p = reserveOutput(writer.output, width + 2 + line.size() + 2);
    p = putLineEnd(putRule(p, width, writer.sundayPending));
    commitOutput(writer.output, putLineEnd(putBytes(p, line)));
    writer.sundayPending = false;
    writer.linesOnPage += 2;
}

}  // namespace tovak
