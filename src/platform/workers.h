// A few threads of the process's own, each running one procedure, and the
// lock and two signals they share with the thread that started them: for
// work handed out in pieces and taken back in order. Each system's own
// (workers.cpp), on its own primitives, as the writer thread's are.
#pragma once

#include <cstddef>

#include "platform/owned.h"

namespace tovak {

// The processors the process may be scheduled on (at least 1).
std::size_t processorsAvailable();

// The most threads one set of workers starts.
inline constexpr std::size_t mostWorkers = 4;

// Made with the lock free and no thread running; let go once every thread
// started has been joined.
struct Workers;
void releaseWorkers(Workers* workers);
Owned<Workers, releaseWorkers> newWorkers();

// Starts one more thread running run(argument); false where the system
// starts none, or mostWorkers run already.
bool startWorker(Workers& workers, void (*run)(void*), void* argument);
// Waits until every started thread has ended.
void joinWorkers(Workers& workers);

void lockWorkers(Workers& workers);
void unlockWorkers(Workers& workers);

// What each side waits for: a worker for work handed out (or its end asked
// for), the thread that hands it out for work done.
enum class WorkerSignal { workHandedOut, workDone };

// With the lock held: lets it go until the signal is raised (or, now and
// then, for nothing), then holds it again. A waiter tests what it waits for
// again each time.
void awaitWorkerSignal(Workers& workers, WorkerSignal signal);
// Wakes every thread that waits for the signal.
void raiseWorkerSignal(Workers& workers, WorkerSignal signal);

}  // namespace tovak
