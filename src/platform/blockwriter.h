// Between the writer thread (blockwriter.cpp, the same on every system) and
// each system's files: the write itself, and what a failure on the
// converting thread waits for.
#pragma once

#include <cstddef>
#include <string>

#include "platform/files.h"

namespace tovak {

// Writes all count bytes to the file, on whichever thread calls it; a
// failure ends the run with the run-time error report. Each system has its
// own.
void writeAllToFile(FileHandle handle, const std::string& name, const char* bytes, std::size_t count);

// Whether a writer thread is worth starting on this system now: the process
// may run on more than one processor (on one, the thread would only take
// turns with the converter).
bool writerThreadPays();

// Waits until the running writer thread has written every block handed to
// it. The converting thread calls it before it reports an error of its own,
// so that a failing write among those blocks is reported first, and alone,
// and the file holds what it would have held without the thread.
void finishHandedOverBlocks();

// Whether a block handed over is not yet written; safe in a signal handler.
bool handedOverBlocksUnwritten();

}  // namespace tovak
