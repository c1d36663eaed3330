// The run-time error report, the same on every system: one line for the
// standard output, which scripts may read, and one with the reason for the
// console.
#pragma once

#include <string>
#include <string_view>

namespace tovak {

// "Runtime error NNN at PLACE." and CR LF, the error number as three digits
// (error numbers stay below 1000).
inline std::string runtimeErrorLine(int number, std::string_view place) {
    const int shown = number < 0 ? 0 : number % 1000;
    std::string line = "Runtime error ";
    line += static_cast<char>('0' + shown / 100);
    line += static_cast<char>('0' + shown / 10 % 10);
    line += static_cast<char>('0' + shown % 10);
    line += " at ";
    line += place;
    line += ".\r\n";
    return line;
}

// "tovak: cannot PLACE: REASON" and LF.
inline std::string runtimeErrorReason(std::string_view place, std::string_view reason) {
    std::string line = "tovak: cannot ";
    line += place;
    line += ": ";
    line += reason;
    line += "\n";
    return line;
}

}  // namespace tovak
