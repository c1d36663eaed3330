// The command line: any bytes as the command tail.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "checks.h"
#include "run/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tovak;
    using fuzzing::check;
    const std::string_view tail(reinterpret_cast<const char*>(data), size);
    const auto arguments = splitArguments(tail);
    for (const std::string_view argument : arguments) {
        check(!argument.empty(), "an empty argument");
        for (const char c : argument)
            check(static_cast<unsigned char>(c) > 0x20, "a separator inside an argument");
    }
    const auto settings = parseOptions(tail);
    if (!settings) return 0;
    const bool lawGiven = std::any_of(arguments.begin(), arguments.end(),
                                      [](std::string_view a) { return a == "/J" || a == "/j"; });
    check(arguments.size() <= 3 || (arguments.size() == 4 && lawGiven),
          "a fourth argument that is not /J");
    check(settings->lawHolidays == lawGiven, "/J not taken as given");
    check(settings->lineWidth >= 40, "a line width below 40 accepted");
    if (settings->startState == StartState::given) {
        // A start date must be a real one: stepping a day forward and back
        // again gives it back, and its day number lies in years 1000-9999.
        const CalendarDate start = settings->startDate;
        check(start.year >= 1000 && start.year <= 9999, "a start year outside 1000-9999");
        check(start.month >= 1 && start.month <= 12 && start.day >= 1, "a start date out of range");
        check(previousDay(nextDay(start)) == start && nextDay(previousDay(start)) == start,
              "a start date that is not a real date");
    } else {
        check(settings->startState == StartState::unset, "a start state other than unset or given");
    }
    // The settings, written back as options, read the same.
    std::string again =
        "/H" + std::to_string(settings->lineWidth) + " /L" + std::to_string(settings->pageLength);
    if (settings->lawHolidays) again += " /J";
    if (settings->startState == StartState::given) {
        auto twoDigits = [](int value) {
            return std::string(value < 10 ? "0" : "") + std::to_string(value);
        };
        again += " /S" + std::to_string(settings->startDate.year) + "/" +
                 twoDigits(settings->startDate.month) + "/" + twoDigits(settings->startDate.day);
    }
    const auto reread = parseOptions(again);
    check(reread && reread->lineWidth == settings->lineWidth &&
              reread->pageLength == settings->pageLength &&
              reread->startState == settings->startState &&
              reread->startDate == settings->startDate &&
              reread->lawHolidays == settings->lawHolidays,
          "settings written back read differently");
    return 0;
}
