// Helpers shared by the tests: Shift-JIS text from readable UTF-8, an
// in-memory refill writer, and output split into lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "run/conversion.h"
#include "run/options.h"
#include "writer/refillwriter.h"

namespace tovak::testing {

// Code page 932 as iconv has it, in a table made when the tests are built
// (text/cp932_table.sh), so that tests state texts readably and
// independently of the program's escapes, on any machine they run on.
struct Cp932Character {
    std::uint16_t code;  // one byte, or lead byte and trail byte
    bool preferred;      // the code UTF-8 text converts to
    const char* utf8;
};

inline constexpr Cp932Character cp932Table[] = {
#include "cp932_table.inc"
};

struct Cp932Maps {
    std::map<std::uint16_t, std::string> toUtf8;
    std::map<std::string, std::string, std::less<>> toSjis;
};

inline const Cp932Maps& cp932Maps() {
    static const Cp932Maps maps = [] {
        Cp932Maps made;
        for (const Cp932Character& c : cp932Table) {
            made.toUtf8.emplace(c.code, c.utf8);
            if (!c.preferred) continue;
            std::string bytes;
            if (c.code > 0xFF) bytes += static_cast<char>(c.code >> 8);
            bytes += static_cast<char>(c.code & 0xFF);
            made.toSjis.emplace(c.utf8, bytes);
        }
        return made;
    }();
    return maps;
}

// Shift-JIS from UTF-8; a character that code page 932 lacks is an error.
inline std::string sjis(std::string_view utf8Text) {
    std::string out;
    for (std::size_t i = 0; i < utf8Text.size();) {
        const auto lead = static_cast<unsigned char>(utf8Text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (length == 1) {
            out += utf8Text[i++];
            continue;
        }
        const auto found = cp932Maps().toSjis.find(utf8Text.substr(i, length));
        if (found == cp932Maps().toSjis.end())
            throw std::runtime_error("not in CP932: " + std::string(utf8Text));
        out += found->second;
        i += length;
    }
    return out;
}

// UTF-8 from Shift-JIS; a byte that is no character is an error.
inline std::string utf8(std::string_view sjisText) {
    std::string out;
    for (std::size_t i = 0; i < sjisText.size();) {
        const auto lead = static_cast<unsigned char>(sjisText[i]);
        if (lead < 0x80) {
            out += sjisText[i++];
            continue;
        }
        const bool pair = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
        if (pair && i + 1 == sjisText.size()) throw std::runtime_error("a lead byte at the end");
        const unsigned trail = pair ? static_cast<unsigned char>(sjisText[i + 1]) : 0;
        const auto code = static_cast<std::uint16_t>(pair ? lead << 8 | trail : lead);
        const auto found = cp932Maps().toUtf8.find(code);
        if (found == cp932Maps().toUtf8.end()) throw std::runtime_error("no CP932 character");
        out += found->second;
        i += pair ? 2 : 1;
    }
    return out;
}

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
