// Files in the current directory on Windows.
//
// Names are found as on any system the program runs on: the name as given
// first, otherwise a match in any letter case, which Windows gives anyway;
// the report names the file as the directory spells it. Errors are turned
// into the numbers a POSIX system gives for the same fault, so that the
// run-time error report reads the same everywhere: a read error is 005, a
// full disk 101.
//
// Inputs are read with ReadFile only. A view mapped onto the file would save
// the copy out of the file cache, but Windows fills a view one page fault at
// a time (it has nothing like MAP_POPULATE) and its in-page errors would need
// an exception handler to become the read-error report; with no gain shown
// on Windows to set against that, reads stay plain.
#include "platform/files.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/asciicase.h"
#include "platform/blockwriter.h"
#include "platform/system.h"
#include "platform/windows/names.h"
#include "platform/windows/streams.h"

namespace tovak {

// Never made on Windows: no input is read through a mapped view.
struct PlatformInput {};

void releasePlatformInput(PlatformInput* state) { delete state; }

namespace {

constexpr DWORD inputChunkSize = DWORD{256} * 1024;
constexpr std::size_t largestWrite = std::size_t{1} << 30;  // what one WriteFile is given at most

// The error number a POSIX system gives for the same fault.
int posixNumber(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
        case ERROR_INVALID_DRIVE:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_NETWORK_ACCESS_DENIED:
            return EACCES;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILE_TOO_LARGE:
            return EFBIG;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return EPIPE;
        default:  // the faults of a device or a network: a read or write error
            return EIO;
    }
}

// The run-time error of a failed operation on a file, from the system's
// error code, taken first. An input's comes after the blocks handed to the
// writer thread are written. An output shows a full disk as 101.
[[noreturn]] void failInput(DWORD code, const char* operation, const std::string& name) {
    const int error = posixNumber(code);
    finishHandedOverBlocks();
    failRun(error, operation + name, error);
}

[[noreturn]] void failOutput(DWORD code, const char* operation, const std::string& name) {
    const int error = posixNumber(code);
    failRun(error == ENOSPC ? 101 : error, operation + name, error);
}

bool isDirectoryName(const std::string& name) {
    const DWORD attributes = GetFileAttributesW(wideName(name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// An open that failed. CreateFileW opens no directory (it would need
// FILE_FLAG_BACKUP_SEMANTICS) and says access denied: that is told apart.
int openError(const std::string& name) {
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED && isDirectoryName(name)) return EISDIR;
    return posixNumber(error);
}

// The handle as Windows has it (FileHandle holds it as a number).
HANDLE windowsHandle(FileHandle handle) {
    return reinterpret_cast<HANDLE>(handle);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

std::size_t fileNameStart(std::string_view name) {
    const std::size_t separator = name.find_last_of("/\\:");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

// The name as given when a file has it exactly; otherwise the name as the
// directory spells the first file that matches it in any letter case;
// otherwise the name as given. The search gives the last part of the name
// alone: the folders before it stay as given.
std::string findFileName(std::string_view name) {
    const std::string given(name);
    if (given.find_first_of("*?") != std::string::npos) return given;
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW(wideName(name).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return given;
    const std::size_t base = fileNameStart(given);
    const std::string_view last = std::string_view(given).substr(base);
    std::string found;
    do {
        const std::string spelt = narrowName(entry.cFileName);
        if (spelt == last) {
            found = last;
            break;
        }
        if (found.empty()) found = spelt;
    } while (FindNextFileW(search, &entry) != 0);
    FindClose(search);
    return found.empty() ? given : given.substr(0, base) + found;
}

int openInputFile(std::string_view name, InputFile& file) {
    file.name = findFileName(name);
    const HANDLE handle = CreateFileW(wideName(file.name).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return openError(file.name);
    file.handle = OwnedHandle(reinterpret_cast<FileHandle>(handle));
    return openedFine;
}

// The output is opened so that it can be deleted while it is open (the abort
// path does) and read by others meanwhile. An existing file is cut to nothing
// rather than made anew, which keeps its name's spelling and its attributes.
int openOutputFile(std::string_view name, OutputFile& file) {
    file.name = findFileName(name);
    const HANDLE handle =
        CreateFileW(wideName(file.name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return openError(file.name);
    if (GetFileType(handle) == FILE_TYPE_DISK && SetEndOfFile(handle) == 0) {
        const int error = posixNumber(GetLastError());
        CloseHandle(handle);
        return error;
    }
    file.handle = OwnedHandle(reinterpret_cast<FileHandle>(handle));
    return openedFine;
}

void dropHandle(FileHandle handle) { CloseHandle(windowsHandle(handle)); }

std::string_view readChunk(InputFile& file) {
    if (!file.chunk) file.chunk.reset(new char[inputChunkSize]);
    DWORD count = 0;
    if (ReadFile(windowsHandle(file.handle.get()), file.chunk.get(), inputChunkSize, &count,
                 nullptr) != 0)
        return {file.chunk.get(), count};
    const DWORD error = GetLastError();
    if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE)
        return {};  // a pipe's writer has closed it
    failInput(error, "read ", file.name);
}

// A write that takes fewer bytes than it was given is carried on with the
// rest; a write that takes none means the disk is full.
void writeAllToFile(FileHandle handle, const std::string& name, const char* bytes,
                    std::size_t count) {
    while (count > 0) {
        const auto size = static_cast<DWORD>(std::min(count, largestWrite));
        DWORD written = 0;
        if (WriteFile(windowsHandle(handle), bytes, size, &written, nullptr) == 0)
            failOutput(GetLastError(), "write ", name);
        if (written == 0) failOutput(ERROR_DISK_FULL, "write ", name);
        bytes += written;
        count -= written;
    }
}

void closeInputFile(InputFile& file) {
    if (!file.handle.isOpen()) return;
    file.platform.reset();
    const HANDLE handle = windowsHandle(file.handle.release());
    if (CloseHandle(handle) == 0) failInput(GetLastError(), "close ", file.name);
}

void closeOutputFile(OutputFile& file) {
    file.writer.reset();
    if (!file.handle.isOpen()) return;
    const HANDLE handle = windowsHandle(file.handle.release());
    if (CloseHandle(handle) == 0) failOutput(GetLastError(), "close ", file.name);
}

// A file open with FILE_SHARE_DELETE is deleted while open: it goes once the
// last handle on it is closed, at the latest when the process ends.
void deleteOutputFile(const OutputFile& file) {
    const std::wstring name = wideName(file.name);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        DeleteFileW(name.c_str());
}

std::string systemErrorText(int number) { return std::strerror(number); }

bool isWriteDenied(int number) { return number == EACCES || number == EROFS; }

namespace {

int readAllOf(HANDLE handle, std::size_t limit, std::string& bytes) {
    LARGE_INTEGER size{};
    if (GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size) != 0 &&
        static_cast<unsigned long long>(size.QuadPart) > limit)
        return EFBIG;
    bytes.clear();
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) == 0) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) return 0;
            return posixNumber(error);
        }
        if (got == 0) return 0;
        if (bytes.size() + got > limit) return EFBIG;
        bytes.append(buffer, got);
    }
}

}  // namespace

int readWholeFile(std::string_view name, std::size_t limit, std::string& bytes) {
    const std::string given(name);
    const HANDLE handle = CreateFileW(wideName(given).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return openError(given);
    const int error = readAllOf(handle, limit, bytes);
    CloseHandle(handle);
    return error;
}

int readStandardInput(std::size_t limit, std::string& bytes) {
    return readAllOf(GetStdHandle(STD_INPUT_HANDLE), limit, bytes);
}

bool sameFile(std::string_view a, std::string_view b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    const auto look = [](std::string_view name, BY_HANDLE_FILE_INFORMATION& info) {
        const HANDLE handle = CreateFileW(
            wideName(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return false;
        const bool found = GetFileInformationByHandle(handle, &info) != 0;
        CloseHandle(handle);
        return found;
    };
    return look(a, first) && look(b, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// A device by its name (\\.\pipe\..., \\.\CON) or the console's own names;
// the standard input is "-".
bool readableOnce(std::string_view name) {
    return name.starts_with("\\\\.\\") || sameIgnoringCase(name, "CON") ||
           sameIgnoringCase(name, "CONIN$");
}

namespace {

// A name's folder (with its separator; empty for the current one) and its
// last part, for the system's calls.
struct FolderAndName {
    std::wstring folder;
    std::wstring name;
};

FolderAndName splitName(std::string_view name) {
    const std::size_t start = fileNameStart(name);
    return {wideName(name.substr(0, start)), wideName(name.substr(start))};
}

std::wstring temporaryPrefix(const std::wstring& base) { return L"." + base + L".tovak-"; }

bool processRuns(DWORD process) {
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (handle == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool runs = GetExitCodeProcess(handle, &code) != 0 && code == STILL_ACTIVE;
    CloseHandle(handle);
    return runs;
}

// Removes the temporary files of replacements of `base` in `folder` whose
// process is gone. One still open is not removed: the system refuses.
void removeStaleTemporaries(const std::wstring& folder, const std::wstring& base) {
    const std::wstring prefix = temporaryPrefix(base);
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW((folder + prefix + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !name.starts_with(prefix))
            continue;
        wchar_t* end = nullptr;
        const unsigned long process = std::wcstoul(name.c_str() + prefix.size(), &end, 10);
        if (end == name.c_str() + prefix.size() || *end != L'-' || process == 0 ||
            processRuns(process))
            continue;
        DeleteFileW((folder + name).c_str());
    } while (FindNextFileW(search, &entry) != 0);
    FindClose(search);
}

}  // namespace

// The new file is made beside the old one, written, flushed and moved over
// it in one step.
struct PlatformReplacement {
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::string target;
    std::wstring temporary;  // empty once moved
    bool reserved = false;   // room was reserved: the file is cut where the writes end
};

void releasePlatformReplacement(PlatformReplacement* state) {
    if (state->handle != INVALID_HANDLE_VALUE) CloseHandle(state->handle);
    if (!state->temporary.empty()) DeleteFileW(state->temporary.c_str());
    delete state;
}

namespace {

// Room for `size` bytes: the file is made that long and its writes start
// again at its beginning. A full disk is told now.
int reserveRoom(HANDLE handle, std::uint64_t size) {
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    if (SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) == 0 || SetEndOfFile(handle) == 0) {
        const int error = posixNumber(GetLastError());
        return error == ENOSPC || error == EFBIG ? error : 0;
    }
    const LARGE_INTEGER start{};
    return SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) != 0 ? 0
                                                                     : posixNumber(GetLastError());
}

}  // namespace

int replaceableFile(std::string_view name) {
    const DWORD attributes = GetFileAttributesW(wideName(std::string(name)).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
    return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? EACCES : 0;
}

int replacementFolder(std::string_view name, std::string& folder) {
    folder = std::string(name.substr(0, fileNameStart(name)));
    return 0;
}

int openReplacement(std::string_view name, ReplacementFile& file,
                    const ReplacementOptions& options) {
    file.error = 0;
    auto state = std::make_unique<PlatformReplacement>();
    state->target = std::string(name);
    if (const int error = replaceableFile(state->target); error != 0) return error;
    const FolderAndName split = splitName(state->target);
    removeStaleTemporaries(split.folder, split.name);
    const std::wstring stem =
        split.folder + temporaryPrefix(split.name) + std::to_wstring(GetCurrentProcessId()) + L"-";
    for (unsigned attempt = 0; state->handle == INVALID_HANDLE_VALUE; ++attempt) {
        const std::wstring temporary = stem + std::to_wstring(GetTickCount64() % 1000000 + attempt);
        state->handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (state->handle != INVALID_HANDLE_VALUE) {
            state->temporary = temporary;
            break;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS && attempt < 100) continue;
        // A folder that is not there is ENOENT, as on POSIX.
        return error == ERROR_DIRECTORY ? ENOENT : posixNumber(error);
    }
    file.platform.reset(state.release());
    if (const int error = reserveRoom(file.platform->handle, options.size); error != 0) {
        file.platform.reset();
        return error;
    }
    file.platform->reserved = options.size > 0;
    return 0;
}

void writeReplacement(ReplacementFile& file, std::string_view bytes) {
    if (file.error == 0) file.error = writeAllBytes(file.platform->handle, bytes);
}

int commitReplacement(ReplacementFile& file) {
    PlatformReplacement& state = *file.platform;
    int error = file.error;
    if (error == 0 && state.reserved && SetEndOfFile(state.handle) == 0)
        error = posixNumber(GetLastError());
    if (error == 0 && FlushFileBuffers(state.handle) == 0) error = posixNumber(GetLastError());
    CloseHandle(state.handle);
    state.handle = INVALID_HANDLE_VALUE;
    if (error == 0 && MoveFileExW(state.temporary.c_str(), wideName(state.target).c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        error = posixNumber(GetLastError());
    if (error == 0) state.temporary.clear();
    file.platform.reset();
    return error;
}

// The lock file, open to this process alone and deleted when it is closed,
// by this process or by the system when the process ends.
struct PlatformLock {
    HANDLE handle = INVALID_HANDLE_VALUE;
};

void releasePlatformLock(PlatformLock* state) {
    CloseHandle(state->handle);
    delete state;
}

int lockFile(std::string_view name, FileLock& lock, int waitSeconds) {
    const FolderAndName split = splitName(name);
    const std::wstring lockName = split.folder + L"." + split.name + L".lock";
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(waitSeconds) * 1000;
    for (;;) {
        const HANDLE handle =
            CreateFileW(lockName.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            lock.platform.reset(new PlatformLock{handle});
            return 0;
        }
        // Held by another run, or still being deleted by the one before.
        const DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED)
            return posixNumber(error);
        if (GetTickCount64() >= deadline)
            return error == ERROR_SHARING_VIOLATION ? lockBusy : EACCES;
        Sleep(10);
    }
}

}  // namespace tovak
