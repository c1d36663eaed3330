// Whole files on Windows. The temporary file is opened so that it can be
// deleted while open: a Ctrl-C or a closed console window deletes it, and it
// goes as the process ends.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

#include "platform/documents.h"
#include "platform/windows/errornumbers.h"
#include "platform/windows/names.h"

namespace tovak {

namespace {

constexpr DWORD readSize = DWORD{64} * 1024;
constexpr DWORD largestWrite = DWORD{1} << 30;  // what one WriteFile is given at most
constexpr int temporaryTries = 100;             // names tried before giving up

// The temporary file's name while it exists, for the console's handler,
// which runs on a thread of its own.
std::array<wchar_t, 4096> temporaryName{};
volatile LONG temporaryExists = 0;

BOOL WINAPI removeTemporary(DWORD) {
    if (temporaryExists != 0) DeleteFileW(temporaryName.data());
    return FALSE;  // then the system's handler ends the process
}

void guardTemporary(const std::wstring& name) {
    if (name.size() >= temporaryName.size()) return;
    std::copy(name.begin(), name.end(), temporaryName.begin());
    temporaryName[name.size()] = L'\0';
    temporaryExists = 1;
    static bool installed = false;
    if (!installed) installed = SetConsoleCtrlHandler(removeTemporary, TRUE) != 0;
}

void unguardTemporary() { temporaryExists = 0; }

bool isDirectory(const std::wstring& name) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

HANDLE windowsHandle(FileHandle handle) {
    return reinterpret_cast<HANDLE>(handle);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

int readWholeFile(const std::string& name, std::string& bytes) {
    const std::wstring wide = wideName(name);
    if (isDirectory(wide)) return EISDIR;
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return posixNumber(GetLastError());
    bytes.clear();
    std::string buffer(readSize, '\0');
    int error = 0;
    for (;;) {
        DWORD got = 0;
        if (ReadFile(handle, buffer.data(), readSize, &got, nullptr) == 0) {
            const DWORD code = GetLastError();
            if (code != ERROR_HANDLE_EOF && code != ERROR_BROKEN_PIPE) error = posixNumber(code);
            break;
        }
        if (got == 0) break;
        bytes.append(buffer.data(), got);
    }
    CloseHandle(handle);
    return error;
}

// The temporary name: a dot, the file's name, a dot and a number, beside it.
int openReplacementFile(const std::string& path, ReplacementFile& file) {
    file = {};
    file.path = path;
    if (path == standardOutputName) {
        file.handle = reinterpret_cast<FileHandle>(GetStdHandle(STD_OUTPUT_HANDLE));
        return 0;
    }
    if (isDirectory(wideName(path))) return EISDIR;
    const std::size_t slash = path.find_last_of("/\\:");
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    const std::string stem = path.substr(0, base) + "." + path.substr(base) + ".";
    for (int attempt = 0; attempt < temporaryTries; ++attempt) {
        const std::string name = stem + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
        const std::wstring wide = wideName(name);
        const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return posixNumber(GetLastError());
        }
        guardTemporary(wide);
        file.handle = reinterpret_cast<FileHandle>(handle);
        file.temporary = name;
        return 0;
    }
    return EEXIST;
}

bool writeReplacementFile(ReplacementFile& file, std::string_view bytes) {
    while (!bytes.empty() && file.writeError == 0) {
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), largestWrite));
        DWORD written = 0;
        if (WriteFile(windowsHandle(file.handle), bytes.data(), size, &written, nullptr) == 0) {
            file.writeError = posixNumber(GetLastError());
        } else if (written == 0) {
            file.writeError = ENOSPC;
        }
        bytes.remove_prefix(written);
    }
    return file.writeError == 0;
}

int commitReplacementFile(ReplacementFile& file) {
    if (file.temporary.empty()) return file.writeError;
    int error = file.writeError;
    const HANDLE handle = windowsHandle(file.handle);
    if (error == 0 && FlushFileBuffers(handle) == 0) error = posixNumber(GetLastError());
    if (CloseHandle(handle) == 0 && error == 0) error = posixNumber(GetLastError());
    file.handle = noFile;
    const std::wstring temporary = wideName(file.temporary);
    if (error == 0 && MoveFileExW(temporary.c_str(), wideName(file.path).c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        error = posixNumber(GetLastError());
    if (error != 0) DeleteFileW(temporary.c_str());
    unguardTemporary();
    file.temporary.clear();
    return error;
}

void abandonReplacementFile(ReplacementFile& file) {
    if (file.temporary.empty()) return;
    if (file.handle != noFile) CloseHandle(windowsHandle(file.handle));
    file.handle = noFile;
    DeleteFileW(wideName(file.temporary).c_str());
    unguardTemporary();
}

}  // namespace tovak
