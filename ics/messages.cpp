#include "messages.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace tovak::ics {

namespace {

constexpr std::string_view program = "tovak-ics: ";

// A message that standard error will not take has nowhere else to go.
void say(const std::string& text) {
    static_cast<void>(std::fwrite(text.data(), 1, text.size(), stderr));
    static_cast<void>(std::fflush(stderr));
}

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

void sayProgress(std::string_view text) {
    say("\r" + std::string(program) + std::string(text) + "\x1B[K");
}

void endProgress() { say("\r\x1B[K"); }

void sayUsageError(std::string_view reason) {
    say(std::string(program) + std::string(reason) +
        "\nTry 'tovak-ics --help' for more information.\n");
}

}  // namespace tovak::ics
