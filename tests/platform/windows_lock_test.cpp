// The schedule's lock on Windows: held by another process, it is waited
// for; a process that is killed while it holds it (TerminateProcess, as the
// Task Manager ends a program) lets it go, and its lock file goes with it.
// The holder is this test program again, started with the name of the file
// to lock in TOVAK_LOCK_HOLD.
#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"

namespace tovak {
namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* holdVariable = L"TOVAK_LOCK_HOLD";

// In the holder: takes the lock, says so with a file beside it, and waits
// to be killed.
TEST(LockHolder, HoldsTheLockUntilKilled) {
    wchar_t name[MAX_PATH];
    if (GetEnvironmentVariableW(holdVariable, name, MAX_PATH) == 0)
        GTEST_SKIP() << "only as the holder of the lock test below";
    const fs::path file(name);
    FileLock lock;
    ASSERT_EQ(lockFile(file.string(), lock, 0), 0);
    {
        HANDLE ready = CreateFileW((file.wstring() + L".ready").c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(ready, INVALID_HANDLE_VALUE);
        CloseHandle(ready);
    }
    Sleep(INFINITE);
}

// This program, started again to run the holder alone.
PROCESS_INFORMATION startHolder(const fs::path& file) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command =
        L"\"" + std::wstring(self) + L"\" --gtest_filter=LockHolder.HoldsTheLockUntilKilled";
    SetEnvironmentVariableW(holdVariable, file.wstring().c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &process);
    SetEnvironmentVariableW(holdVariable, nullptr);
    if (!started) process.hProcess = nullptr;
    return process;
}

TEST(WindowsLock, AHolderKilledWhileItHoldsTheLockLetsItGo) {
    const fs::path dir =
        fs::temp_directory_path() / ("tovak-lock-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(dir);
    const fs::path file = dir / "ZT_SCHED.DAT";
    const PROCESS_INFORMATION holder = startHolder(file);
    ASSERT_NE(holder.hProcess, nullptr);
    // Its sign that it has the lock, or its end where it could not take it.
    std::error_code error;
    for (int i = 0; i < 3000 && !fs::exists(dir / "ZT_SCHED.DAT.ready", error); ++i)
        if (WaitForSingleObject(holder.hProcess, 10) == WAIT_OBJECT_0) break;
    ASSERT_TRUE(fs::exists(dir / "ZT_SCHED.DAT.ready", error)) << "the holder took no lock";

    FileLock lock;
    EXPECT_EQ(lockFile(file.string(), lock, 0), lockBusy);
    ASSERT_TRUE(TerminateProcess(holder.hProcess, 9));
    WaitForSingleObject(holder.hProcess, INFINITE);
    CloseHandle(holder.hProcess);
    CloseHandle(holder.hThread);
    EXPECT_EQ(lockFile(file.string(), lock, 20), 0);
    lock.platform.reset();
    // Let go, the lock file is gone: the folder holds the holder's sign alone.
    EXPECT_FALSE(fs::exists(dir / ".ZT_SCHED.DAT.lock", error));
    fs::remove_all(dir, error);
}

}  // namespace
}  // namespace tovak
