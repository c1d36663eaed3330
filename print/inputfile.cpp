#include "inputfile.h"

#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace tovak::print {

std::string findInAnyCase(std::string_view name) { return tovak::findFileName(name); }

bool readRefillFile(const std::string& name, std::string& bytes, std::string& reason) {
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(fd);
        reason = std::strerror(EISDIR);
        return false;
    }
    bytes.clear();
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            close(fd);
            return false;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    if (bytes.empty()) {
        reason = "the file is empty";
        return false;
    }
    return true;
}

std::string nameBeside(std::string_view name, std::string_view extension) {
    const std::size_t slash = name.rfind('/');
    const std::size_t base = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > base;
    return std::string(hasExtension ? name.substr(0, dot) : name) + std::string(extension);
}

}  // namespace tovak::print
