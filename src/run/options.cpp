#include "run/options.h"

#include <algorithm>
#include <cstdint>

#include "platform/console.h"
#include "run/messages.h"
#include "text/bytestring.h"
#include "writer/layout.h"

namespace tovak {

namespace {

// Bytes 3-6, 8-9 and 11-12 of the argument are year, month and day; the
// bytes between and after are not looked at. The date must be a real one
// with a four-digit year.
std::optional<CalendarDate> parseStartDate(std::string_view argument) {
    const auto year = parseInteger(bytesAt(argument, 3, 4));
    if (!year) return std::nullopt;
    const auto month = parseInteger(bytesAt(argument, 8, 2));
    if (!month) return std::nullopt;
    const auto day = parseInteger(bytesAt(argument, 11, 2));
    if (!day) return std::nullopt;
    // Fields past 16 bits are no date; cut to 16 bits they could pass for one.
    auto field = [](std::int32_t value) { return value >= 0 && value <= 9999; };
    if (!field(*year) || !field(*month) || !field(*day)) return std::nullopt;
    const CalendarDate date{static_cast<std::int16_t>(*year), static_cast<std::int16_t>(*month),
                            static_cast<std::int16_t>(*day)};
    if (!isPlainDate(date)) return std::nullopt;
    return date;
}

// A numeric option: its letter, its range and the setting it fills.
struct NumberOption {
    char letter;
    std::size_t low;
    std::size_t high;
    std::uint8_t RunSettings::*setting;
};

constexpr NumberOption numberOptions[] = {
    {'H', minLineWidth, maxLineWidth, &RunSettings::lineWidth},
    {'L', 0, maxPageLength, &RunSettings::pageLength},
};

// The number after the option letter, when it lies in low..high.
std::optional<std::uint8_t> parseInRange(std::string_view argument, std::size_t low, std::size_t high) {
    const auto value = parseInteger(restOf(argument, 3));
    if (!value || *value < 0 || static_cast<std::size_t>(*value) < low || static_cast<std::size_t>(*value) > high)
        return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// /J takes no value.
bool isLawHolidaysOption(std::string_view argument) {
    return argument.size() == 2 && argument[0] == '/' && upper(argument[1]) == 'J';
}

// Applies one argument; false when it is bad.
bool applyOption(RunSettings& settings, std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '/') return false;
    if (isLawHolidaysOption(argument)) {
        settings.lawHolidays = true;
        return true;
    }
    const char letter = upper(argument[1]);
    for (const NumberOption& option : numberOptions) {
        if (letter != option.letter) continue;
        const auto value = parseInRange(argument, option.low, option.high);
        if (!value) return false;
        settings.*option.setting = *value;
        return true;
    }
    if (letter != 'S') return false;
    const auto start = parseStartDate(argument);
    if (!start) return false;
    settings.startDate = *start;
    settings.startState = StartState::Given;
    return true;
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
    // A fourth argument is taken when one of the four is /J.
    const bool withLaw = std::any_of(arguments.begin(), arguments.end(), isLawHolidaysOption);
    if (arguments.size() > maxArguments + (withLaw ? 1 : 0)) return std::nullopt;
    const bool allGood = std::all_of(arguments.begin(), arguments.end(),
                                     [&settings](std::string_view argument) { return applyOption(settings, argument); });
    if (!allGood) return std::nullopt;
    return settings;
}

void printUsage() {
    for (const std::string_view line : usageLines) consoleLine(line);
}

InfoRequest infoRequest(std::string_view commandTail) {
    for (const std::string_view argument : splitArguments(commandTail)) {
        if (argument == "--help" || argument == "-h" || argument == "/?") return InfoRequest::Help;
        if (argument == "--version") return InfoRequest::Version;
    }
    return InfoRequest::None;
}

int printHelp() {
    for (const std::string_view line : usageLines)
        if (const int error = standardOutputLine(line); error != 0) return error;
    return 0;
}

#ifndef TOVAK_VERSION
#error "TOVAK_VERSION, the project's version, comes from the build"
#endif

int printVersion() { return standardOutputLine("tovak " TOVAK_VERSION); }

}  // namespace tovak
