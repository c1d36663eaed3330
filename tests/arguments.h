// A command line for a parse in memory: argv as main gets it (the program's
// name, the arguments, a null pointer), over strings it keeps.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tovak::testing {

struct Arguments {
    std::vector<std::string> strings;
    std::vector<char*> pointers;

    Arguments(std::string program, std::vector<std::string> arguments)
        : strings(std::move(arguments)) {
        strings.insert(strings.begin(), std::move(program));
        for (std::string& argument : strings) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
    }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    int argc() const { return static_cast<int>(strings.size()); }
    char** argv() { return pointers.data(); }
};

}  // namespace tovak::testing
