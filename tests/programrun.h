// Runs a real program in a scratch directory, as a user would run it, with
// its standard output and error caught in files: on a POSIX system with
// fork and exec, on Windows with CreateProcess. The converter's tests run
// tovak with it, tovak-print's tests tovak-print, tovak and the tools that
// read their output back.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace tovak::testing {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string out;   // standard output
    std::string err;   // standard error: the console
    long peakKiB = 0;  // peak resident memory
};

struct RunOptions {
    const char* locale = "C";
    std::uint64_t fileSizeLimit =
        0;                       // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored; 0 for none (POSIX)
    int errorStream = -1;        // a descriptor for standard error instead of a file (POSIX)
    int outputStream = -1;       // a descriptor for standard output instead of a file (POSIX)
    const char* term = nullptr;  // TERM, when set
    bool noColor = false;        // NO_COLOR set
    // Run as an ordinary user: a test run as root drops to nobody in the
    // child, for root may read and write anything. The child exits with
    // ranAsRootOnly when it cannot. (POSIX)
    bool ordinaryUser = false;
    // Variables taken out of the program's environment, then more set in
    // it.
    std::vector<std::string> unset{};
    std::vector<std::pair<std::string, std::string>> environment{};
    std::string input{};  // the standard input's bytes
};

// The exit code of a child that could not drop its privileges.
inline constexpr int ranAsRootOnly = 126;

// The exit code of a child whose ordinary user cannot reach the program's
// copy in the scratch directory (a temporary folder inside a private one).
inline constexpr int programOutOfReach = 125;

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

#ifdef _WIN32

using Child = HANDLE;

// UTF-8 as UTF-16.
inline std::wstring wideText(const std::string& text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), length)));
    return wide;
}

// One argument (UTF-8) as the C runtime's command-line parser reads it back.
inline std::wstring quotedArgument(const std::string& argument) {
    const std::wstring wide = wideText(argument);
    if (!wide.empty() && wide.find_first_of(L" \t\"") == std::wstring::npos) return wide;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : wide) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

inline HANDLE inheritableFile(const fs::path& path, bool reading = false) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), reading ? GENERIC_READ : GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       reading ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The child's environment: this process's, without the names taken out or
// set anew (Windows spells them in any case), then the ones set, and
// NO_COLOR as asked for; sorted, as Windows keeps it.
inline std::wstring environmentBlock(const RunOptions& options) {
    std::vector<std::wstring> entries;
    std::vector<std::wstring> dropped{L"NO_COLOR"};
    for (const std::string& name : options.unset) dropped.push_back(wideText(name));
    for (const auto& [name, value] : options.environment) dropped.push_back(wideText(name));
    wchar_t* inherited = GetEnvironmentStringsW();
    for (const wchar_t* entry = inherited; *entry != L'\0'; entry += wcslen(entry) + 1) {
        const std::wstring text = entry;
        const std::wstring name = text.substr(0, text.find(L'=', 1));
        const bool drop = std::any_of(dropped.begin(), dropped.end(), [&name](const auto& d) {
            return CompareStringOrdinal(d.c_str(), -1, name.c_str(), -1, TRUE) == CSTR_EQUAL;
        });
        if (!drop) entries.push_back(text);
    }
    FreeEnvironmentStringsW(inherited);
    // A name set twice takes its last value, as setenv gives it.
    for (const auto& [name, value] : options.environment) {
        const std::wstring wide = wideText(name);
        std::erase_if(entries, [&wide](const std::wstring& entry) {
            const std::wstring named = entry.substr(0, entry.find(L'=', 1));
            return CompareStringOrdinal(named.c_str(), -1, wide.c_str(), -1, TRUE) == CSTR_EQUAL;
        });
        entries.push_back(wide + L"=" + wideText(value));
    }
    if (options.noColor) entries.push_back(L"NO_COLOR=1");
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    });
    std::wstring block;
    for (const std::wstring& entry : entries) block += entry + L'\0';
    return block + L'\0';
}

// Waits until no other process holds the directory open. Windows keeps a
// handle on each process's working directory, and wine closes a child's
// handles a moment after the child is seen to have ended: until then the
// directory cannot be removed and a file deleted while open is still there.
inline void waitUntilReleased(const fs::path& directory) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        const HANDLE alone = CreateFileW(directory.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (alone != INVALID_HANDLE_VALUE) {
            CloseHandle(alone);
            return;
        }
        if (GetLastError() != ERROR_SHARING_VIOLATION) return;
        Sleep(10);
    }
}

inline unsigned long ownProcess() { return GetCurrentProcessId(); }
inline bool runsAsRoot() { return false; }

inline fs::path makeScratchDirectory() {
    const fs::path base = fs::temp_directory_path();
    for (unsigned attempt = 0;; ++attempt) {
        const fs::path path =
            base / ("tovak-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(GetTickCount64()) + "-" + std::to_string(attempt));
        if (fs::create_directory(path)) return path;
    }
}

// Starts the program (words: its path, then its arguments) in `directory`,
// its standard output and error going to files in `outputs`;
// finishProgram() waits for it. Only the options that Windows has a meaning
// for are taken; there is no emulator.
inline Child startProgram(const fs::path& directory, const fs::path& outputs,
                          const std::vector<std::string>& words, const RunOptions& options = {},
                          std::size_t /*programWord*/ = 0) {
    EXPECT_EQ(options.fileSizeLimit, 0u) << "no file size limit on Windows";
    EXPECT_EQ(options.errorStream, -1) << "no descriptors on Windows";
    EXPECT_FALSE(options.ordinaryUser) << "no user to drop to on Windows";
    const fs::path program = fs::path(words.front()).make_preferred();
    std::wstring commandLine = quotedArgument(program.string());
    for (std::size_t i = 1; i < words.size(); ++i) commandLine += L" " + quotedArgument(words[i]);
    std::wstring environment = environmentBlock(options);
    const HANDLE out = inheritableFile(outputs / "stdout");
    const HANDLE err = inheritableFile(outputs / "stderr");
    // The standard input: its bytes in a file (none: an empty one).
    writeFile(outputs / "stdin", options.input);
    const HANDLE in = inheritableFile(outputs / "stdin", true);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // Under wine on a busy machine a start now and then fails with
    // ERROR_INTERNAL_ERROR and succeeds when tried again: a few tries.
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                 CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, environment.data(),
                                 directory.c_str(), &startup, &process);
        if (!started && GetLastError() != ERROR_INTERNAL_ERROR) break;
        if (!started) Sleep(100);
    }
    CloseHandle(out);
    CloseHandle(err);
    CloseHandle(in);
    EXPECT_TRUE(started) << "CreateProcess failed: " << GetLastError();
    if (!started) return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

