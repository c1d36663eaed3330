#include "diary/recorddate.h"

#include <cstdint>
#include <cstring>

#include "platform/fastpaths.h"
#include "text/bytestring.h"

namespace tovak {

namespace {

// A date field: an integer, 0 when it is none, kept to its low 16 bits.
std::int16_t fieldValue(std::string_view line, LineField field) {
    const auto value = parseInteger(bytesAt(line, field.start, field.length));
    return static_cast<std::int16_t>(value.value_or(0));
}

// Whether the ten date bytes at a and b are the same: eight and two at once.
bool sameDateBytes(const char* a, const char* b) {
    static_assert(dateField.start == 1 && dateField.length == 10);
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
    const CalendarDate date{fieldValue(line, yearField), fieldValue(line, monthField),
                            fieldValue(line, dayField)};
    return RecordDate{date, dayNumberOf(date), dateForm(line)};
}

RecordDate readRecordDate(RecordDateReader& reader, std::string_view line) {
    if constexpr (!fastPaths) return readRecordDatePlain(line);
    const bool whole = line.size() >= dateField.length;
    if (whole && reader.lastKnown && sameDateBytes(line.data(), reader.lastBytes))
        return reader.last;
    reader.last = readRecordDatePlain(line);
    reader.lastKnown = whole;
    if (whole) std::memcpy(reader.lastBytes, line.data(), dateField.length);
    return reader.last;
}

}  // namespace tovak
