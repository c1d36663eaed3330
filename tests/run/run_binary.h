// Runs the real binary in a scratch directory, as a user would run it.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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
    rlim_t fileSizeLimit = 0;  // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored; 0 for none
    int errorStream = -1;      // a descriptor for standard error instead of a file
    const char* term = nullptr;  // TERM, when set
    bool noColor = false;        // NO_COLOR set
    // Run as an ordinary user: a test run as root drops to nobody in the
    // child (after handOverToOrdinaryUser), for root may read and write
    // anything. The child exits with ranAsRootOnly when it cannot.
    bool ordinaryUser = false;
};

// The exit code of a child that could not drop its privileges.
inline constexpr int ranAsRootOnly = 126;

// The user a test run as root drops to.
inline const passwd* ordinaryAccount() { return getpwnam("nobody"); }

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class BinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tovak-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        work = root / "work";
        fs::create_directory(work);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(work, fs::perms::owner_all, fs::perm_options::add, ignored);  // a read-only folder
        fs::remove_all(root, ignored);
    }

public:
    // Gives the scratch directory and everything in it to the ordinary
    // user, when the test runs as root; false when that cannot be done.
    bool handOverToOrdinaryUser() {
        if (geteuid() != 0) return true;
        const passwd* account = ordinaryAccount();
        if (account == nullptr) return false;
        bool handed = chown(root.c_str(), account->pw_uid, account->pw_gid) == 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
            handed = handed && lchown(entry.path().c_str(), account->pw_uid, account->pw_gid) == 0;
        return handed;
    }

    // Starts tovak in the work directory; finish() waits for it.
    pid_t start(const std::vector<std::string>& arguments, const RunOptions& options = {}) {
        const fs::path outPath = root / "stdout";
        const fs::path errPath = root / "stderr";
        const passwd* account = options.ordinaryUser && geteuid() == 0 ? ordinaryAccount() : nullptr;
        const uid_t uid = account != nullptr ? account->pw_uid : 0;
        const gid_t gid = account != nullptr ? account->pw_gid : 0;
        const bool drop = options.ordinaryUser && geteuid() == 0;
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(work.c_str()) != 0) _exit(127);
            const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(options.errorStream >= 0 ? options.errorStream : err, STDERR_FILENO);
            setenv("LC_ALL", options.locale, 1);
            if (options.term != nullptr) setenv("TERM", options.term, 1);
            if (options.noColor) {
                setenv("NO_COLOR", "1", 1);
            } else {
                unsetenv("NO_COLOR");
            }
            if (drop && (account == nullptr || setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
                _exit(ranAsRootOnly);
            if (options.fileSizeLimit != 0) {
                signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            std::vector<std::string> copies;
            copies.emplace_back(TOVAK_BINARY);
            copies.insert(copies.end(), arguments.begin(), arguments.end());
            std::vector<char*> argv;
            for (std::string& a : copies) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return child;
    }

    RunResult finish(pid_t child) {
        int status = 0;
        rusage usage {};
        wait4(child, &status, 0, &usage);
        RunResult result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.out = readFile(root / "stdout");
        result.err = readFile(root / "stderr");
        result.peakKiB = usage.ru_maxrss;
        return result;
    }

    RunResult run(const std::vector<std::string>& arguments, const RunOptions& options = {}) {
        return finish(start(arguments, options));
    }

    std::string refill() { return readFile(work / "SCHEDPRT.DAT"); }

    fs::path root;
    fs::path work;
};

}  // namespace tovak::testing
