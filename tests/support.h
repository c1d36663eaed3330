// Helpers shared by the tests: Shift-JIS text from readable UTF-8
// (cp932text.h), an in-memory refill writer, and output split into lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cp932text.h"
#include "run/conversion.h"
#include "run/options.h"
#include "writer/refillwriter.h"

namespace tovak::testing {

// A text padded as the line reader pads a line: readAllowance bytes of '#'
// follow it, which must never show in what is written.
struct PaddedCopy {
    std::string bytes;
    std::size_t length;
    explicit PaddedCopy(std::string_view text)
        : bytes(std::string(text) + std::string(readAllowance, '#')), length(text.size()) {}
    PaddedText text() const { return {bytes.data(), length}; }
};

inline RefillWriter memoryWriter(std::uint8_t lineWidth = 58, std::uint8_t pageLength = 52) {
    return makeRefillWriter(memoryOutput(), lineWidth, pageLength);
}

// The lines of an output, each without its CR LF. A last line without CR LF
// is returned with a marker, so that a missing line end shows in a diff.
inline std::vector<std::string> outputLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find("\r\n");
        if (end == std::string_view::npos) {
            lines.push_back(std::string(bytes) + "<no CR LF>");
            break;
        }
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 2);
    }
    return lines;
}

inline std::vector<std::string> outputLines(const RefillWriter& writer) {
    return outputLines(memoryContents(writer.output));
}

// The whole conversion in memory with the options given as a command tail.
inline RefillWriter convertInMemory(const std::string& schedule, const std::string& events,
                                    std::string_view arguments, CalendarDate today) {
    const auto settings = parseOptions(arguments);
    EXPECT_TRUE(settings.has_value()) << arguments;
    LineReader scheduleFile = memoryInput(schedule);
    LineReader eventFile = memoryInput(events);
    return convertSchedule(scheduleFile, eventFile, memoryOutput(),
                           settings.value_or(RunSettings{}), today);
}

inline std::vector<std::string> convertLines(const std::string& schedule,
                                             std::string_view arguments,
                                             CalendarDate today = {2026, 12, 20},
                                             const std::string& events = "") {
    return outputLines(convertInMemory(schedule, events, arguments, today));
}

}  // namespace tovak::testing
