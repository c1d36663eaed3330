#include "messages.h"

#include <algorithm>
#include <string>

#include "platform/console.h"

namespace tovak::ics {

namespace {

constexpr std::string_view program = "tovak-ics: ";

// Through the console, which shows it in the characters of the system (a
// message that standard error will not take has nowhere else to go).
void say(const std::string& text) { consoleUtf8Text(text); }

std::string where(std::string_view file, int line) {
    if (file.empty()) return {};
    std::string place(file);
    if (line > 0) place += ":" + std::to_string(line);
    return place + ": ";
}

}  // namespace

std::string messageText(std::string_view text) {
    std::string shown(text);
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
    return shown;
}

std::string missingCharactersText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " character" : " characters") +
           " that code page 932 lacks became \xE3\x80\x93";
}

void sayError(std::string_view file, int line, std::string_view reason) {
    say(std::string(program) + where(file, line) + std::string(reason) + "\n");
}

void sayWarning(std::string_view file, int line, std::string_view reason) {
    say(std::string(program) + where(file, line) + "warning: " + std::string(reason) + "\n");
}

void sayNote(std::string_view text) { say(std::string(program) + std::string(text) + "\n"); }

void sayUsageError(std::string_view reason) {
    say(std::string(program) + std::string(reason) +
        "\nTry 'tovak-ics --help' for more information.\n");
}

}  // namespace tovak::ics
