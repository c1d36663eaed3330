// Between the writer thread (blockwriter.cpp, the same on every system) and
// each system: the write itself, what a failure on the converting thread
// waits for, and the thread with its lock and signals, on each system's own
// primitives.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/owned.h"

namespace tovak {

// Writes all count bytes to the file, on whichever thread calls it; a
// failure ends the run with the run-time error report. Each system has its
// own.
void writeAllToFile(FileHandle handle, const std::string& name, const char* bytes,
                    std::size_t count);

// Waits until the running writer thread has written every block handed to
// it. The converting thread calls it before it reports an error of its own,
// so that a failing write among those blocks is reported first, and alone,
// and the file holds what it would have held without the thread.
void finishHandedOverBlocks();

// Whether a block handed over is not yet written; safe in a signal handler.
bool handedOverBlocksUnwritten();

// What the writer thread runs (blockwriter.cpp): the blocks handed over to
// the writer, each in turn, until its end is asked for and none is left.
void writeHandedOverBlocks(BlockWriter& writer);

// A writer's thread, and the lock and the two signals it shares with the
// converting thread: each system's own (writerthread.cpp). Made with the
// lock free and no thread running; it is let go once the thread, if it was
// started, has been joined.
struct WriterThread;
void releaseWriterThread(WriterThread* thread);
Owned<WriterThread, releaseWriterThread> newWriterThread();

// Starts the thread, which runs writeHandedOverBlocks(writer); false where
// the system starts none.
bool startWriterThread(WriterThread& thread, BlockWriter& writer);
// Waits until the started thread has ended.
void joinWriterThread(WriterThread& thread);

void lockWriterThread(WriterThread& thread);
void unlockWriterThread(WriterThread& thread);

// What each side waits for: the converting thread for a block written, the
// writer thread for a block handed over (or its end asked for).
enum class WriterSignal { blockHandedOver, blockWritten };

// With the lock held: lets it go until the signal is raised (or, now and
// then, for nothing), then holds it again. A waiter tests what it waits for
// again each time.
void awaitSignal(WriterThread& thread, WriterSignal signal);
// The same, but back after about milliseconds even if it is not raised.
void awaitSignalAtMost(WriterThread& thread, WriterSignal signal, int milliseconds);
// Wakes the one thread that may wait for the signal.
void raiseSignal(WriterThread& thread, WriterSignal signal);

}  // namespace tovak
