// Whole files on POSIX. An interrupted run (SIGINT, SIGTERM, SIGHUP) removes
// its temporary file and then dies of the signal as usual.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/wholefiles.h"

namespace tovak {

namespace {

// The temporary file's name while it exists, for the signal handler.
volatile std::sig_atomic_t temporaryExists = 0;
std::array<char, 4096> temporaryName{};

// A handler that is about to die has no one to tell of a failure: the
// results of signal and raise are let go here, and where installing the
// handler fails an interrupted run leaves its temporary file, nothing worse.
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

int descriptor(FileHandle handle) { return static_cast<int>(handle); }

}  // namespace

int readWholeFile(const std::string& name, std::string& bytes) {
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info {};
    int error = 0;
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) error = EISDIR;
    bytes.clear();
    std::array<char, 65536> buffer{};
    while (error == 0) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got == 0) break;
        if (got < 0) {
            if (errno != EINTR) error = errno;
            continue;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    return error;
}

int openReplacement(const std::string& path, ReplacementFile& file) {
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

bool writeReplacement(ReplacementFile& file, const char* bytes, std::size_t count) {
    while (count > 0 && file.writeError == 0) {
        const ssize_t put = write(descriptor(file.handle), bytes, count);
        if (put < 0) {
            if (errno != EINTR) file.writeError = errno;
            continue;
        }
        bytes += put;
        count -= static_cast<std::size_t>(put);
    }
    return file.writeError == 0;
}

int commitReplacement(ReplacementFile& file) {
    if (file.temporary.empty()) return file.writeError;
    int error = file.writeError;
    // fsync of a file system that keeps nothing (EINVAL) is no failure.
    if (error == 0 && fsync(descriptor(file.handle)) != 0 && errno != EINVAL) error = errno;
    if (close(descriptor(file.handle)) != 0 && error == 0) error = errno;
    file.handle = noFile;
    if (error == 0 && rename(file.temporary.c_str(), file.path.c_str()) != 0) error = errno;
    if (error != 0) return error;  // the record removes its temporary file
    unguardTemporary();
    file.temporary.clear();
    return 0;
}

ReplacementFile::~ReplacementFile() {
    if (temporary.empty()) return;
    if (handle != noFile) close(descriptor(handle));
    unlink(temporary.c_str());
    unguardTemporary();
}

}  // namespace tovak
