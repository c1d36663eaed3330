// Runs the real converter in a scratch directory, as a user would run it
// (through the emulator when the tests run under one, such as qemu-user).
#pragma once

#ifndef _WIN32
#include <iconv.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "programrun.h"
#include "support.h"

namespace tovak::testing {

// The program and the words before it on its command line: the emulator's,
// then the binary.
inline std::vector<std::string> commandWords() {
    std::vector<std::string> words;
    std::string_view emulator = TOVAK_EMULATOR;  // its words separated by tabs
    while (!emulator.empty()) {
        const std::size_t end = std::min(emulator.find('\t'), emulator.size());
        words.emplace_back(emulator.substr(0, end));
        emulator.remove_prefix(std::min(end + 1, emulator.size()));
    }
    words.emplace_back(TOVAK_BINARY);
    return words;
}

#ifndef _WIN32
// Whether the C library here converts code page 932, as the console needs to
// show Shift-JIS texts in UTF-8 or EUC-JP. A cross-built one run under
// qemu-user has no converters: the console then shows the bytes as they stand.
inline bool systemConvertsCp932() {
    const iconv_t converter = iconv_open("UTF-8", "CP932");
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(converter);
    return true;
}
#endif

// What the console shows of a text with standard error in a file, in the C
// or a UTF-8 locale: UTF-8 where the C library converts code page 932; the
// Shift-JIS bytes as they stand on Windows, which writes them so when
// redirected, and where the C library has no converters.
inline std::string consoleShows(const std::string& utf8Text) {
#ifdef _WIN32
    return sjis(utf8Text);
#else
    return systemConvertsCp932() ? utf8Text : sjis(utf8Text);
#endif
}

// The line after the others when the event file's days off without a year,
// dated in the clock's year, fall outside a diary of another year, as the
// console shows it: `count` of them, a diary from `diaryYear`.
inline std::string daysOffLine(int count, int diaryYear) {
    const std::time_t now = std::time(nullptr);
    const int clockYear = std::localtime(&now)->tm_year + 1900;
    return consoleShows(
        "年を書いていない私の休日が" + std::to_string(count) + "件あります：今年（" +
        std::to_string(clockYear) + "年）の日付なので、この日記には入りません（H 01/05'" +
        std::to_string(diaryYear % 100 + 100).substr(1) + "のように年を書けば入ります）\n");
}

class BinaryTest : public ScratchTest {
  public:
#ifndef _WIN32
    // Gives the scratch directory and everything in it to the ordinary
    // user, when the test runs as root; false when that cannot be done. The
    // program goes there too: the build folder may lie in a folder that only
    // its owner may enter (a clone under /root, or in a mktemp -d folder).
    bool handOverToOrdinaryUser() {
        if (geteuid() != 0) return true;
        const passwd* account = ordinaryAccount();
        if (account == nullptr) return false;
        std::error_code error;
        programCopy = root / fs::path(TOVAK_BINARY).filename();
        fs::copy_file(TOVAK_BINARY, programCopy, fs::copy_options::overwrite_existing, error);
        if (error) return false;
        bool handed = chown(root.c_str(), account->pw_uid, account->pw_gid) == 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
            handed = handed && lchown(entry.path().c_str(), account->pw_uid, account->pw_gid) == 0;
        return handed;
    }
#endif

    // Starts tovak in the work directory; finish() waits for it.
    Child start(const std::vector<std::string>& arguments, const RunOptions& options = {}) {
        std::vector<std::string> words = commandWords();
        const std::size_t program = words.size() - 1;
#ifndef _WIN32
        if (options.ordinaryUser && geteuid() == 0) words.back() = programCopy.string();
#endif
        words.insert(words.end(), arguments.begin(), arguments.end());
        return startProgram(work, root, words, options, program);
    }

    RunResult finish(Child child) { return finishProgram(work, root, child); }

    RunResult run(const std::vector<std::string>& arguments, const RunOptions& options = {}) {
        return finish(start(arguments, options));
    }

    std::string refill() { return readFile(work / "SCHEDPRT.DAT"); }

    fs::path programCopy;  // the program, where the ordinary user may run it
};

}  // namespace tovak::testing
