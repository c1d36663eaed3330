// The portable half of the file layer: splitting input into lines and
// buffering output lines. Only readBytes and writeBytes reach the system.
#include <cstring>

#include "platform/files.h"
#include "text/sjis.h"

namespace tovak {

namespace {

constexpr std::size_t inputChunkSize = 256 * 1024;
constexpr std::size_t outputFlushSize = 1024 * 1024;
constexpr char ctrlZ = 0x1A;

// Makes unread hold more bytes; false when the file has ended.
bool fillInput(InputFile& file) {
    if (file.ended) return false;
    if (file.handle == noFile) {
        file.ended = true;
        return false;
    }
    if (file.chunk.empty()) file.chunk.resize(inputChunkSize);
    const std::size_t count = readBytes(file, file.chunk.data(), file.chunk.size());
    if (count == 0) {
        file.ended = true;
        return false;
    }
    file.unread = std::string_view(file.chunk.data(), count);
    return true;
}

bool endsLine(char c) { return c == '\r' || c == '\n' || c == ctrlZ; }

}  // namespace

InputFile memoryInput(std::string_view bytes, std::string name) {
    InputFile file;
    file.name = std::move(name);
    file.unread = bytes;
    return file;
}

OutputFile memoryOutput(std::size_t memoryLimit, std::string name) {
    OutputFile file;
    file.name = std::move(name);
    file.memoryLimit = memoryLimit;
    return file;
}

bool readLine(InputFile& file, InputLine& line) {
    line.length = 0;
    bool overlong = false;
    bool sawAnything = false;
    for (;;) {
        if (file.unread.empty() && !fillInput(file)) break;
        if (file.afterCarriageReturn) {
            file.afterCarriageReturn = false;
            if (file.unread.front() == '\n') {
                file.unread.remove_prefix(1);
                continue;
            }
        }
        // Take the bytes up to the next line end or Ctrl-Z.
        std::size_t n = 0;
        const std::size_t size = file.unread.size();
        const char* data = file.unread.data();
        while (n < size && !endsLine(data[n])) ++n;
        if (n > 0) {
            sawAnything = true;
            const std::size_t room = sizeof line.bytes - line.length;
            const std::size_t take = n < room ? n : room;
            std::memcpy(line.bytes + line.length, data, take);
            line.length += take;
            if (take < n) overlong = true;
        }
        if (n == size) {
            file.unread = {};
            continue;
        }
        const char end = data[n];
        file.unread.remove_prefix(n + 1);
        if (end == ctrlZ) {
            file.ended = true;
            file.unread = {};
            break;
        }
        file.afterCarriageReturn = end == '\r';
        sawAnything = true;
        break;
    }
    if (overlong) {
        // The line is longer than the buffer: keep no half character at the cut.
        if (charTypeAt(line.text(), line.length) == CharType::LeadByte) --line.length;
    }
    return sawAnything;
}

void writeLine(OutputFile& file, std::string_view text) {
    file.buffer.append(text);
    file.buffer.append("\r\n", 2);
    if (file.handle != noFile) {
        if (file.buffer.size() >= outputFlushSize) flushOutput(file);
    } else if (file.memoryLimit != 0 && file.buffer.size() > file.memoryLimit) {
        throw OutputLimitReached{};
    }
}

void flushOutput(OutputFile& file) {
    if (file.handle == noFile || file.buffer.empty()) return;
    writeBytes(file, file.buffer.data(), file.buffer.size());
    file.buffer.clear();
}

}  // namespace tovak
