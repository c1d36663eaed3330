// Invariants of the refill file that every fuzz target can check, and a
// helper that stops a target with a message when one does not hold.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace tovak::fuzzing {

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char* what) {
    if (!holds) fail(what);
}

// Splits a refill file into its lines: each must end in CR LF, and no CR or
// LF may stand inside a line. Anything after the last CR LF is an error.
inline std::vector<std::string_view> refillLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\r');
        check(end != std::string_view::npos, "last line without CR LF");
        check(end + 1 < bytes.size() && bytes[end + 1] == '\n', "CR without LF");
        const std::string_view line = bytes.substr(0, end);
        check(line.find('\n') == std::string_view::npos, "LF without CR");
        lines.push_back(line);
        bytes.remove_prefix(end + 2);
    }
    return lines;
}

}  // namespace tovak::fuzzing
