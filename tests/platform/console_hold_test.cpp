// When a Windows program waits for a key at its end, by the console it
// finds: the situations a user starts it in, as values (wine gives only some
// of them; windows_console_hold.sh runs those).
#include <gtest/gtest.h>

#include "platform/windows/consolehold.h"

namespace tovak {
namespace {

TEST(ConsoleHold, WaitsOnlyInAWindowOfItsOwnWithTheKeyboardAndTheMessages) {
    struct Case {
        const char* situation;
        ConsoleAtEnd console;
        bool waits;
    };
    const Case cases[] = {
        {"a double click in Explorer, or cmd's start", {1, true, true}, true},
        {"from cmd or PowerShell", {2, true, true}, false},
        {"cmd inside Windows Terminal, with its host", {3, true, true}, false},
        {"a window of its own, the input from a file", {1, false, true}, false},
        {"a window of its own, the messages to a file", {1, true, false}, false},
        {"no console (a service, a scheduled task without a window)", {0, false, false}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(waitsForKeyAtEnd(c.console), c.waits) << c.situation;
}

}  // namespace
}  // namespace tovak
