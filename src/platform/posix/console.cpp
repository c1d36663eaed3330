// The console on a POSIX terminal: standard error, which the user sees even
// when the output is redirected. Shift-JIS texts are shown in UTF-8 when the
// locale's character set is UTF-8, and as their own bytes otherwise.
#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/console.h"

namespace tovak {

namespace {

struct ConsoleState {
    bool toUtf8 = false;
    bool styled = false;
};

ConsoleState console;

void writeRaw(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(STDERR_FILENO, bytes.data(), bytes.size());
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Converts from code page 932; a byte that does not convert is shown as '?'.
std::string toUtf8(std::string_view sjis) {
    iconv_t converter = iconv_open("UTF-8", "CP932");
    // iconv_open reports a failure as the handle (iconv_t)-1.
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(sjis);  // NOLINT(performance-no-int-to-ptr)
    std::string out;
    std::string in(sjis);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out.push_back('?');
            ++inPtr;
            --inLeft;
        }
    }
    iconv_close(converter);
    return out;
}

// ASCII reads the same in every character set: no conversion is needed.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

void startConsole() {
    // Without the user's locale the C locale stays, and texts are shown as bytes.
    static_cast<void>(std::setlocale(LC_CTYPE, ""));
    const char* codeset = nl_langinfo(CODESET);
    console.toUtf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
    const char* term = std::getenv("TERM");
    console.styled = isatty(STDERR_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr &&
                     !(term != nullptr && std::strcmp(term, "dumb") == 0);
}

void consoleText(std::string_view sjis) {
    if (console.toUtf8 && !isAscii(sjis)) {
        writeRaw(toUtf8(sjis));
    } else {
        writeRaw(sjis);
    }
}

void consoleLine(std::string_view sjis) {
    consoleText(sjis);
    writeRaw("\n");
}

void consoleBell() { writeRaw("\a"); }

void consoleWarningStyle() {
    if (console.styled) writeRaw("\x1b[7m\x1b[31m");
}

void consoleNormalStyle() {
    if (console.styled) writeRaw("\x1b[0m");
}

}  // namespace tovak
