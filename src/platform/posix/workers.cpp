// Workers on a POSIX system: POSIX threads, a mutex and condition variables.
#include "platform/workers.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

namespace tovak {

struct Workers {
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t signals[2] = {PTHREAD_COND_INITIALIZER,
                                 PTHREAD_COND_INITIALIZER};  // by WorkerSignal
    pthread_t threads[mostWorkers] = {};
    std::size_t started = 0;
};

namespace {

pthread_cond_t& signalOf(Workers& workers, WorkerSignal signal) {
    return workers.signals[static_cast<int>(signal)];
}

struct Task {
    void (*run)(void*);
    void* argument;
};

extern "C" {
static void* runWorker(void* task) {
    const Task what = *static_cast<Task*>(task);
    delete static_cast<Task*>(task);
    what.run(what.argument);
    return nullptr;
}
}

}  // namespace

std::size_t processorsAvailable() {
#if defined(CPU_COUNT)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return static_cast<std::size_t>(CPU_COUNT(&allowed));
#endif
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 1 ? static_cast<std::size_t>(online) : 1;
}

void releaseWorkers(Workers* workers) {
    pthread_cond_destroy(&workers->signals[0]);
    pthread_cond_destroy(&workers->signals[1]);
    pthread_mutex_destroy(&workers->lock);
    delete workers;
}

Owned<Workers, releaseWorkers> newWorkers() { return Owned<Workers, releaseWorkers>(new Workers); }

bool startWorker(Workers& workers, void (*run)(void*), void* argument) {
    if (workers.started == mostWorkers) return false;
    Task* task = new Task{run, argument};
    if (pthread_create(&workers.threads[workers.started], nullptr, runWorker, task) != 0) {
        delete task;
        return false;
    }
    ++workers.started;
    return true;
}

void joinWorkers(Workers& workers) {
    for (std::size_t i = 0; i < workers.started; ++i) pthread_join(workers.threads[i], nullptr);
    workers.started = 0;
}

void lockWorkers(Workers& workers) { pthread_mutex_lock(&workers.lock); }

void unlockWorkers(Workers& workers) { pthread_mutex_unlock(&workers.lock); }

void awaitWorkerSignal(Workers& workers, WorkerSignal signal) {
    pthread_cond_wait(&signalOf(workers, signal), &workers.lock);
}

void raiseWorkerSignal(Workers& workers, WorkerSignal signal) {
    pthread_cond_broadcast(&signalOf(workers, signal));
}

}  // namespace tovak
