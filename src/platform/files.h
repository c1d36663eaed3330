// Files in the current directory, as the operating system gives them: open
// by name, read in chunks, write, close, delete. Every other part of the
// program reads lines and writes output through the records here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/asciicase.h"
#include "platform/owned.h"

namespace tovak {

using FileHandle = std::intptr_t;
inline constexpr FileHandle noFile = -1;

// Closes a handle and reports nothing: what an open file gets that is dropped
// on an early return or when a memory run stops at its limit.
void dropHandle(FileHandle handle);

// The handle of an open file, closed when it is dropped. The closes that end
// a run report their failure: closeInputFile and closeOutputFile. A run-time
// error (failRun) ends the process at once and closes nothing.
class OwnedHandle {
  public:
    OwnedHandle() = default;
    explicit OwnedHandle(FileHandle handle) : value(handle) {}
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    OwnedHandle(OwnedHandle&& other) noexcept : value(std::exchange(other.value, noFile)) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        if (this != &other) {
            drop();
            value = std::exchange(other.value, noFile);
        }
        return *this;
    }
    ~OwnedHandle() { drop(); }

    FileHandle get() const { return value; }
    bool isOpen() const { return value != noFile; }
    // The handle, for a close that reports; this one then owns none.
    FileHandle release() { return std::exchange(value, noFile); }

  private:
    void drop() {
        if (value != noFile) dropHandle(std::exchange(value, noFile));
    }
    FileHandle value = noFile;
};

// What the platform keeps beside the handle to read a file, if anything.
// Only the platform knows its parts.
struct PlatformInput;
void releasePlatformInput(PlatformInput* state);

// A file open for reading: the handle, the name it was found under (for error
// reports) and where its bytes are read into.
struct InputFile {
    OwnedHandle handle;
    std::string name;
    std::unique_ptr<char[]> chunk;
    Owned<PlatformInput, releasePlatformInput> platform;
};

// The thread that writes an output's full blocks while the caller fills the
// next (platform/blockwriter.cpp). Only the platform knows its parts.
struct BlockWriter;
void releaseBlockWriter(BlockWriter* writer);

// A file open for writing, and its writer thread from the first block handed
// over to it on.
struct OutputFile {
    OwnedHandle handle;
    std::string name;
    Owned<BlockWriter, releaseBlockWriter> writer;
};

// The result of an open: 0, or the system's error number.
inline constexpr int openedFine = 0;

// Where the last part of a path begins: after its last slash; on Windows
// also after a backslash or a drive's colon ("C:\\diary\\", "D:"). Names are
// UTF-8 on every system the programs run on, so no byte of a character is
// taken for a separator (the second byte of a Shift-JIS character may be
// 0x5C, a backslash, as in 表 or ソ).
std::size_t fileNameStart(std::string_view name);

// The name of a file with its extension (from its last dot in the last part
// of the path) replaced by extension, or with extension added where it has
// none.
inline std::string nameWithExtension(std::string_view name, std::string_view extension) {
    const std::size_t base = fileNameStart(name);
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > base;
    return std::string(hasExtension ? name.substr(0, dot) : name) + std::string(extension);
}

// The name of a file in the current directory: the name as given when a
// file has it, otherwise the first match in any letter case, otherwise the
// name as given.
std::string findFileName(std::string_view name);

// Opening looks the name up in the current directory with findFileName (an
// output reuses a match). A
// directory is never opened. Every failure after a successful open ends the
// run with the run-time error report and never returns.
int openInputFile(std::string_view name, InputFile& file);
int openOutputFile(std::string_view name, OutputFile& file);

// The next bytes of the file; empty at its end. They stay valid until the
// next call.
std::string_view readChunk(InputFile& file);

// Writes the bytes now, after every block handed to the file's writer
// thread; a failing write ends the run with the run-time error report.
void writeBytes(OutputFile& file, const char* bytes, std::size_t count);

// Whether a writer thread is worth starting on this system now: the process
// may run on more than one processor (on one, the thread would only take
// turns with the converter), by processorsAvailable (platform/workers.h).
bool writerThreadPays();

// The blocks an output has at most while its thread writes: one being
// filled while the others wait for the thread or are written. Five blocks
// ahead of the thread carry the converter over the moments the thread is
// slow to wake or its write is held up; with one ahead, the converter waited
// for it at a quarter of the blocks.
inline constexpr std::size_t blocksPerOutput = 6;

// Each side wakes the other for a few blocks at a time, not for each: the
// idle writer thread is woken when this many blocks wait for it, and a
// converter waiting for a block to fill when this many are written (or the
// thread has none left). A wake-up costs both threads a switch, and more
// where the processors are busy with other work; one a block cost the dense
// workload some 600 switches a run on two busy processors.
inline constexpr std::size_t blocksToWakeWriter = 2;
inline constexpr std::size_t blocksToWakeConverter = 3;
static_assert(blocksToWakeWriter < blocksPerOutput && blocksToWakeConverter < blocksPerOutput,
              "a side waiting for all the blocks would never be woken");

// Hands a full block of count bytes to the file's writer thread, which writes
// the blocks in the order they came while the caller fills the next, and
// returns the block to fill next, of capacity bytes: a new one while the file
// has fewer than blocksPerOutput, else one the thread has written (a call
// that finds none waits until blocksToWakeConverter are). The thread starts
// with the first block; where it cannot, or where the process may run on one
// processor only, the block is written at once. A failing write ends the run
// from the thread with the report writeBytes gives, and nothing after it is
// written.
std::unique_ptr<char[]> writeBytesBehind(OutputFile& file, std::unique_ptr<char[]> block,
                                         std::size_t count, std::size_t capacity);

