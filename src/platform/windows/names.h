// File names on Windows: bytes in the system's ANSI code page (932 on a
// Japanese machine) for the program, UTF-16 for the system's calls.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace tovak {

inline std::wstring wideName(std::string_view name) {
    const int length = static_cast<int>(std::min<std::size_t>(name.size(), 32767));
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    const int made = MultiByteToWideChar(CP_ACP, 0, name.data(), length, wide.data(), length);
    wide.resize(static_cast<std::size_t>(std::max(made, 0)));
    return wide;
}

inline std::string narrowName(const wchar_t* wide) {
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string name(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, -1, name.data(), size, nullptr, nullptr);
    name.resize(static_cast<std::size_t>(size - 1));
    return name;
}

}  // namespace tovak
