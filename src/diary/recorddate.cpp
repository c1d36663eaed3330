#include "diary/recorddate.h"

#include <cstdint>
#include <cstring>

#include "platform/fastpaths.h"
#include "text/bytestring.h"

namespace tovak {

namespace {

// A date field: an integer, 0 when it is none, kept to its low 16 bits.
std::int16_t dateField(std::string_view line, std::size_t from, std::size_t length) {
    const auto value = parseInteger(bytesAt(line, from, length));
    return static_cast<std::int16_t>(value.value_or(0));
}

// Whether the ten date bytes at a and b are the same: eight and two at once.
bool sameDateBytes(const char* a, const char* b) {
    static_assert(dateFieldLength == 10);
    std::uint64_t a8 = 0;
    std::uint64_t b8 = 0;
    std::uint16_t a2 = 0;
    std::uint16_t b2 = 0;
    std::memcpy(&a8, a, 8);
    std::memcpy(&b8, b, 8);
    std::memcpy(&a2, a + 8, 2);
    std::memcpy(&b2, b + 8, 2);
    return a8 == b8 && a2 == b2;
}

}  // namespace

RecordDate readRecordDatePlain(std::string_view line) {
    const CalendarDate date{dateField(line, 1, 4), dateField(line, 6, 2), dateField(line, 9, 2)};
    return RecordDate{date, dayNumberOf(date)};
}

RecordDate readRecordDate(RecordDateReader& reader, std::string_view line) {
    if constexpr (!fastPaths) return readRecordDatePlain(line);
    const bool whole = line.size() >= dateFieldLength;
    if (whole && reader.lastKnown && sameDateBytes(line.data(), reader.lastBytes)) return reader.last;
    reader.last = readRecordDatePlain(line);
    reader.lastKnown = whole;
    if (whole) std::memcpy(reader.lastBytes, line.data(), dateFieldLength);
    return reader.last;
}

}  // namespace tovak
