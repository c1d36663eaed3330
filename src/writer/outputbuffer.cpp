#include "writer/outputbuffer.h"

#include <algorithm>
#include <utility>

namespace tovak {

namespace {

constexpr std::size_t fileBufferSize = std::size_t{1024} * 1024;  // one write of the file
constexpr std::size_t memoryBufferSize = std::size_t{16} * 1024;

// A buffer of this size, or larger for a reservation that needs it.
void allocate(OutputBuffer& out, std::size_t size) {
    out.bytes.reset(new char[size]);
    out.capacity = size;
}

}  // namespace

OutputBuffer fileOutput(OutputFile file) {
    OutputBuffer out;
    out.file = std::move(file);
    return out;
}

OutputBuffer memoryOutput(std::size_t limit) {
    OutputBuffer out;
    out.memory = std::make_unique<MemorySink>();
    out.memory->limit = limit;
    return out;
}

// A memory output with a limit is given no more room than the limit leaves,
// so that the write that would pass it is the one that stops.
void makeRoom(OutputBuffer& out, std::size_t count) {
    flushOutput(out);
    std::size_t size = std::max(out.memory ? memoryBufferSize : fileBufferSize, count) + overwriteAllowance;
    if (out.memory && out.memory->limit != 0) {
        const std::size_t left = out.memory->limit - out.memory->bytes.size();
        if (count > left) throw OutputLimitReached{std::move(out.memory->bytes)};
        size = std::min(size, left + overwriteAllowance);
    }
    if (out.capacity < size || (out.memory && out.memory->limit != 0)) allocate(out, size);
}

void flushOutput(OutputBuffer& out) {
    if (out.used == 0) return;
    if (out.memory) {
        out.memory->count += out.used;
        if (out.memory->keep) out.memory->bytes.append(out.bytes.get(), out.used);
    } else {
        writeBytes(out.file, out.bytes.get(), out.used);
    }
    out.used = 0;
}

void closeOutput(OutputBuffer& out) {
    flushOutput(out);
    if (!out.memory) closeOutputFile(out.file);
}

}  // namespace tovak
