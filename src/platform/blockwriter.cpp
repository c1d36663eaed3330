// An output's full blocks written on a thread of their own, so that the
// converter formats the next block while the system copies the last one into
// the file: at most blocksPerOutput blocks, handed to the thread in a queue
// and handed back once written, and no busy waiting on either side. Each
// side wakes the other for a few blocks at a time (blocksToWakeWriter,
// blocksToWakeConverter). The same
// on every system; each system gives the write (writeAllToFile) and the
// thread with its lock and signals (writerthread.cpp).
//
// One writer thread runs at a time in a process. A failure on the converting
// thread first waits for it (finishHandedOverBlocks), so that the report and
// what the file holds stay as they were when the converter wrote its blocks
// itself.
#include "platform/blockwriter.h"

#include <atomic>
#include <deque>
#include <utility>
#include <vector>

#include "platform/workers.h"

namespace tovak {

bool writerThreadPays() { return processorsAvailable() > 1; }

namespace {

struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t count = 0;  // the bytes to write
    std::size_t capacity = 0;
};

}  // namespace

struct BlockWriter {
    FileHandle handle = noFile;
    std::string name;
    Owned<WriterThread, releaseWriterThread> thread;  // none where the blocks are written at once
    // Under the thread's lock:
    std::deque<Block> queue;   // handed over, in order, not yet taken
    std::vector<Block> spare;  // written, for the caller to fill again
    std::size_t blocks = 1;    // made so far, the caller's included
    bool ending = false;
    bool draining = false;  // the caller waits for every block handed over
};

namespace {

// The writer thread now running, for a failure elsewhere to wait for.
std::atomic<BlockWriter*> runningWriter{nullptr};
// Its blocks handed over and not yet written: changed under its lock, and
// atomic for a signal handler to read.
std::atomic<std::size_t> unwrittenBlocks{0};
static_assert(std::atomic<std::size_t>::is_always_lock_free);

// The writer thread's lock, held from here to the end of the scope unless
// let go.
class HeldLock {
  public:
    explicit HeldLock(WriterThread& owner) : thread(owner) { lockWriterThread(thread); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock() {
        if (held) unlockWriterThread(thread);
    }
    void letGo() {
        unlockWriterThread(thread);
        held = false;
    }
    void takeAgain() {
        lockWriterThread(thread);
        held = true;
    }

  private:
    WriterThread& thread;
    bool held = true;
};

// The file's writer, with its thread started; without one, and its blocks
// written at once, where the process may run on one processor only (the
// thread would take turns with the converter, and the switches cost), where
// another output has the process's writer thread, or where no thread can be
// started.
BlockWriter* newBlockWriter(const OutputFile& file) {
    auto writer = std::make_unique<BlockWriter>();
    writer->handle = file.handle.get();
    writer->name = file.name;
    if (!writerThreadPays()) return writer.release();
    auto thread = newWriterThread();
    BlockWriter* none = nullptr;
    if (!runningWriter.compare_exchange_strong(none, writer.get())) return writer.release();
    writer->thread = std::move(thread);
    if (!startWriterThread(*writer->thread, *writer)) {
        writer->thread.reset();
        runningWriter.store(nullptr);
    }
    return writer.release();
}

void waitUntilWritten(BlockWriter& writer) {
    WriterThread& thread = *writer.thread;
    const HeldLock hold(thread);
    writer.draining = true;
    raiseSignal(thread, WriterSignal::blockHandedOver);
    while (unwrittenBlocks.load() != 0) awaitSignal(thread, WriterSignal::blockWritten);
    writer.draining = false;
}

}  // namespace

// A failing write ends the process from here. Once idle, the thread waits
// for blocksToWakeWriter blocks, for the end, or for a drain of the one
// block waiting; a single block waits a pause at most, since a failure that
// cannot take the lock (a mapped input cut short, in its signal handler)
// waits for the blocks unwritten without waking the thread.
void writeHandedOverBlocks(BlockWriter& writer) {
    constexpr int singleBlockPause = 5;  // milliseconds
    WriterThread& thread = *writer.thread;
    HeldLock hold(thread);
    for (;;) {
        if (writer.queue.empty())
            for (bool paused = false; !writer.ending; paused = true) {
                if (writer.queue.size() >= blocksToWakeWriter) break;
                if (!writer.queue.empty() && (paused || writer.draining)) break;
                awaitSignalAtMost(thread, WriterSignal::blockHandedOver, singleBlockPause);
            }
        if (writer.queue.empty()) return;
        Block block = std::move(writer.queue.front());
        writer.queue.pop_front();
        hold.letGo();
        writeAllToFile(writer.handle, writer.name, block.bytes.get(), block.count);
        hold.takeAgain();
        writer.spare.push_back(std::move(block));
        unwrittenBlocks.fetch_sub(1);
        if (writer.spare.size() >= blocksToWakeConverter || writer.queue.empty())
            raiseSignal(thread, WriterSignal::blockWritten);
    }
}

// Every block handed over is written before the thread ends.
void releaseBlockWriter(BlockWriter* writer) {
    if (writer->thread) {
        WriterThread& thread = *writer->thread;
        {
            const HeldLock hold(thread);
            writer->ending = true;
            raiseSignal(thread, WriterSignal::blockHandedOver);
        }
        joinWriterThread(thread);
        runningWriter.store(nullptr);
    }
    delete writer;
}

std::unique_ptr<char[]> writeBytesBehind(OutputFile& file, std::unique_ptr<char[]> block,
                                         std::size_t count, std::size_t capacity) {
    if (!file.writer) file.writer.reset(newBlockWriter(file));
    BlockWriter& writer = *file.writer;
    if (!writer.thread) {
        writeAllToFile(file.handle.get(), file.name, block.get(), count);
        return block;
    }
    WriterThread& thread = *writer.thread;
    HeldLock hold(thread);
    writer.queue.push_back(Block{std::move(block), count, capacity});
    unwrittenBlocks.fetch_add(1);
    if (writer.queue.size() >= blocksToWakeWriter)
        raiseSignal(thread, WriterSignal::blockHandedOver);
    if (writer.spare.empty() && writer.blocks < blocksPerOutput) {
        ++writer.blocks;
        hold.letGo();
        return std::unique_ptr<char[]>(new char[capacity]);
    }
    while (writer.spare.empty()) awaitSignal(thread, WriterSignal::blockWritten);
    Block next = std::move(writer.spare.back());
    writer.spare.pop_back();
    hold.letGo();
    if (next.capacity < capacity) next.bytes.reset(new char[capacity]);
    return std::move(next.bytes);
}

void writeBytes(OutputFile& file, const char* bytes, std::size_t count) {
    file.writer.reset();
    writeAllToFile(file.handle.get(), file.name, bytes, count);
}

void finishHandedOverBlocks() {
    if (BlockWriter* writer = runningWriter.load()) waitUntilWritten(*writer);
}

bool handedOverBlocksUnwritten() { return unwrittenBlocks.load() != 0; }

}  // namespace tovak
