// The national holidays of Japan as the holiday law gives them, year by year.
#pragma once

#include <string_view>
#include <vector>

#include "calendar/calendar.h"

namespace tovak {

// The years lawHolidaysOf gives holidays for.
inline constexpr int firstLawYear = 1948;
inline constexpr int lastLawYear = 2099;

struct NationalHoliday {
    CalendarDate date;
    std::string_view name;  // Shift-JIS bytes, e.g. 元日
};

// The national holidays of one year as the holiday law gives them, in date
// order: fixed and moving days, the equinox days, substitute holidays
// (振替休日), the days between two holidays (国民の休日) and the one-time
// holidays. None before the law took effect (1948-07-20), none from 2100.
std::vector<NationalHoliday> lawHolidaysOf(int year);

}  // namespace tovak
