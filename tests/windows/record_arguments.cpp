// A stand-in for the browser in the Windows tests: registered for web pages,
// it writes the arguments it was started with, one a line in UTF-8, to the
// file that TOVAK_RECORD_FILE names.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/windows/names.h"

// The arguments as Windows splits the command line for a program's main.
int main() {
    const wchar_t* name = _wgetenv(L"TOVAK_RECORD_FILE");
    if (name == nullptr) return 2;
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    FILE* record = _wfopen(name, L"wb");
    if (arguments == nullptr || record == nullptr) return 1;
    for (int i = 1; i < count; ++i)
        std::fprintf(record, "%s\n", tovak::narrowText(arguments[i], CP_UTF8).c_str());
    LocalFree(arguments);
    return std::fclose(record) == 0 ? 0 : 1;
}
