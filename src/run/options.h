// The command line: /H line width, /L page length, /S start date, /J the
// holidays of the holiday law.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/settings.h"

namespace tovak {

// The arguments of a command tail: runs of bytes above 0x20. Any byte of
// 0x20 or below separates two; there is no quoting.
std::vector<std::string_view> splitArguments(std::string_view commandTail);

inline constexpr std::size_t maxArguments = 3;

// The settings the arguments give, or nothing when one of them is bad (the
// usage text is then due). At most three arguments, and /J besides; a later
// option of the same letter replaces an earlier one. For a bad one, refusal
// (when given) gets the line that names it and the reason, "ARGUMENT：reason"
// in Shift-JIS: the one too many, or else the first bad argument.
std::optional<RunSettings> parseOptions(std::string_view commandTail,
                                        std::string* refusal = nullptr);

// Writes the usage text to the console.
void printUsage();

// What the command line asks for instead of a conversion: the help text
// (--help, -h or /?) or the version (--version), whichever comes first among
// the arguments, whatever the others are.
enum class InfoRequest { none, help, version };
InfoRequest infoRequest(std::string_view commandTail);

// The usage text on the standard output, for a user who asked for it.
int printHelp();

// "tovak VERSION" on the standard output.
int printVersion();

}  // namespace tovak
