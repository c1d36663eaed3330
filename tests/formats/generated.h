// Generated values for the round trips of the file formats: real dates over
// the whole four-digit range and texts drawn from every class of Shift-JIS
// byte, from a fixed seed so that a failure repeats.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "calendar/calendar.h"

namespace tovak::testing {

struct Generator {
    std::mt19937 random{20260105};

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    CalendarDate plainDate() {
        const int year = between(firstPlainYear, lastPlainYear);
        const int month = between(1, 12);
        return {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                static_cast<std::int16_t>(between(1, daysInMonth(year, month)))};
    }

    // One character: a blank, ASCII, a half-width katakana or a double-byte
    // character (lead bytes of both ranges, trail bytes of both ranges).
    void appendCharacter(std::string& text) {
        switch (between(0, 4)) {
            case 0:
                text += ' ';
                break;
            case 1:
                text += static_cast<char>(between(0x21, 0x7E));
                break;
            case 2:
                text += static_cast<char>(between(0xA1, 0xDF));
                break;
            case 3:
                text += static_cast<char>(between(0x81, 0x9F));
                text += static_cast<char>(between(0x40, 0x7E));
                break;
            default:
                text += static_cast<char>(between(0xE0, 0xFC));
                text += static_cast<char>(between(0x80, 0xFC));
                break;
        }
    }

    // Characters up to `most` bytes, never more.
    std::string text(std::size_t most) {
        std::string text;
        const auto wanted = static_cast<std::size_t>(between(0, static_cast<int>(most)));
        while (text.size() < wanted) {
            std::string next;
            appendCharacter(next);
            if (text.size() + next.size() > most) break;
            text += next;
        }
        return text;
    }
};

}  // namespace tovak::testing
