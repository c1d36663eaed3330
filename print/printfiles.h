// The files of a run: the refill file, found as tovak finds its files and
// read whole, and the output, put in place whole, both through the
// converter's platform layer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovak::print {

// The refill file tovak writes.
constexpr std::string_view defaultRefillName = "SCHEDPRT.DAT";

// `name` in the current directory as given when it exists, otherwise the
// first entry in byte order that matches it in any letter case, otherwise
// the name as given.
std::string findInAnyCase(std::string_view name);

// The largest refill file read: far beyond any diary (a page is a few
// kilobytes), short of what would exhaust a small machine.
constexpr std::size_t largestRefillFile = std::size_t{1} << 30;

// The whole file; false with the reason (the system's words, or "the file
// is empty").
bool readRefillFile(const std::string& name, std::string& bytes, std::string& reason);

// The same name with `extension` (".pdf", ".html") in place of its own (a
// name without one gets it added), in the same directory.
std::string nameBeside(std::string_view name, std::string_view extension);

// The output put in place of the file `name` whole, so that a failure leaves
// an old one as it was, or written to the standard output for "-"; false
// after saying why.
bool writeOutput(const std::string& name, std::string_view bytes);

}  // namespace tovak::print
