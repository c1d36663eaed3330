#include "cli/messages.h"

#include <cerrno>
#include <cstdio>

#include "platform/files.h"
#include "platform/unicodeforms.h"

namespace tovak::cli {

namespace {

std::string_view programName = "tovak";

// A message that standard error will not take has nowhere else to go: the
// results are let go on purpose.
void say(const std::string& text) {
    static_cast<void>(std::fwrite(text.data(), 1, text.size(), stderr));
    static_cast<void>(std::fflush(stderr));
}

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

int showText(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return exitSuccess;
    sayError("standard output", 0,
             errno != 0 ? "cannot write: " + systemErrorText(errno) : "cannot be written");
    return exitTrouble;
}

}  // namespace tovak::cli
