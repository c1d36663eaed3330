#include "run/options.h"

#include <cstdint>
#include <string>
#include <utility>

#include "formats/refilllayout.h"
#include "platform/asciicase.h"
#include "platform/console.h"
#include "run/messages.h"
#include "text/bytestring.h"

namespace tovak {

namespace {

std::string number(std::size_t value) { return std::to_string(value); }

// LOW～HIGH
std::string range(std::size_t low, std::size_t high) {
    return number(low) + std::string(rangeDashText) + number(high);
}

// The reason the text after an option letter is no number: there is none,
// or it is not in the syntax of numbers.
std::string notANumber(std::string_view text) {
    if (text.empty()) return std::string(noNumberText);
    return std::string(notANumberText) + std::string(numberFormsText);
}

// A field of the start date: its name and the bytes it is read from.
struct DateField {
    std::string_view name;
    std::size_t first;
    std::size_t length;
};

constexpr DateField yearField{yearText, 3, 4};
constexpr DateField monthField{monthText, 8, 2};
constexpr DateField dayField{dayText, 11, 2};

// Bytes 3-6, 8-9 and 11-12 of the argument are year, month and day; the
// bytes between and after are not looked at. The date must be a real one
// with a four-digit year. On a bad one, reason says which field is wrong.
std::optional<CalendarDate> parseStartDate(std::string_view argument, std::string& reason) {
    std::int32_t values[3] = {};
    const DateField fields[3] = {yearField, monthField, dayField};
    for (std::size_t i = 0; i < 3; ++i) {
        const DateField& field = fields[i];
        const std::string_view bytes = bytesAt(argument, field.first, field.length);
        const auto value = parseInteger(bytes);
        if (!value) {
            // 年（3～6文字目）が数ではありません, or がありません
            reason = std::string(field.name) + std::string(openParenText) +
                     range(field.first, field.first + field.length - 1) +
                     std::string(positionsCloseText) + std::string(subjectText) +
                     std::string(bytes.empty() ? missingText : notANumberText);
            return std::nullopt;
        }
        values[i] = *value;
    }
    auto outOfRange = [&reason](const DateField& field, std::string_view limits) {
        // 年が範囲外です（1000～9999）
        reason = std::string(field.name) + std::string(subjectText) + std::string(outOfRangeText) +
                 std::string(limits) + std::string(closeParenText);
        return std::nullopt;
    };
    if (values[0] < firstPlainYear || values[0] > lastPlainYear)
        return outOfRange(yearField, range(firstPlainYear, lastPlainYear));
    if (values[1] < 1 || values[1] > 12) return outOfRange(monthField, range(1, 12));
    const int days = daysInMonth(values[0], values[1]);
    if (values[2] < 1 || values[2] > days) {
        // 日が範囲外です（2026年2月は1～28）
        return outOfRange(dayField,
                          number(static_cast<std::size_t>(values[0])) + std::string(yearText) +
                              number(static_cast<std::size_t>(values[1])) + std::string(monthText) +
                              std::string(topicText) + range(1, static_cast<std::size_t>(days)));
    }
    return CalendarDate{static_cast<std::int16_t>(values[0]), static_cast<std::int16_t>(values[1]),
                        static_cast<std::int16_t>(values[2])};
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

// The number after the option letter, when it lies in low..high; otherwise
// reason says why not.
std::optional<std::uint8_t> parseInRange(std::string_view argument, std::size_t low,
                                         std::size_t high, std::string& reason) {
    const std::string_view digits = restOf(argument, 3);
    const auto value = parseInteger(digits);
    if (!value) {
        reason = notANumber(digits);
        return std::nullopt;
    }
    if (*value < 0 || static_cast<std::size_t>(*value) < low ||
        static_cast<std::size_t>(*value) > high) {
        reason = std::string(outOfRangeText) + range(low, high) + std::string(closeParenText);
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(*value);
}

// /J takes no value.
bool isLawHolidaysOption(std::string_view argument) {
    return argument.size() == 2 && argument[0] == '/' && asciiUpper(argument[1]) == 'J';
}

// Applies one argument; the reason it is bad, or an empty text when it is good.
std::string applyOption(RunSettings& settings, std::string_view argument) {
    if (argument.empty() || argument[0] != '/') return std::string(notAnOptionText);
    if (isLawHolidaysOption(argument)) {
        settings.lawHolidays = true;
        return {};
    }
    const char letter = argument.size() < 2 ? '\0' : asciiUpper(argument[1]);
    if (letter == 'J') return std::string(valueAfterLawText);
    std::string reason;
    for (const NumberOption& option : numberOptions) {
        if (letter != option.letter) continue;
        if (const auto value = parseInRange(argument, option.low, option.high, reason))
            settings.*option.setting = *value;
        return reason;
    }
    if (letter != 'S') return std::string(unknownOptionText);
    if (const auto start = parseStartDate(argument, reason)) {
        settings.startDate = *start;
        settings.startState = StartState::given;
    }
    return reason;
}

// The argument that is one too many: past three options and one /J. A
// second /J counts as an option of its own.
std::optional<std::string> countRefusal(const std::vector<std::string_view>& arguments) {
    std::size_t options = 0;
    bool lawSeen = false;
    for (const std::string_view argument : arguments) {
        const bool law = isLawHolidaysOption(argument);
        if (law && !lawSeen) {
            lawSeen = true;
            continue;
        }
        if (++options > maxArguments)
            return std::string(argument) + std::string(reasonColonText) +
                   std::string(law ? lawTwiceText : oneTooManyText);
    }
    return std::nullopt;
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

std::optional<RunSettings> parseOptions(std::string_view commandTail, std::string* refusal) {
    RunSettings settings;
    const std::vector<std::string_view> arguments = splitArguments(commandTail);
    if (auto tooMany = countRefusal(arguments)) {
        if (refusal != nullptr) *refusal = std::move(*tooMany);
        return std::nullopt;
    }
    for (const std::string_view argument : arguments) {
        const std::string reason = applyOption(settings, argument);
        if (reason.empty()) continue;
        if (refusal != nullptr)
            *refusal = std::string(argument) + std::string(reasonColonText) + reason;
        return std::nullopt;
    }
    return settings;
}

void printUsage() {
    for (const std::string_view line : usageLines) consoleLine(line);
}

InfoRequest infoRequest(std::string_view commandTail) {
    for (const std::string_view argument : splitArguments(commandTail)) {
        if (argument == "--help" || argument == "-h" || argument == "/?") return InfoRequest::help;
        if (argument == "--version") return InfoRequest::version;
    }
    return InfoRequest::none;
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
