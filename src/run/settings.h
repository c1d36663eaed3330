// The settings of one run, filled from the command line.
#pragma once

#include <cstdint>

#include "calendar/calendar.h"

namespace tovak {

// How the start date stands: not given (today is taken) or given by /S.
enum class StartState { unset, given };

struct RunSettings {
    std::uint8_t lineWidth = 58;
    std::uint8_t pageLength = 52;
    CalendarDate startDate;
    StartState startState = StartState::unset;
    // /J: the national holidays as the holiday law gives them for each
    // date, in place of the built-in table.
    bool lawHolidays = false;
};

}  // namespace tovak
