#include "cli/messages.h"

#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/unicodeforms.h"

namespace tovak::cli {

namespace {

std::string_view programName = "tovak";

// Through the console, which shows it in the characters of the system (a
// message that standard error will not take has nowhere else to go).
void say(const std::string& text) { consoleUtf8Text(text); }

std::string where(std::string_view file, int line) {
    if (file.empty()) return {};
    std::string place = messageText(file);
    if (line > 0) place += ":" + std::to_string(line);
    return place + ": ";
}

std::string start() { return std::string(programName) + ": "; }

}  // namespace

void setProgramName(std::string_view name) { programName = name; }

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string messageText(std::string_view text) {
    constexpr char hex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const Utf8Character character = firstUtf8Character(text);
        const std::size_t length =
            character.bytes != 0 ? character.bytes : malformedUtf8Length(text);
        const char32_t code = character.codePoint;
        const bool shownAsItIs =
            character.bytes != 0 && code >= 0x20 && !(code >= 0x7F && code <= 0x9F);
        if (shownAsItIs) {
            shown += text.substr(0, length);
        } else {
            for (const char c : text.substr(0, length)) {
                const auto byte = static_cast<unsigned char>(c);
                shown += "\\x";
                shown += hex[byte >> 4];
                shown += hex[byte & 0x0F];
            }
        }
        text.remove_prefix(length);
    }
    return shown;
}

void sayError(std::string_view file, int line, std::string_view reason) {
    say(start() + where(file, line) + messageText(reason) + "\n");
}

void sayWarning(std::string_view file, int line, std::string_view reason) {
    say(start() + where(file, line) + "warning: " + messageText(reason) + "\n");
}

void sayNote(std::string_view file, std::string_view text) {
    say(start() + where(file, 0) + messageText(text) + "\n");
}

void sayUsageError(std::string_view reason) {
    say(start() + messageText(reason) + "\nTry " + quoted(std::string(programName) + " --help") +
        " for more information.\n");
}

std::string versionText(std::string_view program) {
    return std::string(program) + " (tovak) " TOVAK_VERSION "\n";
}

// The bytes as they are, on every system (no CR before each LF on Windows).
int showText(std::string_view text) {
    const int error = standardOutputBytes(text);
    if (error == 0) return exitSuccess;
    sayError("standard output", 0, "cannot write: " + systemErrorText(error));
    return exitTrouble;
}

}  // namespace tovak::cli
