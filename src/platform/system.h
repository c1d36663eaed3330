// The clock, the run-time error report and the process.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovak {

// A date as the clock gives it.
struct ClockDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

// Today's date by the local clock.
ClockDate platformToday();

// Seconds since 1970-01-01 00:00 UTC by the clock.
std::int64_t platformNowSeconds();

// The value of an environment variable; false when it is not set.
bool environmentValue(const char* name, std::string& value);

// The name of the local time zone: TZ when it is set (without a leading
// colon, and a path into the zone database as the zone's name), otherwise
// the system's setting (an IANA name such as Asia/Tokyo on POSIX systems, the
// Windows name such as Tokyo Standard Time on Windows); empty when unknown.
std::string localTimeZoneName();

// The program's arguments, its name first, with the pointers a parser of
// argc and argv takes: on POSIX argv as given; on Windows from the system's
// UTF-16 command line in UTF-8, so that a file name in any language arrives
// whole whatever the ANSI code page.
struct CommandArguments {
    std::vector<std::string> texts;
    std::vector<char*> pointers;  // into texts, then a null pointer
    int count() const { return static_cast<int>(texts.size()); }
    char** argv() { return pointers.data(); }
};
CommandArguments commandArguments(int argc, char** argv);

// The pointers of arguments.texts, once they are all in place.
inline void pointAtTexts(CommandArguments& arguments) {
    arguments.pointers.clear();
    for (std::string& text : arguments.texts) arguments.pointers.push_back(text.data());
    arguments.pointers.push_back(nullptr);
}

// The folder of zone files beside the program, for a library that brings no
// zone database of the system's (libical on Windows): on Windows the
// zoneinfo folder beside the program, spelt as the C library's fopen takes
// it (the ANSI code page, or the folder's short name where a character is
// beyond it); empty on POSIX systems, whose zone database the libraries
// find themselves.
std::string zoneFolderBesideProgram();

// A break from the keyboard ends the run at once with exit code 255.
void installBreakHandler();

// Writes "Runtime error NNN at PLACE." to the standard output, then
// "tovak: cannot PLACE: REASON" to the standard error, with the system's
// text for the error number reason (which number may stand for, as 101 for a
// full disk stands for ENOSPC), and ends the process with number as its exit
// code. Files are not closed; output still in a buffer is lost.
[[noreturn]] void failRun(int number, std::string_view place, int reason);

}  // namespace tovak