inline RunResult finishProgram(const fs::path& directory, const fs::path& outputs, Child child) {
    RunResult result;
    if (child != nullptr) {
        WaitForSingleObject(child, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(child, &code);
        result.exitCode = static_cast<int>(code & 0xFF);  // as a POSIX system hands it on
        PROCESS_MEMORY_COUNTERS memory{};
        if (GetProcessMemoryInfo(child, &memory, sizeof memory) != 0)
            result.peakKiB = static_cast<long>(memory.PeakWorkingSetSize / 1024);
        CloseHandle(child);
        waitUntilReleased(directory);
    }
    result.out = readFile(outputs / "stdout");
    result.err = readFile(outputs / "stderr");
    return result;
}

#else

using Child = pid_t;

inline unsigned long ownProcess() { return static_cast<unsigned long>(getpid()); }
inline bool runsAsRoot() { return geteuid() == 0; }

// The user a test run as root drops to.
inline const passwd* ordinaryAccount() { return getpwnam("nobody"); }

inline fs::path makeScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "tovak-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// Starts the program (words: its path, then its arguments; or an emulator's
// words, then the program's at `programWord`) in `directory`, its standard
// output and error going to files in `outputs`; finishProgram() waits for it.
inline Child startProgram(const fs::path& directory, const fs::path& outputs,
                          const std::vector<std::string>& words, const RunOptions& options = {},
                          std::size_t programWord = 0) {
    const fs::path outPath = outputs / "stdout";
    const fs::path errPath = outputs / "stderr";
    const fs::path inPath = outputs / "stdin";
    writeFile(inPath, options.input);
    const passwd* account = options.ordinaryUser && geteuid() == 0 ? ordinaryAccount() : nullptr;
    const uid_t uid = account != nullptr ? account->pw_uid : 0;
    const gid_t gid = account != nullptr ? account->pw_gid : 0;
    const bool drop = options.ordinaryUser && geteuid() == 0;
    const std::string program = words.at(programWord);
    std::vector<std::string> copies = words;
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(directory.c_str()) != 0) _exit(127);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open(inPath.c_str(), O_RDONLY);
        dup2(in, STDIN_FILENO);
        dup2(options.outputStream >= 0 ? options.outputStream : out, STDOUT_FILENO);
        dup2(options.errorStream >= 0 ? options.errorStream : err, STDERR_FILENO);
        setenv("LC_ALL", options.locale, 1);
        if (options.term != nullptr) setenv("TERM", options.term, 1);
        if (options.noColor) {
            setenv("NO_COLOR", "1", 1);
        } else {
            unsetenv("NO_COLOR");
        }
        for (const std::string& name : options.unset) unsetenv(name.c_str());
        for (const auto& [name, value] : options.environment)
            setenv(name.c_str(), value.c_str(), 1);
        if (drop && (account == nullptr || setgroups(0, nullptr) != 0 || setgid(gid) != 0 ||
                     setuid(uid) != 0))
            _exit(ranAsRootOnly);
        if (drop && access(program.c_str(), R_OK | X_OK) != 0) _exit(programOutOfReach);
        if (options.fileSizeLimit != 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

inline RunResult finishProgram(const fs::path& /*directory*/, const fs::path& outputs,
                               Child child) {
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = readFile(outputs / "stdout");
    result.err = readFile(outputs / "stderr");
    result.peakKiB = usage.ru_maxrss;
    return result;
}

#endif

// A test in a scratch directory of its own, removed after it: the program
// runs in `work`, and its outputs are caught in `root` beside it.
class ScratchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = makeScratchDirectory();
        ASSERT_FALSE(root.empty());
        work = root / "work";
        fs::create_directory(work);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(work, fs::perms::owner_all, fs::perm_options::add,
                        ignored);  // a read-only folder
        fs::remove_all(root, ignored);
    }

  public:
    // Runs the program (its path, then its arguments) in the work
    // directory and waits for it.
    RunResult runProgram(const std::vector<std::string>& words, const RunOptions& options = {}) {
        return finishProgram(work, root, startProgram(work, root, words, options));
    }

    // The names in the work directory, sorted: to see that nothing was left
    // behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(work))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path root;
    fs::path work;
};

// A program run in `directory` with its outputs caught in a scratch
// directory of their own, for tools that read back what a test made.
inline RunResult runIn(const fs::path& directory, const std::vector<std::string>& words,
                       const RunOptions& options = {}) {
    const fs::path outputs = makeScratchDirectory();
    RunResult result =
        finishProgram(directory, outputs, startProgram(directory, outputs, words, options));
    std::error_code ignored;
    fs::remove_all(outputs, ignored);
    return result;
}

}  // namespace tovak::testing
