// Writing to the standard streams on a POSIX system, for the console and the
// run-time error report alike.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace tovak {

// Writes all the bytes, carrying on after a short write or an interrupted
// one. 0, or the error number of the write that failed (a write that takes
// nothing means the device is full).
inline int writeAllBytes(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace tovak
