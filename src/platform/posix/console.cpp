// The console on a POSIX terminal: standard error, which the user sees even
// when the output is redirected. Shift-JIS texts are converted to the
// character set of the locale: UTF-8 when it is UTF-8, and also when it is
// plain ASCII (the C or POSIX locale, usual over ssh and in containers,
// where the terminal itself is UTF-8 nowadays); EUC-JP when it is EUC-JP;
// the bytes as they stand when it is Shift-JIS or any other.
#include "platform/console.h"

#include <iconv.h>
#include <langinfo.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/posix/streams.h"

namespace tovak {

namespace {

struct ConsoleState {
    // The iconv name of the character set texts are shown in; null for the
    // Shift-JIS bytes as they stand.
    const char* charset = nullptr;
    bool styled = false;
    bool terminal = false;  // standard error is a terminal: the bell may sound
};

ConsoleState console;

// Converts text from one character set to another; where a byte does not
// convert, '?' stands for it, or, without `lenient`, nothing comes back.
std::optional<std::string> convertText(std::string_view text, const char* from, const char* to,
                                       bool lenient) {
    iconv_t converter = iconv_open(to, from);
    // iconv_open reports a failure as the handle (iconv_t)-1.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    std::string in(text);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char buffer[256];
    bool whole = true;
    while (inLeft > 0 && (whole || lenient)) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            whole = false;
            out.push_back('?');
            ++inPtr;
            --inLeft;
        }
    }
    iconv_close(converter);
    if (!whole && !lenient) return std::nullopt;
    return out;
}

// ASCII reads the same in every character set: no conversion is needed.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isOneOf(const char* codeset, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [codeset](const char* name) { return strcasecmp(codeset, name) == 0; });
}

// The character set to show texts in for the locale's codeset, as the C
// libraries of Linux and the BSDs name them.
const char* shownCharset(const char* codeset) {
    if (codeset == nullptr) return "UTF-8";
    if (isOneOf(codeset, {"UTF-8", "UTF8", "ANSI_X3.4-1968", "US-ASCII", "ASCII", "646"}))
        return "UTF-8";
    // EUC-JP as code page 932's own extension of it, so that the NEC and IBM
    // characters of a Shift-JIS text convert too.
    if (isOneOf(codeset, {"EUC-JP", "EUCJP", "eucJP"})) return "EUC-JP-MS";
    return nullptr;
}

std::string shown(std::string_view sjis) {
    if (console.charset == nullptr || isAscii(sjis)) return std::string(sjis);
    return convertText(sjis, "CP932", console.charset, true).value_or(std::string(sjis));
}

}  // namespace

void startConsole() {
    // Without the user's locale the C locale stays, and texts are shown in UTF-8.
    static_cast<void>(std::setlocale(LC_CTYPE, ""));
    console.charset = shownCharset(nl_langinfo(CODESET));
    console.terminal = isatty(STDERR_FILENO) == 1;
    const char* term = std::getenv("TERM");
    console.styled = console.terminal && std::getenv("NO_COLOR") == nullptr &&
                     !(term != nullptr && std::strcmp(term, "dumb") == 0);
}

std::string consoleTypedText(std::string_view typed) {
    if (console.charset == nullptr || isAscii(typed)) return std::string(typed);
    return convertText(typed, console.charset, "CP932", false).value_or(std::string(typed));
}

void consoleText(std::string_view sjis) { writeAllBytes(STDERR_FILENO, shown(sjis)); }

void consoleUtf8Text(std::string_view utf8) { writeAllBytes(STDERR_FILENO, utf8); }

void consoleLine(std::string_view sjis) {
    consoleText(sjis);
    writeAllBytes(STDERR_FILENO, "\n");
}

// A bell byte in a log file is noise: it sounds only on a terminal.
void consoleBell() {
    if (console.terminal) writeAllBytes(STDERR_FILENO, "\a");
}

void consoleWarningStyle() {
    if (console.styled) writeAllBytes(STDERR_FILENO, "\x1b[7m\x1b[31m");
}

void consoleNormalStyle() {
    if (console.styled) writeAllBytes(STDERR_FILENO, "\x1b[0m");
}

int standardOutputLine(std::string_view sjis) {
    return writeAllBytes(STDOUT_FILENO, shown(sjis) + "\n");
}

int standardOutputBytes(std::string_view bytes) { return writeAllBytes(STDOUT_FILENO, bytes); }

// A terminal's window belongs to its shell, which stays when the program ends.
void holdOwnConsoleWindow() {}

bool inOwnConsoleWindow() { return false; }

}  // namespace tovak
