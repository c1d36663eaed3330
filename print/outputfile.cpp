#include "outputfile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace tovak::print {

namespace {

constexpr std::string_view standardOutput = "-";

// The temporary file's name while it exists, for the signal handler: an
// interrupted run removes it and then dies of the signal as usual.
volatile std::sig_atomic_t temporaryExists = 0;
std::array<char, 4096> temporaryName{};

extern "C" void removeTemporaryAndDie(int signal) {
    if (temporaryExists != 0) unlink(temporaryName.data());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void guardTemporary(const std::string& name) {
    if (name.size() >= temporaryName.size()) return;
    std::memcpy(temporaryName.data(), name.c_str(), name.size() + 1);
    temporaryExists = 1;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, removeTemporaryAndDie);
}

void unguardTemporary() { temporaryExists = 0; }

// Permissions for the new file: those of the file it replaces, otherwise
// what the umask allows of rw-rw-rw-.
mode_t modeFor(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool openOutputTarget(const std::string& path, OutputTarget& target, std::string& reason) {
    target.path = path;
    if (path == standardOutput) {
        target.fd = STDOUT_FILENO;
        return true;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        reason = std::strerror(EISDIR);
        return false;
    }
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string name = directory + "." + base + ".XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    guardTemporary(name);
    fchmod(fd, modeFor(path));
    target.fd = fd;
    target.temporary = name;
    return true;
}

bool writeOutputBytes(OutputTarget& target, const char* data, std::size_t length) {
    while (length > 0 && target.writeError == 0) {
        const ssize_t put = write(target.fd, data, length);
        if (put < 0) {
            if (errno != EINTR) target.writeError = errno;
            continue;
        }
        data += put;
        length -= static_cast<std::size_t>(put);
    }
    return target.writeError == 0;
}

bool commitOutputTarget(OutputTarget& target, std::string& reason) {
    if (target.temporary.empty()) {
        if (target.writeError != 0) reason = std::strerror(target.writeError);
        return target.writeError == 0;
    }
    int error = target.writeError;
    if (error == 0 && fsync(target.fd) != 0 && errno != EINVAL) error = errno;
    if (close(target.fd) != 0 && error == 0) error = errno;
    target.fd = -1;
    if (error == 0 && rename(target.temporary.c_str(), target.path.c_str()) != 0) error = errno;
    if (error != 0) {
        reason = std::strerror(error);
        return false;  // the target removes its temporary file
    }
    unguardTemporary();
    target.temporary.clear();
    return true;
}

OutputTarget::~OutputTarget() {
    if (temporary.empty()) return;
    if (fd >= 0) close(fd);
    unlink(temporary.c_str());
    unguardTemporary();
}

}  // namespace tovak::print
