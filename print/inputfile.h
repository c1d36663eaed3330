// The refill file: its name, found as tovak finds its files, and its bytes.
#pragma once

#include <string>
#include <string_view>

namespace tovak::print {

// The refill file tovak writes.
constexpr std::string_view defaultRefillName = "SCHEDPRT.DAT";

// `name` in the current directory as given when it exists, otherwise the
// first entry in byte order that matches it in any letter case, otherwise
// the name as given.
std::string findInAnyCase(std::string_view name);

// The whole file; false with the reason (the system's words, or "the file
// is empty").
bool readRefillFile(const std::string& name, std::string& bytes, std::string& reason);

// The same name with `extension` (".pdf", ".html") in place of its own (a
// name without one gets it added), in the same directory.
std::string nameBeside(std::string_view name, std::string_view extension);

}  // namespace tovak::print
