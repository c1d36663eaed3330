// Where a password comes from: the netrc file in the home folder, or the
// terminal itself (/dev/tty), its echo off, so that it shows nowhere and the
// standard input stays the program's.
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/download.h"
#include "platform/system.h"

namespace tovak {

std::string netrcFileName() {
    std::string home;
    if (!environmentValue("HOME", home) || home.empty()) return {};
    return home + "/.netrc";
}

bool readableByOthers(const std::string& name) {
    struct stat info {};
    return stat(name.c_str(), &info) == 0 && (info.st_mode & (S_IRGRP | S_IROTH)) != 0;
}

namespace {

// The terminal as it was before the echo went off, put back by a break
// that ends the program while it asks.
int askingOn = -1;
termios beforeAsking{};

void restoreAndEnd(int signal) {
    tcsetattr(askingOn, TCSANOW, &beforeAsking);
    static_cast<void>(write(askingOn, "\n", 1));
    static_cast<void>(std::signal(signal, SIG_DFL));
    static_cast<void>(std::raise(signal));
}

}  // namespace

bool askSecret(std::string_view prompt, std::string& secret) {
    const int terminal = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (terminal < 0) return false;
    termios before{};
    if (tcgetattr(terminal, &before) != 0) {
        close(terminal);
        return false;
    }
    termios silent = before;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    silent.c_lflag |= ECHONL;
    static_cast<void>(write(terminal, prompt.data(), prompt.size()));
    askingOn = terminal;
    beforeAsking = before;
    const auto oldInterrupt = std::signal(SIGINT, restoreAndEnd);
    const auto oldTerminate = std::signal(SIGTERM, restoreAndEnd);
    tcsetattr(terminal, TCSAFLUSH, &silent);
    secret.clear();
    char c = 0;
    bool ended = false;
    while (read(terminal, &c, 1) == 1) {
        if (c == '\n' || c == '\r') {
            ended = true;
            break;
        }
        secret.push_back(c);
    }
    tcsetattr(terminal, TCSAFLUSH, &before);
    static_cast<void>(std::signal(SIGINT, oldInterrupt));
    static_cast<void>(std::signal(SIGTERM, oldTerminate));
    close(terminal);
    return ended;
}

bool messagesGoToTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace tovak
