// Writing bytes to a handle on Windows, for the console and the run-time
// error report alike.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string_view>

namespace tovak {

// Writes all the bytes, carrying on after a short write. 0, or EIO when the
// handle would not take every byte.
inline int writeAllBytes(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 65536));
        if (WriteFile(handle, bytes.data(), size, &written, nullptr) == 0 || written == 0)
            return EIO;
        bytes.remove_prefix(written);
    }
    return 0;
}

}  // namespace tovak
