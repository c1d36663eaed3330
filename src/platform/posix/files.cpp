// Files in the current directory on a POSIX system.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>

#include "platform/blockwriter.h"
#include "platform/errorreport.h"
#include "platform/fastpaths.h"
#include "platform/posix/streams.h"
#include "platform/system.h"

namespace tovak {

// A file that shrinks while a window is mapped onto it takes the mapped bytes
// past its new end away, and touching them raises SIGBUS: that is reported
// as the read error it is (EIO), for the file whose window was touched, with
// the same two lines as failRun gives. The handler may only write what is
// ready, so each window carries its report from the open on.
struct LostBytesReport {
    char bytes[400];
    std::size_t length = 0;
};

// A large regular file is read through a window of memory mapped onto it:
// the system fills it from the disk cache, and no copy of the bytes is made.
// The window moves on a megabyte at a time and only one is ever mapped, so
// the memory used is the same whatever the file's size. It is what the
// platform keeps beside the handle of such a file.
struct PlatformInput {
    void* start = nullptr;  // the window, or null between windows
    std::size_t length = 0;
    off_t offset = 0;             // where in the file the next window begins
    LostBytesReport report;       // standard output
    LostBytesReport explanation;  // standard error
};

namespace {

// A regular file that no one may write (no w in its mode): kept by every
// run, root's too, which the permissions alone do not stop.
bool writeProtected(const struct stat& info) {
    return S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

constexpr std::size_t inputChunkSize = std::size_t{256} * 1024;  // a read of a small file
constexpr std::size_t windowSize = std::size_t{1024} * 1024;     // a multiple of any page size
#if defined(MAP_POPULATE)
constexpr int windowFlags = MAP_PRIVATE | MAP_POPULATE;  // filled at once, not page by page
#else
constexpr int windowFlags = MAP_PRIVATE;
#endif

// The windows mapped now, for the handler to find the one touched; a run
// reads two files. A window that finds no place is read, not mapped.
constexpr std::size_t mostMappedFiles = 4;
PlatformInput* mappedWindows[mostMappedFiles] = {};

void writeReport(const LostBytesReport& report, int descriptor) {
    const ssize_t written = write(descriptor, report.bytes, report.length);
    static_cast<void>(written);
}

// Blocks handed to the writer thread are written before the report, as they
// were before the converter went on; the handler may not wait on the
// thread's lock, so it looks again every millisecond. A write that fails
// meanwhile ends the run with its own report.
void awaitHandedOverBlocks() {
    const timespec pause{0, 1000000};
    while (handedOverBlocksUnwritten()) nanosleep(&pause, nullptr);
}

extern "C" {
static void onLostBytes(int, siginfo_t* info, void*) {
    awaitHandedOverBlocks();
    const auto* touched = static_cast<const char*>(info->si_addr);
    const PlatformInput* found = nullptr;
    for (const PlatformInput* window : mappedWindows) {
        if (window == nullptr || window->start == nullptr) continue;
        const auto* start = static_cast<const char*>(window->start);
        if (found == nullptr || (touched >= start && touched < start + window->length))
            found = window;
    }
    if (found != nullptr) {
        writeReport(found->report, STDOUT_FILENO);
        writeReport(found->explanation, STDERR_FILENO);
    }
    _exit(EIO);
}
}

// A window for the file of this name, ready to report lost bytes; null when
// every place is taken.
PlatformInput* newMappedWindow(const std::string& name) {
    PlatformInput** place = std::find(std::begin(mappedWindows), std::end(mappedWindows), nullptr);
    if (place == std::end(mappedWindows)) return nullptr;
    auto* window = new PlatformInput;
    const std::string shortName = name.substr(0, 256);
    const std::string report = runtimeErrorLine(EIO, "read " + shortName);
    window->report.length = report.copy(window->report.bytes, sizeof window->report.bytes);
    const std::string explanation =
        runtimeErrorReason("read " + shortName, std::string(std::strerror(EIO)) +
                                                    " (the file was cut short while it was read)");
    window->explanation.length =
        explanation.copy(window->explanation.bytes, sizeof window->explanation.bytes);
    static bool installed = false;
    if (!installed) {
        struct sigaction action {};
        action.sa_sigaction = onLostBytes;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, nullptr);
        installed = true;
    }
    *place = window;
    return window;
}

bool isDirectory(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

// The run-time error of a failed operation on a file. The error number is
// taken before the place's text is put together, which may change errno. An
// input's comes after the blocks handed to the writer thread are written. An
// output shows a full disk as 101.
[[noreturn]] void failInput(int error, const char* operation, const std::string& name) {
    finishHandedOverBlocks();
    failRun(error, operation + name, error);
}

[[noreturn]] void failOutput(int error, const char* operation, const std::string& name) {
    failRun((error == ENOSPC || error == EDQUOT) ? 101 : error, operation + name, error);
}

// Whether the file is read through mapped windows: a regular file larger
// than a window. The plain build reads every file.
bool readsThroughWindow(int fd) {
    if constexpr (!fastPaths) return false;
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::size_t>(info.st_size) > windowSize;
}

// The folder part of a name, with its slash ("" for the current folder),
// and the rest.
std::string folderOf(const std::string& name) { return name.substr(0, fileNameStart(name)); }

std::string baseOf(const std::string& name) { return name.substr(folderOf(name).size()); }

// As many links as the system follows in one name before it says ELOOP.
constexpr int mostLinks = 40;

// The name of the file that a chain of symbolic links of that name leads to
// (a link's relative target is taken from the link's folder); the name as
// given when it is no link. A chain longer than the system follows stops
// where it is, and the open there says why.
std::string followLinks(std::string_view given) {
    std::string name(given);
    for (int hops = 0; hops < mostLinks; ++hops) {
        struct stat info {};
        if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t length = readlink(name.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return name;
        target.resize(static_cast<std::size_t>(length));
        if (target.front() != '/') target.insert(0, folderOf(name));
        name = std::move(target);
    }
    return name;
}

}  // namespace

bool sameFile(std::string_view a, std::string_view b) {
    struct stat first {};
    struct stat second {};
    return stat(std::string(a).c_str(), &first) == 0 &&
           stat(std::string(b).c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

bool readableOnce(std::string_view name) {
    struct stat info {};
    return stat(std::string(name).c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

// The name as given when it exists; otherwise the first entry in byte order
// that matches it in any letter case; otherwise the name as given.
std::string findFileName(std::string_view name) {
    std::string wanted(name);
    struct stat info {};
    if (lstat(wanted.c_str(), &info) == 0) return wanted;
    std::string found;
    if (DIR* dir = opendir(".")) {
        while (const dirent* entry = readdir(dir)) {
            const std::string_view candidate(entry->d_name);
            if (sameIgnoringCase(candidate, name) && (found.empty() || candidate < found))
                found = candidate;
        }
        closedir(dir);
    }
    return found.empty() ? wanted : found;
}

std::size_t fileNameStart(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

int openInputFile(std::string_view name, InputFile& file) {
    file.name = findFileName(name);
    const int fd = open(file.name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    if (isDirectory(fd)) {
        close(fd);
        return EISDIR;
    }
    file.handle = OwnedHandle(fd);
    if (readsThroughWindow(fd)) file.platform.reset(newMappedWindow(file.name));
    return openedFine;
}

int openOutputFile(std::string_view name, OutputFile& file) {
    file.name = findFileName(name);
    if (struct stat info{}; stat(file.name.c_str(), &info) == 0 && writeProtected(info))
        return EACCES;
    const int fd = open(file.name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    if (isDirectory(fd)) {
        close(fd);
        return EISDIR;
    }
    file.handle = OwnedHandle(fd);
    return openedFine;
}

void dropHandle(FileHandle handle) { close(static_cast<int>(handle)); }

void releasePlatformInput(PlatformInput* state) {
    std::replace(std::begin(mappedWindows), std::end(mappedWindows), state,
                 static_cast<PlatformInput*>(nullptr));
    if (state->start != nullptr) munmap(state->start, state->length);
    delete state;
}

namespace {

// The next window of a mapped file, up to its size now; empty at its end.
// False when the system will not map it: the file is then read from there.
bool mapNextWindow(InputFile& file, std::string_view& bytes) {
    PlatformInput& window = *file.platform;
    const int fd = static_cast<int>(file.handle.get());
    if (window.start != nullptr) {
        munmap(window.start, window.length);
        window.start = nullptr;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) failInput(errno, "read ", file.name);
    if (info.st_size <= window.offset) {
        bytes = {};
        return true;
    }
    const std::size_t length =
        std::min(windowSize, static_cast<std::size_t>(info.st_size - window.offset));
    void* start = mmap(nullptr, length, PROT_READ, windowFlags, fd, window.offset);
    if (start == MAP_FAILED) return false;
    window.start = start;
    window.length = length;
    window.offset += static_cast<off_t>(length);
    bytes = std::string_view(static_cast<const char*>(start), length);
    return true;
}

}  // namespace

std::string_view readChunk(InputFile& file) {
    if (file.platform) {
        std::string_view bytes;
        if (mapNextWindow(file, bytes)) return bytes;
        if (lseek(static_cast<int>(file.handle.get()), file.platform->offset, SEEK_SET) < 0)
            failInput(errno, "read ", file.name);
        file.platform.reset();
    }
    if (!file.chunk) file.chunk.reset(new char[inputChunkSize]);
    for (;;) {
        const ssize_t count =
            read(static_cast<int>(file.handle.get()), file.chunk.get(), inputChunkSize);
        if (count >= 0) return {file.chunk.get(), static_cast<std::size_t>(count)};
        if (errno != EINTR) failInput(errno, "read ", file.name);
    }
}

// A write that takes fewer bytes than it was given is carried on with the
// rest; a write that takes none means the disk is full.
void writeAllToFile(FileHandle handle, const std::string& name, const char* bytes,
                    std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(static_cast<int>(handle), bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            failOutput(errno, "write ", name);
        }
        if (written == 0) failOutput(ENOSPC, "write ", name);
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

void closeInputFile(InputFile& file) {
    if (!file.handle.isOpen()) return;
    file.platform.reset();
    const int fd = static_cast<int>(file.handle.release());
    if (close(fd) != 0) failInput(errno, "close ", file.name);
}

void closeOutputFile(OutputFile& file) {
    file.writer.reset();
    if (!file.handle.isOpen()) return;
    const int fd = static_cast<int>(file.handle.release());
    if (close(fd) != 0) failOutput(errno, "close ", file.name);
}

void deleteOutputFile(const OutputFile& file) {
    const std::string name = followLinks(file.name);
    struct stat info {};
    if (lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) unlink(name.c_str());
}

std::string systemErrorText(int number) { return std::strerror(number); }

bool isWriteDenied(int number) { return number == EACCES || number == EPERM || number == EROFS; }

namespace {

int readAllOf(int fd, std::size_t limit, std::string& bytes) {
    struct stat info {};
    if (fstat(fd, &info) == 0) {
        if (S_ISDIR(info.st_mode)) return EISDIR;
        if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > limit)
            return EFBIG;
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > limit) return EFBIG;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// Permissions and owner for a new file: those of the file `from` when it is
// there; otherwise what the umask allows of rw-rw-rw-, and no other owner.
struct NewFileMode {
    mode_t mode = 0666;
    bool owned = false;  // uid and gid are the old file's
    uid_t uid = 0;
    gid_t gid = 0;
};

NewFileMode modeFor(const std::string& from) {
    NewFileMode wanted;
    struct stat info {};
    if (stat(from.c_str(), &info) == 0) {
        wanted.mode = info.st_mode & 07777;
        wanted.owned = true;
        wanted.uid = info.st_uid;
        wanted.gid = info.st_gid;
        return wanted;
    }
    const mode_t mask = umask(0);
    umask(mask);
    wanted.mode = 0666 & ~mask;
    return wanted;
}

// The owner first (a change of owner may clear the set-id bits), where the
// system lets this process give it; then the permissions.
int applyMode(int fd, const NewFileMode& wanted) {
    if (wanted.owned && (wanted.uid != geteuid() || wanted.gid != getegid()))
        static_cast<void>(fchown(fd, wanted.uid, wanted.gid));
    return fchmod(fd, wanted.mode) == 0 ? 0 : errno;
}

// A temporary file of a replacement of `base`, made by a process: the part
// of its name before the process number, and the number it names.
std::string temporaryPrefix(const std::string& base) { return "." + base + ".tovak-"; }

bool processRuns(long process) {
    return kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

// Removes the temporary files of replacements of `base` in `folder` whose
// process is gone: those of a run that was killed before it could remove
// its own. One whose process still runs (another run writing, or a number
// the system has since given to another process) is left.
void removeStaleTemporaries(const std::string& folder, const std::string& base) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    const std::string prefix = temporaryPrefix(base);
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (!name.starts_with(prefix)) continue;
        const std::string rest(name.substr(prefix.size()));
        char* end = nullptr;
        const long process = std::strtol(rest.c_str(), &end, 10);
        if (end == rest.c_str() || *end != '-' || process <= 0 || processRuns(process)) continue;
        const std::string path = folder + std::string(name);
        struct stat info {};
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) unlink(path.c_str());
    }
    closedir(dir);
}

// A break (Ctrl-C), a hang-up or a termination that comes while a new file
// is being written removes it and then ends the program as the signal
// would: no temporary file is left, and a long output is not waited for.
// One replacement is made at a time, so one name is kept for the handler,
// in memory it may read.
constexpr int breakSignals[] = {SIGINT, SIGTERM, SIGHUP};
char pendingTemporary[4096];
volatile sig_atomic_t temporaryPending = 0;

void removeTemporaryOnBreak(int signal) {
    if (temporaryPending != 0) unlink(pendingTemporary);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // The signal is still held while its handler runs: it ends the program
    // as the handler returns. Nothing is left to do if it cannot be raised.
    (void)raise(signal);
}

// The signals held for a moment: while the handler's name is set or
// cleared, and while the new file is renamed into place.
struct SignalsHeld {
    sigset_t before{};
    SignalsHeld() {
        sigset_t held{};
        sigemptyset(&held);
        for (const int signal : breakSignals) sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &before);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
};

// The handler in place while a temporary file exists, and the actions it
// replaced, given back when the file is in place or gone. A signal that was
// ignored stays ignored.
struct BreakHandlers {
    struct sigaction before[std::size(breakSignals)]{};
    bool installed = false;

    void install(const std::string& temporary) {
        if (temporary.size() >= sizeof pendingTemporary)
            return;  // too long to keep: no removal on a break
        const SignalsHeld held;
        std::memcpy(pendingTemporary, temporary.c_str(), temporary.size() + 1);
        temporaryPending = 1;
        for (std::size_t i = 0; i < std::size(breakSignals); ++i) {
            sigaction(breakSignals[i], nullptr, &before[i]);
            if (before[i].sa_handler == SIG_IGN) continue;
            struct sigaction action {};
            action.sa_handler = removeTemporaryOnBreak;
            sigemptyset(&action.sa_mask);
            sigaction(breakSignals[i], &action, nullptr);
        }
        installed = true;
    }
    // Called with the signals held.
    void remove() {
        if (!installed) return;
        for (std::size_t i = 0; i < std::size(breakSignals); ++i)
            sigaction(breakSignals[i], &before[i], nullptr);
        temporaryPending = 0;
        installed = false;
    }
};

}  // namespace

int readWholeFile(std::string_view name, std::size_t limit, std::string& bytes) {
    const int fd = open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = readAllOf(fd, limit, bytes);
    close(fd);
    return error;
}

int readStandardInput(std::size_t limit, std::string& bytes) {
    return readAllOf(STDIN_FILENO, limit, bytes);
}

// The new file, its name, and the handler that removes it on a break.
struct PlatformReplacement {
    int fd = -1;
    std::string target;     // after links
    std::string temporary;  // empty once renamed
    BreakHandlers handlers;
    bool reserved = false;  // room was reserved: the file is cut to what was written
    std::uint64_t written = 0;
};

void releasePlatformReplacement(PlatformReplacement* state) {
    if (state->fd >= 0) close(state->fd);
    {
        const SignalsHeld held;
        if (!state->temporary.empty()) unlink(state->temporary.c_str());
        state->handlers.remove();
    }
    delete state;
}

namespace {

// Room for `size` bytes, so that a full disk is told now. A file system that
// cannot reserve room is written as it comes.
int reserveRoom(int fd, std::uint64_t size) {
    if (size == 0) return 0;
    const int error = posix_fallocate(fd, 0, static_cast<off_t>(size));
    return (error == ENOSPC || error == EDQUOT || error == EFBIG) ? error : 0;
}

// The file may be written by this process, by its permissions and its mode.
int writableFile(const std::string& name, const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (writeProtected(info)) return EACCES;
    return faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0 ? errno : 0;
}

}  // namespace

int replaceableFile(std::string_view name) {
    const std::string target = followLinks(name);
    struct stat info {};
    if (stat(target.c_str(), &info) != 0) return 0;
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return 0;  // written as it stands
    return writableFile(target, info);
}

int replacementFolder(std::string_view name, std::string& folder) {
    folder = folderOf(followLinks(name));
    const std::string asked = folder.empty() ? std::string(".") : folder;
    return faccessat(AT_FDCWD, asked.c_str(), W_OK | X_OK, AT_EACCESS) != 0 ? errno : 0;
}

int openReplacement(std::string_view name, ReplacementFile& file,
                    const ReplacementOptions& options) {
    file.error = 0;
    auto state = std::make_unique<PlatformReplacement>();
    // A device or a pipe (/dev/null, /dev/stdout) is written as it is:
    // nothing is put in its place.
    struct stat info {};
    if (const std::string given(name);
        stat(given.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        state->fd = open(given.c_str(), O_WRONLY | O_CLOEXEC);
        if (state->fd < 0) return errno;
        state->target = given;
        file.platform.reset(state.release());
        return 0;
    }
    state->target = followLinks(name);
    const std::string& target = state->target;
    if (stat(target.c_str(), &info) == 0) {
        if (const int error = writableFile(target, info); error != 0) return error;
    }
    const std::string folder = folderOf(target);
    const std::string base = baseOf(target);
    removeStaleTemporaries(folder, base);
    state->temporary = folder + temporaryPrefix(base) + std::to_string(getpid()) + "-XXXXXX";
    {
        const SignalsHeld held;  // a break between the making and the handler leaves nothing
        state->fd = mkostemp(state->temporary.data(), O_CLOEXEC);
        if (state->fd < 0) {
            state->temporary.clear();
            return errno;
        }
        state->handlers.install(state->temporary);
    }
    file.platform.reset(state.release());
    PlatformReplacement& made = *file.platform;
    const NewFileMode wanted =
        modeFor(options.modeOf.empty() ? target : std::string(options.modeOf));
    if (const int error = reserveRoom(made.fd, options.size); error != 0) {
        file.platform.reset();
        return error;
    }
    made.reserved = options.size > 0;
    file.error = applyMode(made.fd, wanted);
    return 0;
}

void writeReplacement(ReplacementFile& file, std::string_view bytes) {
    if (file.error != 0) return;
    file.error = writeAllBytes(file.platform->fd, bytes);
    if (file.error == 0) file.platform->written += bytes.size();
}

int commitReplacement(ReplacementFile& file) {
    PlatformReplacement& state = *file.platform;
    int error = file.error;
    if (error == 0 && state.reserved && ftruncate(state.fd, static_cast<off_t>(state.written)) != 0)
        error = errno;
    if (error == 0 && fsync(state.fd) != 0 && errno != EINVAL) error = errno;
    if (close(state.fd) != 0 && error == 0) error = errno;
    state.fd = -1;
    {
        const SignalsHeld held;  // renamed into place or removed, never left half done
        if (error == 0 && !state.temporary.empty() &&
            rename(state.temporary.c_str(), state.target.c_str()) != 0)
            error = errno;
        if (error == 0) state.temporary.clear();
        file.platform.reset();
    }
    return error;
}

// The lock file, open and locked.
struct PlatformLock {
    int fd = -1;
    std::string name;
};

void releasePlatformLock(PlatformLock* state) {
    // Removed while it is still locked, so that no run takes the lock of a
    // file that is no longer there (a run that opened it meanwhile sees that
    // and opens the new one).
    unlink(state->name.c_str());
    close(state->fd);
    delete state;
}

namespace {

std::int64_t monotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// The lock of the open file rather than of the process where the system has
// one (Linux), so that a second lock of the same file in one process waits
// too and the close of another handle on the file never lets it go.
#if defined(F_OFD_SETLK)
constexpr int setLockCommand = F_OFD_SETLK;
#else
constexpr int setLockCommand = F_SETLK;
#endif

// The lock of the open lock file, without waiting: 0, EAGAIN when another
// process holds it, or the system's error.
int tryLock(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fcntl(fd, setLockCommand, &whole) == 0) return 0;
    return (errno == EACCES || errno == EAGAIN) ? EAGAIN : errno;
}

// Whether the open file is still the one of that name.
bool stillNamed(int fd, const std::string& name) {
    struct stat open {};
    struct stat named {};
    return fstat(fd, &open) == 0 && stat(name.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

int lockFile(std::string_view name, FileLock& lock, int waitSeconds) {
    const std::string target = followLinks(name);
    auto state = std::make_unique<PlatformLock>();
    state->name = folderOf(target) + "." + baseOf(target) + ".lock";
    const mode_t mode = (modeFor(target).mode & 0666) | 0600;  // the owner may always take it
    const std::int64_t deadline = monotonicMilliseconds() + std::int64_t{waitSeconds} * 1000;
    for (;;) {
        const int fd = open(state->name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) return errno;
        const int error = tryLock(fd);
        if (error == 0 && stillNamed(fd, state->name)) {
            state->fd = fd;
            lock.platform.reset(state.release());
            return 0;
        }
        close(fd);
        if (error != 0 && error != EAGAIN) return error;
        if (error == EAGAIN && monotonicMilliseconds() >= deadline) return lockBusy;
        const timespec pause{0, 10L * 1000 * 1000};  // 10 ms
        nanosleep(&pause, nullptr);
    }
}

}  // namespace tovak
