// tovak: converts the organiser's schedule and event files into a refill file.
#include <string>

#include "platform/console.h"
#include "platform/system.h"
#include "run/conversion.h"

int main(int argc, char** argv) {
    tovak::installBreakHandler();
    // The arguments join into one command tail, split again by the run's own
    // rule: any byte of 0x20 or below separates two arguments.
    std::string commandTail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandTail.push_back(' ');
        commandTail.append(argv[i]);
    }
    const tovak::ClockDate clock = tovak::platformToday();
    const tovak::CalendarDate today{static_cast<std::int16_t>(clock.year),
                                    static_cast<std::int16_t>(clock.month),
                                    static_cast<std::int16_t>(clock.day)};
    const int status = tovak::runConversion(commandTail, today);
    tovak::holdOwnConsoleWindow();
    return status;
}
