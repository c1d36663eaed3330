#include "plain_conversion.h"

#include "run/conversion.h"
#include "run/options.h"

namespace plainTwins {

std::optional<PlainRefill> convertPlainly(std::string_view arguments, std::string_view events,
                                          std::string_view schedule, std::size_t cap) {
    using namespace tovak;
    const auto settings = parseOptions(arguments);
    if (!settings) return std::nullopt;
    LineReader scheduleFile = memoryInput(schedule);
    LineReader eventFile = memoryInput(events);
    static_cast<void>(chooseInputCharset(scheduleFile));
    static_cast<void>(chooseInputCharset(eventFile));
    try {
        const RefillWriter writer = convertSchedule(scheduleFile, eventFile, memoryOutput(cap),
                                                    *settings, CalendarDate{1995, 5, 8});
        return PlainRefill{memoryContents(writer.output), true};
    } catch (OutputLimitReached& stopped) {
        return PlainRefill{std::move(stopped.bytes), false};
    }
}

}  // namespace plainTwins
