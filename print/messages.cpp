#include "messages.h"

#include <string>

#include "platform/console.h"

namespace tovak::print {

namespace {

constexpr std::string_view program = "tovak-print";

// Through the console, which shows it in the characters of the system (a
// message that standard error will not take has nowhere else to go).
void say(const std::string& text) { consoleUtf8Text(text); }

}  // namespace

void sayError(std::string_view file, std::string_view reason) {
    say(std::string(program) + ": " + std::string(file) + ": " + std::string(reason) + "\n");
}

void sayWarning(std::string_view file, int line, std::string_view reason) {
    std::string where(file);
    if (line > 0) where += ":" + std::to_string(line);
    say(std::string(program) + ": " + where + ": warning: " + std::string(reason) + "\n");
}

void sayUsageError(std::string_view reason) {
    say(std::string(program) + ": " + std::string(reason) +
        "\nTry 'tovak-print --help' for more information.\n");
}

void sayNote(std::string_view file, std::string_view text) {
    say(std::string(program) + ": " + std::string(file) + ": " + std::string(text) + "\n");
}

}  // namespace tovak::print
