#include "writer/refillwriter.h"

#include <cstring>
#include <utility>

namespace tovak {

RefillWriter makeRefillWriter(OutputFile output, std::uint8_t lineWidth, std::uint8_t pageLength) {
    RefillWriter writer;
    writer.output = std::move(output);
    writer.lineWidth = lineWidth;
    writer.pageLength = pageLength;
    writer.dashRule.assign(lineWidth, '-');
    writer.doubleRule.assign(lineWidth, '=');
    return writer;
}

void writeCounted(RefillWriter& writer, std::string_view head, std::string_view tail) {
    writeLine(writer.output, head, tail);
    ++writer.linesOnPage;
}

void writeSeparator(RefillWriter& writer) {
    if (writer.sundayPending) {
        writer.sundayPending = false;
        writeCounted(writer, writer.doubleRule);
    } else {
        writeCounted(writer, writer.dashRule);
    }
}

void ensureRoomForDay(RefillWriter& writer) {
    const std::int64_t left =
        static_cast<std::int64_t>(writer.pageLength) - static_cast<std::int64_t>(writer.linesOnPage);
    if (left < 10) writePageBreak(writer);
}

void writePageBreak(RefillWriter& writer) {
    writeSeparator(writer);
    writeLine(writer.output, freeMemoHeading);
    writeLine(writer.output, "\x0C");
    writer.linesOnPage = 0;
}

std::string_view labelDay(RefillWriter& writer, CalendarDate date) {
    return labelWeekday(writer, weekdayOf(dayNumberOf(date)));
}

std::string_view labelWeekday(RefillWriter& writer, int weekday) {
    if (weekday == 0) writer.sundayPending = true;
    return weekdayName(weekday);
}

// The rule goes in sixteen-byte pieces, at least four: the last may run past
// it, into room that the line end and the line then take or that stays past
// the end of what was written.
bool writeRuleAndLine(RefillWriter& writer, std::string_view line) {
    static constexpr char dashes[] = "----------------";
    static constexpr char doubles[] = "================";
    OutputFile& out = writer.output;
    const std::size_t width = writer.lineWidth;
    const std::size_t count = width + 2 + line.size() + 2;
    if (line.size() > 32 || out.capacity - out.used < count + 64) return false;
    char* p = out.buffer.get() + out.used;
    const char* piece = writer.sundayPending ? doubles : dashes;
    // The usual widths take four pieces, whatever the width.
    std::memcpy(p, piece, 16);
    std::memcpy(p + 16, piece, 16);
    std::memcpy(p + 32, piece, 16);
    std::memcpy(p + 48, piece, 16);
    for (std::size_t i = 64; i < width; i += 16) std::memcpy(p + i, piece, 16);
    p += width;
    p[0] = '\r';
    p[1] = '\n';
    copyBytes(p + 2, line.data(), line.size());
    p += 2 + line.size();
    p[0] = '\r';
    p[1] = '\n';
    out.used += count;
    writer.sundayPending = false;
    writer.linesOnPage += 2;
    return true;
}

}  // namespace tovak
