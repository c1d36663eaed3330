// Shift-JIS text from readable UTF-8 and back, through a table of code page
// 932 made apart from the programs, for the tests of all three programs: a
// test that states its texts through the converter under test would pass
// with the converter's faults.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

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

}  // namespace tovak::testing
