// The writer thread on a POSIX system: a POSIX thread, mutex and condition
// variables.
#include <pthread.h>
#include <time.h>

#include <memory>

#include "platform/blockwriter.h"

namespace tovak {

struct WriterThread {
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t signals[2] = {PTHREAD_COND_INITIALIZER,
                                 PTHREAD_COND_INITIALIZER};  // by WriterSignal
    pthread_t thread{};
    BlockWriter* writer = nullptr;
};

namespace {

pthread_cond_t& signalOf(WriterThread& thread, WriterSignal signal) {
    return thread.signals[static_cast<int>(signal)];
}

extern "C" {
static void* runWriterThread(void* thread) {
    writeHandedOverBlocks(*static_cast<WriterThread*>(thread)->writer);
    return nullptr;
}
}

}  // namespace

void releaseWriterThread(WriterThread* thread) {
    pthread_cond_destroy(&thread->signals[0]);
    pthread_cond_destroy(&thread->signals[1]);
    pthread_mutex_destroy(&thread->lock);
    delete thread;
}

Owned<WriterThread, releaseWriterThread> newWriterThread() {
    return Owned<WriterThread, releaseWriterThread>(new WriterThread);
}

bool startWriterThread(WriterThread& thread, BlockWriter& writer) {
    thread.writer = &writer;
    return pthread_create(&thread.thread, nullptr, runWriterThread, &thread) == 0;
}

void joinWriterThread(WriterThread& thread) { pthread_join(thread.thread, nullptr); }

void lockWriterThread(WriterThread& thread) { pthread_mutex_lock(&thread.lock); }

void unlockWriterThread(WriterThread& thread) { pthread_mutex_unlock(&thread.lock); }

void awaitSignal(WriterThread& thread, WriterSignal signal) {
    pthread_cond_wait(&signalOf(thread, signal), &thread.lock);
}

// The system's clock may be set meanwhile: the wait is then longer or
// shorter, and the caller looks again either way.
void awaitSignalAtMost(WriterThread& thread, WriterSignal signal, int milliseconds) {
    timespec until{};
    clock_gettime(CLOCK_REALTIME, &until);
    const long nanoseconds = until.tv_nsec + milliseconds * 1000000L;
    until.tv_sec += nanoseconds / 1000000000L;
    until.tv_nsec = nanoseconds % 1000000000L;
    pthread_cond_timedwait(&signalOf(thread, signal), &thread.lock, &until);
}

void raiseSignal(WriterThread& thread, WriterSignal signal) {
    pthread_cond_signal(&signalOf(thread, signal));
}

}  // namespace tovak
