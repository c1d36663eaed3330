// For the tests of tovak-ics: fixtures, text in both character sets, a
// scratch directory and the real programs run in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cp932text.h"
#include "platform/charset.h"
#include "programrun.h"

namespace tovak::ics::testing {

namespace fs = std::filesystem;

using tovak::testing::readFile;
using tovak::testing::writeFile;

inline fs::path fixture(const std::string& name) { return fs::path(TOVAK_ICS_FIXTURES) / name; }

// Code page 932 bytes of UTF-8 text, and back, through the tests' own table
// of code page 932.
inline std::string cp932(const std::string& utf8) { return tovak::testing::sjis(utf8); }
using tovak::testing::utf8;

// Text as the program shows it in a file or a pipe: its messages and its
// lines on the standard output are UTF-8 on POSIX (in the C locale) and the
// code page 932 bytes on Windows, as tovak's own are.
inline std::string shown(const std::string& utf8) {
#ifdef _WIN32
    return utf8ToCp932(utf8).text;  // a character it lacks as 〓
#else
    return utf8;
#endif
}

// Lines ended by CR LF, each as UTF-8.
inline std::vector<std::string> utf8Lines(const std::string& cp932Bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < cp932Bytes.size()) {
        std::size_t end = cp932Bytes.find("\r\n", at);
        if (end == std::string::npos) end = cp932Bytes.size();
        lines.push_back(utf8(cp932Bytes.substr(at, end - at)));
        at = end + 2;
    }
    return lines;
}

// A schedule file of UTF-8 lines, in code page 932 with CR LF.
inline std::string scheduleOf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += cp932(line) + "\r\n";
    return bytes;
}

using Result = tovak::testing::RunResult;
using Variables = std::vector<std::pair<std::string, std::string>>;

// The run's options: the C locale and Tokyo's time unless the variables say
// otherwise, no SOURCE_DATE_EPOCH, input as the standard input.
inline tovak::testing::RunOptions optionsOf(const Variables& variables, const std::string& input) {
    tovak::testing::RunOptions options;
    options.environment.emplace_back("TZ", "Asia/Tokyo");
    options.environment.insert(options.environment.end(), variables.begin(), variables.end());
    options.unset.emplace_back("SOURCE_DATE_EPOCH");
    options.input = input;
    return options;
}

// Runs a program in the directory with its output and errors caught.
inline Result runIn(const fs::path& directory, const std::vector<std::string>& arguments,
                    const Variables& variables = {}, const std::string& input = {}) {
    return tovak::testing::runIn(directory, arguments, optionsOf(variables, input));
}

class ScratchTest : public tovak::testing::ScratchTest {
  protected:
    Result ics(const std::vector<std::string>& arguments, const Variables& variables = {},
               const std::string& input = {}) {
        std::vector<std::string> command{TOVAK_ICS_BINARY};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return runProgram(command, optionsOf(variables, input));
    }
};

}  // namespace tovak::ics::testing
