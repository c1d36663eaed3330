#include "writer/refillwriter.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "formats/refilllayout.h"
#include "platform/fastpaths.h"

namespace tovak {

RefillWriter makeRefillWriter(OutputBuffer output, std::uint8_t lineWidth,
                              std::uint8_t pageLength) {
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
    const std::int64_t left = static_cast<std::int64_t>(writer.pageLength) -
                              static_cast<std::int64_t>(writer.linesOnPage);
    if (left < static_cast<std::int64_t>(roomForDay)) writePageBreak(writer);
}

void writePageBreak(RefillWriter& writer) {
    writeRule(writer);
    writeLine(writer.output, freeMemoHeading);
    writeLine(writer.output, pageBreakLine);
    writer.linesOnPage = 0;
}

namespace {

constexpr std::size_t rulePiece = 16;
constexpr std::size_t leastRulePieces = 4;

// The rule in sixteen-byte pieces, at least four, so that the usual widths
// take the same moves: the last piece runs up to rulePiece - 1 bytes past a
// wide rule, and past a rule narrower than four pieces to their end.
constexpr std::size_t ruleOverrun = leastRulePieces * rulePiece - minLineWidth;
static_assert(ruleOverrun <= overwriteAllowance + 2 && rulePiece - 1 <= overwriteAllowance,
              "the rule's last piece must stay within the output's allowance");

// The bytes the moves of a rule of this width write (for the asserts).
[[maybe_unused]] constexpr std::size_t ruleMoveBytes(std::size_t width) {
    return std::max(leastRulePieces, (width + rulePiece - 1) / rulePiece) * rulePiece;
}

char ruleByte(bool afterSunday) { return afterSunday ? doubleRuleByte : singleRuleByte; }

// The plain twin.
[[maybe_unused]] void putRulePlain(OutputReservation& room, std::size_t width, bool afterSunday) {
    assert(fitsInRoom(room, width));
    std::memset(room.next, ruleByte(afterSunday), width);
    room.next += width;
}

// The rule is followed by its line end, which the moves may write over.
void putRule(OutputReservation& room, std::size_t width, bool afterSunday) {
    if constexpr (!fastPaths) return putRulePlain(room, width, afterSunday);
    static constexpr char dashes[] = "----------------";
    static constexpr char doubles[] = "================";
    static_assert(sizeof dashes == rulePiece + 1 && sizeof doubles == rulePiece + 1);
    static_assert(dashes[0] == singleRuleByte && doubles[0] == doubleRuleByte);
    const char* piece = afterSunday ? doubles : dashes;
    assert(fitsInRoom(room, width + 2) && fitsWithAllowance(room, ruleMoveBytes(width)));
    char* const p = room.next;
    std::memcpy(p, piece, rulePiece);
    std::memcpy(p + rulePiece, piece, rulePiece);
    std::memcpy(p + 2 * rulePiece, piece, rulePiece);
    std::memcpy(p + 3 * rulePiece, piece, rulePiece);
    for (std::size_t i = leastRulePieces * rulePiece; i < width; i += rulePiece)
        std::memcpy(p + i, piece, rulePiece);
    room.next += width;
}

}  // namespace

// A rule line clears a pending Sunday.
void writeRule(RefillWriter& writer) {
    const std::size_t width = writer.lineWidth;
    OutputReservation room = reserveOutput(writer.output, width + 2);
    putRule(room, width, writer.sundayPending);
    putLineEnd(room);
    commitOutput(writer.output, room);
    writer.sundayPending = false;
    ++writer.linesOnPage;
}

void writeRuleAndLine(RefillWriter& writer, std::string_view line) {
    const std::size_t width = writer.lineWidth;
    OutputReservation room = reserveOutput(writer.output, width + 2 + line.size() + 2);
    putRule(room, width, writer.sundayPending);
    putLineEnd(room);
    putBytes(room, line);
    putLineEnd(room);
    commitOutput(writer.output, room);
    writer.sundayPending = false;
    writer.linesOnPage += 2;
}

}  // namespace tovak
