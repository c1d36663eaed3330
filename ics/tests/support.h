// For the tests of tovak-ics: fixtures, text in both character sets, a
// scratch directory and the real programs run in it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/charset.h"

namespace tovak::ics::testing {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline fs::path fixture(const std::string& name) { return fs::path(TOVAK_ICS_FIXTURES) / name; }

// Code page 932 bytes of UTF-8 text, and back.
inline std::string cp932(const std::string& utf8) { return utf8ToCp932(utf8).text; }
inline std::string utf8(const std::string& cp932Bytes) { return cp932ToUtf8(cp932Bytes).text; }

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

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

using Variables = std::vector<std::pair<std::string, std::string>>;

// Runs a program in the directory with its output and errors caught, in the
// C locale and Tokyo's time unless the variables say otherwise; input is
// its standard input.
inline Result runIn(const fs::path& directory, const std::vector<std::string>& arguments, const Variables& variables = {},
                    const std::string& input = {}) {
    const fs::path base = fs::temp_directory_path();
    std::string outName = (base / "tovak-ics-out-XXXXXX").string();
    std::string errName = (base / "tovak-ics-err-XXXXXX").string();
    std::string inName = (base / "tovak-ics-in-XXXXXX").string();
    const int out = mkstemp(outName.data());
    const int err = mkstemp(errName.data());
    const int in = mkstemp(inName.data());
    writeFile(inName, input);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(directory.c_str()) != 0) _exit(126);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        setenv("LC_ALL", "C", 1);
        setenv("TZ", "Asia/Tokyo", 1);
        unsetenv("SOURCE_DATE_EPOCH");
        for (const auto& [name, value] : variables) setenv(name.c_str(), value.c_str(), 1);
        std::vector<std::string> copies(arguments);
        std::vector<char*> argv;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(out);
    close(err);
    close(in);
    Result result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = readFile(outName);
    result.err = readFile(errName);
    unlink(outName.c_str());
    unlink(errName.c_str());
    unlink(inName.c_str());
    return result;
}

class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tovak-ics-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(work, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(work, ignored);
    }

    Result ics(const std::vector<std::string>& arguments, const Variables& variables = {}, const std::string& input = {}) {
        std::vector<std::string> command{TOVAK_ICS_BINARY};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return runIn(work, command, variables, input);
    }

    fs::path work;
};

}  // namespace tovak::ics::testing
