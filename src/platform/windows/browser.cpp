// A web page opened in the default browser on Windows, by the shell's own
// way of opening a document (ShellExecuteEx with the file's full name),
// which starts no command interpreter.
#include "platform/browser.h"

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/asciicase.h"
#include "platform/windows/names.h"

namespace tovak {

namespace {

bool isWebPageName(std::string_view name) {
    return endsWithIgnoringCase(name, ".html") || endsWithIgnoringCase(name, ".htm");
}

std::wstring fullName(const std::wstring& name) {
    const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (size == 0) return {};
    std::wstring full(size, L'\0');
    const DWORD made = GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
    if (made == 0 || made >= size) return {};
    full.resize(made);
    return full;
}

std::string failure(DWORD error) {
    switch (error) {
        case ERROR_NO_ASSOCIATION:
            return "no program is set to open web pages";
        case ERROR_CANCELLED:
            return "the choice of a program to open it was cancelled";
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return "the page is not there to open";
        default:
            return "the browser could not be started (Windows error " + std::to_string(error) + ")";
    }
}

}  // namespace

// The shell may hand the page over by COM or DDE, which want COM started on
// the thread; SEE_MASK_NOASYNC waits until it is handed over, as a program
// that ends right after must.
std::string openInBrowser(std::string_view path) {
    if (!isWebPageName(path))
        return "not opened: only a name ending in .html or .htm opens in the browser";
    const std::wstring name = fullName(wideName(path));
    if (name.empty()) return failure(GetLastError());
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof request;
    request.fMask = SEE_MASK_NOASYNC;
    request.lpVerb = L"open";
    request.lpFile = name.c_str();
    request.nShow = SW_SHOWNORMAL;
    const bool started = ShellExecuteExW(&request) != 0;
    const DWORD error = started ? ERROR_SUCCESS : GetLastError();
    if (SUCCEEDED(com)) CoUninitialize();
    return started ? std::string() : failure(error);
}

}  // namespace tovak
