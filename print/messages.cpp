#include "messages.h"

#include <cstdio>
#include <string>

namespace tovak::print {

namespace {

constexpr std::string_view program = "tovak-print";

// A message that standard error will not take has nowhere else to go: the
// results are let go on purpose.
void say(const std::string& text) {
    static_cast<void>(std::fwrite(text.data(), 1, text.size(), stderr));
    static_cast<void>(std::fflush(stderr));
}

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
