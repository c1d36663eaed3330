#include "run/options.h"

#include "platform/console.h"
#include "run/messages.h"
#include "text/bytestring.h"

namespace tovak {

namespace {

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return days[month - 1];
}

// Bytes 3-6, 8-9 and 11-12 of the argument are year, month and day; the
// bytes between and after are not looked at. The date must be a real one
// with a four-digit year.
std::optional<CalendarDate> parseStartDate(std::string_view argument) {
    const auto year = parseInteger(copyOf(argument, 3, 4));
    if (!year) return std::nullopt;
    const auto month = parseInteger(copyOf(argument, 8, 2));
    if (!month) return std::nullopt;
    const auto day = parseInteger(copyOf(argument, 11, 2));
    if (!day) return std::nullopt;
    if (*year < 1000 || *year > 9999 || *month < 1 || *month > 12) return std::nullopt;
    if (*day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
    return CalendarDate{static_cast<std::int16_t>(*year), static_cast<std::int16_t>(*month),
                        static_cast<std::int16_t>(*day)};
}

// The number after the option letter, when it lies in low..high.
std::optional<std::uint8_t> parseInRange(std::string_view argument, int low, int high) {
    const auto value = parseInteger(restOf(argument, 3));
    if (!value || *value < low || *value > high) return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

}  // namespace

std::vector<std::string_view> splitArguments(std::string_view commandTail) {
    std::vector<std::string_view> arguments;
    std::size_t i = 0;
    while (i < commandTail.size()) {
        while (i < commandTail.size() && static_cast<unsigned char>(commandTail[i]) <= 0x20) ++i;
        const std::size_t start = i;
        while (i < commandTail.size() && static_cast<unsigned char>(commandTail[i]) > 0x20) ++i;
        if (i > start) arguments.push_back(commandTail.substr(start, i - start));
    }
    return arguments;
}

std::optional<RunSettings> parseOptions(std::string_view commandTail) {
    RunSettings settings;
    const std::vector<std::string_view> arguments = splitArguments(commandTail);
    if (arguments.size() > 3) return std::nullopt;
    for (const std::string_view argument : arguments) {
        if (argument.size() < 2 || argument[0] != '/') return std::nullopt;
        switch (argument[1]) {
            case 'H':
            case 'h': {
                const auto width = parseInRange(argument, 40, 255);
                if (!width) return std::nullopt;
                settings.lineWidth = *width;
                break;
            }
            case 'L':
            case 'l': {
                const auto length = parseInRange(argument, 0, 255);
                if (!length) return std::nullopt;
                settings.pageLength = *length;
                break;
            }
            case 'S':
            case 's': {
                const auto start = parseStartDate(argument);
                if (!start) return std::nullopt;
                settings.startDate = *start;
                settings.startState = StartState::Given;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return settings;
}

void printUsage() {
    for (const std::string_view line : usageLines) consoleLine(line);
}

}  // namespace tovak
