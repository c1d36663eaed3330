// The writer thread on Windows: a slim reader/writer lock, taken only
// exclusively, two condition variables and a thread of the C runtime. Not
// the C++ library's threads: in a mingw-w64 build they run on winpthreads,
// whose condition variables wait on the system's semaphores, a call into
// the kernel for each block handed over and each handed back; these wait in
// the process and call the kernel only when a thread has to sleep. (Under
// wine, where each of those calls is a request to wine's server, a test that
// hands over some 50 000 small blocks took 5 to 34 s that way and 2 to 3 s
// this way.)
//
// Overlapped writes would need no thread, but NTFS completes a write that
// makes a file longer before WriteFile returns (Microsoft's KB 156932,
// "Asynchronous disk I/O appears as synchronous on Windows"), and every
// write of a new refill file makes it longer.
#include <windows.h>
#include <process.h>

#include <cstdint>
#include <memory>

#include "platform/blockwriter.h"

namespace tovak {

struct WriterThread {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE signals[2] = {CONDITION_VARIABLE_INIT,
                                     CONDITION_VARIABLE_INIT};  // by WriterSignal
    HANDLE thread = nullptr;
    BlockWriter* writer = nullptr;
};

namespace {

CONDITION_VARIABLE& signalOf(WriterThread& thread, WriterSignal signal) {
    return thread.signals[static_cast<int>(signal)];
}

unsigned __stdcall runWriterThread(void* thread) {
    writeHandedOverBlocks(*static_cast<WriterThread*>(thread)->writer);
    return 0;
}

}  // namespace

void releaseWriterThread(WriterThread* thread) {
    if (thread->thread != nullptr) CloseHandle(thread->thread);
    delete thread;
}

Owned<WriterThread, releaseWriterThread> newWriterThread() {
    return Owned<WriterThread, releaseWriterThread>(new WriterThread);
}

// _beginthreadex rather than CreateThread: the thread may use the C
// runtime's own state (strerror, in the report of a failing write).
bool startWriterThread(WriterThread& thread, BlockWriter& writer) {
    thread.writer = &writer;
    const std::uintptr_t started = _beginthreadex(nullptr, 0, runWriterThread, &thread, 0, nullptr);
    thread.thread = reinterpret_cast<HANDLE>(started);  // NOLINT(performance-no-int-to-ptr)
    return thread.thread != nullptr;
}

void joinWriterThread(WriterThread& thread) { WaitForSingleObject(thread.thread, INFINITE); }

void lockWriterThread(WriterThread& thread) { AcquireSRWLockExclusive(&thread.lock); }

void unlockWriterThread(WriterThread& thread) { ReleaseSRWLockExclusive(&thread.lock); }

void awaitSignal(WriterThread& thread, WriterSignal signal) {
    SleepConditionVariableSRW(&signalOf(thread, signal), &thread.lock, INFINITE, 0);
}

void awaitSignalAtMost(WriterThread& thread, WriterSignal signal, int milliseconds) {
    SleepConditionVariableSRW(&signalOf(thread, signal), &thread.lock,
                              static_cast<DWORD>(milliseconds), 0);
}

void raiseSignal(WriterThread& thread, WriterSignal signal) {
    WakeConditionVariable(&signalOf(thread, signal));
}

}  // namespace tovak
