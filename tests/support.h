// Helpers shared by the tests: Shift-JIS text from readable UTF-8, an
// in-memory refill writer, and output split into lines.
#pragma once

#include <iconv.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "run/conversion.h"
#include "run/options.h"
#include "writer/refillwriter.h"

namespace tovak::testing {

// Converts between UTF-8 and code page 932 with the system's iconv, so that
// tests state texts readably and independently of the program's escapes.
inline std::string convertText(std::string_view text, const char* to, const char* from) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
    std::string in(text);
    std::string out(in.size() * 4 + 16, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("iconv: " + in);
    out.resize(out.size() - outLeft);
    return out;
}

inline std::string sjis(std::string_view utf8) { return convertText(utf8, "CP932", "UTF-8"); }
inline std::string utf8(std::string_view sjisText) { return convertText(sjisText, "UTF-8", "CP932"); }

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
    return convertSchedule(scheduleFile, eventFile, memoryOutput(), settings.value_or(RunSettings{}), today);
}

inline std::vector<std::string> convertLines(const std::string& schedule, std::string_view arguments,
                                             CalendarDate today = {2026, 12, 20}, const std::string& events = "") {
    return outputLines(convertInMemory(schedule, events, arguments, today));
}

}  // namespace tovak::testing
