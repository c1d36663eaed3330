#include "writer/refillwriter.h"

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
    const int weekday = weekdayOf(dayNumberOf(date));
    if (weekday == 0) writer.sundayPending = true;
    return weekdayName(weekday);
}

}  // namespace tovak
