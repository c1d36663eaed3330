// Whole files on a POSIX system.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/documents.h"

namespace tovak {

namespace {

// The temporary file's name while it exists, for the signal handler: an
// interrupted run removes it and then dies of the signal as usual.
volatile std::sig_atomic_t temporaryExists = 0;
std::array<char, 4096> temporaryName{};

// The run is ending: a call that fails here has no one to tell.
extern "C" void removeTemporaryAndDie(int signal) {
    if (temporaryExists != 0) unlink(temporaryName.data());
    static_cast<void>(std::signal(signal, SIG_DFL));
    static_cast<void>(std::raise(signal));
}

void guardTemporary(const std::string& name) {
    if (name.size() >= temporaryName.size()) return;
    std::memcpy(temporaryName.data(), name.c_str(), name.size() + 1);
    temporaryExists = 1;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) static_cast<void>(std::signal(signal, removeTemporaryAndDie));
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

int readWholeFile(const std::string& name, std::string& bytes) {
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(fd);
        return EISDIR;
    }
    bytes.clear();
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            close(fd);
            return error;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    return 0;
}

int openReplacementFile(const std::string& path, ReplacementFile& file) {
    file = {};
    file.path = path;
    if (path == standardOutputName) {
        file.handle = STDOUT_FILENO;
        return 0;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return EISDIR;
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string name = directory + "." + base + ".XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    guardTemporary(name);
    fchmod(fd, modeFor(path));
    file.handle = fd;
    file.temporary = name;
    return 0;
}

bool writeReplacementFile(ReplacementFile& file, std::string_view bytes) {
    while (!bytes.empty() && file.writeError == 0) {
        const ssize_t put = write(static_cast<int>(file.handle), bytes.data(), bytes.size());
        if (put < 0) {
            if (errno != EINTR) file.writeError = errno;
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return file.writeError == 0;
}

int commitReplacementFile(ReplacementFile& file) {
    if (file.temporary.empty()) return file.writeError;
    int error = file.writeError;
    const int fd = static_cast<int>(file.handle);
    if (error == 0 && fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    file.handle = noFile;
    if (error == 0 && rename(file.temporary.c_str(), file.path.c_str()) != 0) error = errno;
    if (error != 0) unlink(file.temporary.c_str());
    unguardTemporary();
    file.temporary.clear();
    return error;
}

void abandonReplacementFile(ReplacementFile& file) {
    if (file.temporary.empty()) return;
    if (file.handle != noFile) close(static_cast<int>(file.handle));
    file.handle = noFile;
    unlink(file.temporary.c_str());
    unguardTemporary();
}

}  // namespace tovak