// Close the file, if it is open; a failure ends the run with the run-time
// error report. An output's writer thread ends first, after its last block.
void closeInputFile(InputFile& file);
void closeOutputFile(OutputFile& file);

// Deletes the output's file by the name it was (or would have been) opened
// under, or the file a symbolic link of that name leads to (the link stays,
// as an open writes through it). Only a file is ever removed; a failure is
// not reported.
void deleteOutputFile(const OutputFile& file);

// The system's reason for an error number, in the words of its messages.
std::string systemErrorText(int number);

// Whether an open failed because the file may not be written: no permission,
// or a read-only file system.
bool isWriteDenied(int number);

// Whole files, for the programs beside the converter, which report their own
// errors: each returns 0 or the system's error number and never ends the run.

// All the bytes of the file of that name (a directory gives EISDIR), or of
// the standard input; a file of more than limit bytes gives EFBIG with
// nothing read.
int readWholeFile(std::string_view name, std::size_t limit, std::string& bytes);
int readStandardInput(std::size_t limit, std::string& bytes);

// Whether the two names lead to one file, told by the file itself (the
// same device and inode; on Windows the same volume and file index), not by
// its names: a link, a second hard link or another spelling of the name is
// the file it leads to. False when either cannot be looked at.
bool sameFile(std::string_view a, std::string_view b);

// Whether the file of that name can be read only once: a pipe (named, as a
// FIFO, /dev/stdin or the shell's <(...)), a terminal or another device;
// anything that is not a regular file. False when it is not there.
bool readableOnce(std::string_view name);

// A file put in place of the file of that name, or made: written to a new
// file beside it as it is made (openReplacement, writeReplacement), then
// flushed to the disk and renamed over it (commitReplacement), so that a
// failure at any point leaves the old file as it was and an output too large
// to hold is never held. One that is not committed is removed when its
// record goes. One replacement is open at a time.
//
// - A symbolic link (on POSIX) is followed: the file it leads to is
//   replaced, and the link stays a link. A device or a pipe (/dev/null,
//   /dev/stdout) is written to as it stands, with nothing put in its place.
// - A file there that may not be written (read-only, or another user's) is
//   kept as it is: the open gives EACCES (Windows: EACCES for the read-only
//   attribute too). A file that no one may write (no w in its mode) is
//   read-only for root too, as it is for its owner.
// - The new file takes the permissions (and, where the system lets it, the
//   owner and group) of the file it replaces, or of modeOf when that is
//   given; a file that was not there takes what the umask allows of
//   rw-rw-rw- (on Windows, the folder's).
// - The new file is named .NAME.tovak-PID-XXXXXX beside the file NAME, PID
//   being the process's. Ctrl-C, a hang-up or a termination while it is
//   written removes it (POSIX); one left by a run that was killed, whose
//   process is gone, is removed by the next open of a replacement of NAME.
// - Where size is given, that many bytes are reserved on the disk at the
//   open, so that a disk too full to hold them is told (ENOSPC) before
//   anything is written; what is written past or short of it still counts.
struct PlatformReplacement;
void releasePlatformReplacement(PlatformReplacement* state);
struct ReplacementFile {
    Owned<PlatformReplacement, releasePlatformReplacement> platform;
    int error = 0;  // of the first write that failed; nothing is written after it
};
struct ReplacementOptions {
    std::uint64_t size = 0;   // the bytes it will hold, when known; 0: not known
    std::string_view modeOf;  // the file whose permissions it takes; empty: the one it replaces
};
int openReplacement(std::string_view name, ReplacementFile& file,
                    const ReplacementOptions& options = {});
void writeReplacement(ReplacementFile& file, std::string_view bytes);
int commitReplacement(ReplacementFile& file);

// The same for bytes at hand, their size reserved first.
// Whether openReplacement would take the file of that name: 0, or the
// error its open would give for the file itself (EACCES for one that may not
// be written, EISDIR for a folder). A file that is not there may be made.
// For the files a run writes one after another, asked of each before the
// first is written, so that a refusal changes none of them.
int replaceableFile(std::string_view name);

// The folder in which a replacement or a lock of the file of that name makes
// its new file (the folder of the file a link leads to; empty for the
// current one), and whether it may: 0, or the error a new file there gives
// (EACCES for a folder that may not be written). On Windows, where a
// folder's permissions are its access lists, 0 without asking.
int replacementFolder(std::string_view name, std::string& folder);

inline int replaceFile(std::string_view name, std::string_view bytes,
                       std::string_view modeOf = {}) {
    ReplacementFile file;
    const ReplacementOptions options{bytes.size(), modeOf};
    if (const int error = openReplacement(name, file, options); error != 0) return error;
    writeReplacement(file, bytes);
    return commitReplacement(file);
}

// A lock on a file that is read, changed and written back (the schedule an
// import merges into), held until its record goes. Two runs that lock the
// same file, by whatever name or link, take turns: the second waits until
// the first is done. The lock is the system's, on a lock file .NAME.lock
// beside the file NAME (after links): the system lets it go when the process
// ends, however it ends, so a run that was killed never blocks the next. On
// POSIX the lock file is removed when the lock is let go (one left by a
// killed run is taken and then removed by the next); on Windows it goes
// when its last handle is closed.
struct PlatformLock;
void releasePlatformLock(PlatformLock* state);
struct FileLock {
    Owned<PlatformLock, releasePlatformLock> platform;
};

// 0 with the lock held, lockBusy when another run held it for all of
// waitSeconds, or the system's error number (a folder that may not be
// written, say).
inline constexpr int lockBusy = -1;
int lockFile(std::string_view name, FileLock& lock, int waitSeconds);

}  // namespace tovak
