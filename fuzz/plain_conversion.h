// The whole conversion in memory, built from the plain twins of the fast
// paths (this file's implementation is compiled in a namespace of its own).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plainTwins {

// A refill file, or as much of it as was written when the output would
// have passed its cap.
struct PlainRefill {
    std::string bytes;
    bool complete = false;
};

// The refill file of the arguments, event file and schedule file with the
// clock at 1995-05-08; nothing when the options are bad.
std::optional<PlainRefill> convertPlainly(std::string_view arguments, std::string_view events,
                                          std::string_view schedule, std::size_t cap);

}  // namespace plainTwins
