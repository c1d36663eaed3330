// Files in the current directory on a POSIX system.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files.h"
#include "platform/system.h"

namespace tovak {

namespace {

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The name as given when it exists; otherwise the first entry in byte order
// that matches it in any letter case; otherwise the name as given.
std::string findName(std::string_view name) {
    std::string wanted(name);
    struct stat info {};
    if (lstat(wanted.c_str(), &info) == 0) return wanted;
    std::string found;
    if (DIR* dir = opendir(".")) {
        while (const dirent* entry = readdir(dir)) {
            const std::string_view candidate(entry->d_name);
            if (sameNameIgnoringCase(candidate, name) && (found.empty() || candidate < found))
                found = candidate;
        }
        closedir(dir);
    }
    return found.empty() ? wanted : found;
}

bool isDirectory(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

int placeNumber(int error) { return (error == ENOSPC || error == EDQUOT) ? 101 : error; }

}  // namespace

bool openInputFile(std::string_view name, InputFile& file) {
    file.name = findName(name);
    const int fd = open(file.name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (isDirectory(fd)) {
        close(fd);
        return false;
    }
    file.handle = fd;
    return true;
}

bool openOutputFile(std::string_view name, OutputFile& file) {
    file.name = findName(name);
    const int fd = open(file.name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    if (isDirectory(fd)) {
        close(fd);
        return false;
    }
    file.handle = fd;
    return true;
}

std::size_t readBytes(InputFile& file, char* into, std::size_t capacity) {
    for (;;) {
        const ssize_t count = read(static_cast<int>(file.handle), into, capacity);
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno != EINTR) failRun(errno, "read " + file.name);
    }
}

// A write that takes fewer bytes than it was given is carried on with the
// rest; a write that takes none means the disk is full.
void writeBytes(OutputFile& file, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(static_cast<int>(file.handle), bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            failRun(placeNumber(errno), "write " + file.name);
        }
        if (written == 0) failRun(101, "write " + file.name);
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

void closeInputFile(InputFile& file) {
    if (file.handle == noFile) return;
    const int fd = static_cast<int>(file.handle);
    file.handle = noFile;
    if (close(fd) != 0) failRun(errno, "close " + file.name);
}

void closeOutputFile(OutputFile& file) {
    if (file.handle == noFile) return;
    flushOutput(file);
    const int fd = static_cast<int>(file.handle);
    file.handle = noFile;
    if (close(fd) != 0) failRun(placeNumber(errno), "close " + file.name);
}

void deleteOutputFile(const OutputFile& file) {
    struct stat info {};
    if (lstat(file.name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) unlink(file.name.c_str());
}

}  // namespace tovak
