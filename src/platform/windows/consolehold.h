// Whether a Windows program keeps its console window open at its end.
#pragma once

namespace tovak {

// The console as the program finds it at its end.
struct ConsoleAtEnd {
    unsigned long processes = 0;  // attached to it, this one counted; 0: no console
    bool inputIsConsole = false;  // a key can be read from the keyboard
    bool errorIsConsole = false;  // the messages went to the window
};

// A console with no other process on it was opened for this program alone
// (a double click in Explorer, or cmd's start): it closes when the program
// ends. A shell (cmd, PowerShell, Windows Terminal's tab) is attached to its
// console too, and keeps it.
constexpr bool waitsForKeyAtEnd(const ConsoleAtEnd& console) {
    return console.processes == 1 && console.inputIsConsole && console.errorIsConsole;
}

}  // namespace tovak
