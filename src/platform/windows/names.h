// File names on Windows: UTF-8 for the program, whatever the system's ANSI
// code page (so that a name in any language is whole, and no second byte of
// a Shift-JIS character is taken for a backslash), UTF-16 for the system's
// calls.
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
    const int made = MultiByteToWideChar(CP_UTF8, 0, name.data(), length, wide.data(), length);
    wide.resize(static_cast<std::size_t>(std::max(made, 0)));
    return wide;
}

// A null-terminated UTF-16 text from the system in the bytes of codePage.
inline std::string narrowText(const wchar_t* wide, UINT codePage) {
    const int size = WideCharToMultiByte(codePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.resize(static_cast<std::size_t>(size - 1));
    return text;
}

inline std::string narrowName(const wchar_t* wide) { return narrowText(wide, CP_UTF8); }

}  // namespace tovak
