#include "cli/messages.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/files.h"

namespace tovak::cli {

namespace {

std::string_view programName = "tovak";

// Through the console, which shows it in the characters of the system (a
// message that standard error will not take has nowhere else to go).
void say(const std::string& text) { consoleUtf8Text(text); }

std::string where(std::string_view file, int line) {
    if (file.empty()) return {};
    std::string place(file);
    if (line > 0) place += ":" + std::to_string(line);
    return place + ": ";
}

std::string start() { return std::string(programName) + ": "; }

}  // namespace

void setProgramName(std::string_view name) { programName = name; }

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string messageText(std::string_view text) {
    std::string shown(text);
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
    return shown;
}

void sayError(std::string_view file, int line, std::string_view reason) {
    say(start() + where(file, line) + std::string(reason) + "\n");
}

void sayWarning(std::string_view file, int line, std::string_view reason) {
    say(start() + where(file, line) + "warning: " + std::string(reason) + "\n");
}

void sayNote(std::string_view file, std::string_view text) {
    say(start() + where(file, 0) + std::string(text) + "\n");
}

void sayUsageError(std::string_view reason) {
    say(start() + std::string(reason) + "\nTry " + quoted(std::string(programName) + " --help") +
        " for more information.\n");
}

// The bytes as they are, on every system (no CR before each LF on Windows).
int showText(std::string_view text) {
    const int error = standardOutputBytes(text);
    if (error == 0) return exitSuccess;
    sayError("standard output", 0, "cannot write: " + systemErrorText(error));
    return exitTrouble;
}

}  // namespace tovak::cli
