// Workers on Windows: threads of the C runtime, a slim reader/writer lock
// taken only exclusively, and condition variables, for the reasons the
// writer thread gives (writerthread.cpp).
#include "platform/workers.h"

#include <windows.h>
#include <process.h>

#include <cstdint>

namespace tovak {

// Holds a set of threads with the lock and condition variables they share. startWorker fills the
// handle slots from 0 up, and started counts the handles still to be closed. joinWorkers must come
// before releaseWorkers, which deletes the lock that a running thread may still use. The count is
// changed without taking the lock, so starting, joining and releasing belong to one thread.
struct Workers {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE signals[2] = {CONDITION_VARIABLE_INIT,
                                     CONDITION_VARIABLE_INIT};  // by WorkerSignal
    HANDLE threads[mostWorkers] = {};
    std::size_t started = 0;
};

namespace {

CONDITION_VARIABLE& signalOf(Workers& workers, WorkerSignal signal) {
    return workers.signals[static_cast<int>(signal)];
}

// _beginthreadex passes a single pointer, so the procedure and its argument travel together on the
// heap.
struct Task {
    void (*run)(void*);
    void* argument;
};

unsigned __stdcall runWorker(void* task) {
    const Task what = *static_cast<Task*>(task);
    delete static_cast<Task*>(task);
    what.run(what.argument);
    return 0;
}

}  // namespace

// In the process's processor group; where the system does not tell, in the
// machine.
std::size_t processorsAvailable() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0) {
        std::size_t count = 0;
        // Each step clears the lowest set bit: 1011 becomes 1010, 1000, then 0, which counts 3.
        for (; process != 0; process &= process - 1) ++count;
        return count > 0 ? count : 1;
    }
    SYSTEM_INFO machine{};
    GetSystemInfo(&machine);
    return machine.dwNumberOfProcessors > 1 ? machine.dwNumberOfProcessors : 1;
}

void releaseWorkers(Workers* workers) {
    for (std::size_t i = 0; i < workers->started; ++i) CloseHandle(workers->threads[i]);
    delete workers;
}

Owned<Workers, releaseWorkers> newWorkers() { return Owned<Workers, releaseWorkers>(new Workers); }

bool startWorker(Workers& workers, void (*run)(void*), void* argument) {
    if (workers.started == mostWorkers) return false;
    Task* task = new Task{run, argument};
    const std::uintptr_t started = _beginthreadex(nullptr, 0, runWorker, task, 0, nullptr);
    // No thread will run to free the task, so it is freed here.
    if (started == 0) {
        delete task;
        return false;
    }
    workers.threads[workers.started++] =
        reinterpret_cast<HANDLE>(started);  // NOLINT(performance-no-int-to-ptr)
    return true;
}

// Call it without the lock, which a worker may need in order to end. The count goes back to 0 so
// that releaseWorkers closes no handle twice.
void joinWorkers(Workers& workers) {
    for (std::size_t i = 0; i < workers.started; ++i) {
        WaitForSingleObject(workers.threads[i], INFINITE);
        CloseHandle(workers.threads[i]);
    }
    workers.started = 0;
}

// Not recursive: a thread that takes it twice blocks itself.
void lockWorkers(Workers& workers) { AcquireSRWLockExclusive(&workers.lock); }

void unlockWorkers(Workers& workers) { ReleaseSRWLockExclusive(&workers.lock); }

void awaitWorkerSignal(Workers& workers, WorkerSignal signal) {
    SleepConditionVariableSRW(&signalOf(workers, signal), &workers.lock, INFINITE, 0);
}

// Several workers may wait for the same signal, so all are woken.
void raiseWorkerSignal(Workers& workers, WorkerSignal signal) {
    WakeAllConditionVariable(&signalOf(workers, signal));
}

}  // namespace tovak
