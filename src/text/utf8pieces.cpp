#include "text/utf8pieces.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "platform/workers.h"
#include "text/bytevectors.h"
#include "text/linereader.h"

namespace tovak {

namespace {

// The bits set in a mask, by adding neighbouring counts in place (the
// processors the build is made for need not count them in one instruction).
std::uint64_t bitsSet(std::uint64_t mask) {
    mask -= (mask >> 1) & 0x5555555555555555u;
    mask = (mask & 0x3333333333333333u) + ((mask >> 2) & 0x3333333333333333u);
    mask = (mask + (mask >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return (mask * 0x0101010101010101u) >> 56;
}

}  // namespace

// CR LF is one line end, a lone CR or LF one each, and an LF after a CR at
// the end of the text before belongs to it. A block of 64 bytes is counted
// at once from its masks of CRs and LFs: every CR, and every LF that
// follows none.
std::uint64_t lineEndsIn(std::string_view text, bool afterCarriageReturn) {
    const char* const data = text.data();
    std::uint64_t lineEnds = 0;
    std::uint64_t crBefore = afterCarriageReturn ? 1 : 0;  // as bit 0 of the next block
    std::size_t i = 0;
    for (; i + wideBlock <= text.size(); i += wideBlock) {
        const char* const block = data + i;
        const std::uint64_t cr = equalBytesIn64(block, '\r');
        const std::uint64_t lf = equalBytesIn64(block, '\n');
        lineEnds += bitsSet(cr | (lf & ~((cr << 1) | crBefore)));
        crBefore = cr >> (wideBlock - 1);
    }
    for (; i < text.size(); ++i) {
        const bool afterCr = i == 0 ? afterCarriageReturn : data[i - 1] == '\r';
        if (data[i] == '\r' || (data[i] == '\n' && !afterCr)) ++lineEnds;
    }
    return lineEnds;
}

namespace {

// Counts the line ends of text, which a Ctrl-Z may end. When characters in
// it became 〓, its lines are converted one by one to find out which: the
// whole text converts to the same bytes as its lines one after another.
void countLines(Cp932Forms& forms, PieceTally& tally, std::string_view text, bool findMissing) {
    if (!findMissing) {
        if (!text.empty() && text.back() == ctrlZ) text.remove_suffix(1);
        if (text.empty()) return;
        tally.lineEnds += lineEndsIn(text, tally.afterCarriageReturn);
        tally.afterCarriageReturn = text.back() == '\r';
        return;
    }
    std::uint64_t offset = tally.convertedBefore;
    std::string lineRoom;
    std::size_t at = 0;
    for (;;) {
        bool lowBefore = false;
        const std::size_t n = findLineEnd(text.data() + at, text.size() - at, lowBefore);
        const std::string_view line = text.substr(at, n);
        if (!line.empty()) {
            tally.afterCarriageReturn = false;
            const Cp932Text part = convertToCp932(forms, line, lineRoom);
            if (part.replaced > 0)
                tally.missing.push_back(MissingInLine{offset, tally.lineEnds + 1, part.replaced});
            offset += part.bytes.size();
        }
        at += n;
        if (at == text.size() || text[at] == ctrlZ) return;
        const char end = text[at++];
        ++offset;
        if (end == '\r' || !tally.afterCarriageReturn) ++tally.lineEnds;
        tally.afterCarriageReturn = end == '\r';
    }
}

}  // namespace

Cp932Text convertPiece(Cp932Forms& forms, std::string_view text, PieceTally& tally,
                       std::string& room) {
    const Cp932Text converted = convertToCp932(forms, text, room);
    countLines(forms, tally, text, converted.replaced > 0);
    tally.convertedBefore += converted.bytes.size();
    return converted;
}

// The pieces handed out wait in a ring of slots, taken by the workers in
// the order they were handed out and taken back in that order: each slot
// holds its piece's own copy of the text, and what its conversion gave.
namespace {

enum class SlotState { free, handedOut, converting, converted, taken };

struct Slot {
    SlotState state = SlotState::free;
    std::string text;
    std::string room;
    std::string_view converted;
    PieceTally tally;  // of this piece alone, from the state of the text before it
};

}  // namespace

struct PiecesAhead {
    Owned<Workers, releaseWorkers> workers = newWorkers();
    std::vector<std::unique_ptr<Cp932Forms>> forms;  // a table for each worker
    std::vector<Slot> slots;
    // Under the workers' lock, with the slots' states:
    std::size_t nextToConvert = 0;  // the slot the next worker takes
    std::size_t started = 0;        // workers that have taken their table
    bool ending = false;
    // The reading thread's own:
    std::size_t nextHandedOut = 0;     // the slot the next piece goes to
    std::size_t nextTaken = 0;         // the slot taken back next
    std::size_t out = 0;               // pieces handed out and not yet taken back
    bool afterCarriageReturn = false;  // the last piece handed out ended in a CR
    std::size_t held = noSlot;         // the slot whose bytes the reader holds
    static constexpr std::size_t noSlot = static_cast<std::size_t>(-1);
};

namespace {

// Each worker converts the oldest piece no worker has taken, until the end
// is asked for.
void convertPieces(void* argument) {
    PiecesAhead& pieces = *static_cast<PiecesAhead*>(argument);
    Workers& workers = *pieces.workers;
    lockWorkers(workers);
    Cp932Forms& forms = *pieces.forms[pieces.started++];
    for (;;) {
        Slot* slot = &pieces.slots[pieces.nextToConvert];
        while (!pieces.ending && slot->state != SlotState::handedOut) {
            awaitWorkerSignal(workers, WorkerSignal::workHandedOut);
            slot = &pieces.slots[pieces.nextToConvert];
        }
        if (pieces.ending) break;
        slot->state = SlotState::converting;
        pieces.nextToConvert = (pieces.nextToConvert + 1) % pieces.slots.size();
        unlockWorkers(workers);
        slot->converted = convertPiece(forms, slot->text, slot->tally, slot->room).bytes;
        lockWorkers(workers);
        slot->state = SlotState::converted;
        raiseWorkerSignal(workers, WorkerSignal::workDone);
    }
    unlockWorkers(workers);
}

// Two pieces for each worker: one being converted while the next waits,
// and the one the reader holds.
std::size_t slotsFor(std::size_t workers) { return 2 * workers + 1; }

}  // namespace

void releasePiecesAhead(PiecesAhead* pieces) {
    lockWorkers(*pieces->workers);
    pieces->ending = true;
    raiseWorkerSignal(*pieces->workers, WorkerSignal::workHandedOut);
    unlockWorkers(*pieces->workers);
    joinWorkers(*pieces->workers);
    delete pieces;
}

std::size_t piecesAheadWorkersPaying() {
    const std::size_t processors = processorsAvailable();
    // A worker takes about twice as long to convert a piece as the reading
    // thread takes to make its refill lines: three workers keep ahead of
    // it, with a processor left for the writer thread where there are five.
    constexpr std::size_t enough = 3;
    return processors <= 1 ? 0 : std::min(enough, processors - 1);
}

Owned<PiecesAhead, releasePiecesAhead> startPiecesAhead(std::size_t workers,
                                                        const PieceTally& tally) {
    Owned<PiecesAhead, releasePiecesAhead> pieces(new PiecesAhead);
    workers = std::min(workers, mostWorkers);
    pieces->slots.resize(slotsFor(workers));
    for (std::size_t i = 0; i < workers; ++i)
        pieces->forms.push_back(std::make_unique<Cp932Forms>());
    pieces->afterCarriageReturn = tally.afterCarriageReturn;
    std::size_t running = 0;
    while (running < workers && startWorker(*pieces->workers, convertPieces, pieces.get()))
        ++running;
    if (running == 0) return nullptr;
    return pieces;
}

// The slots are used in turn: those after the ones out and the one the
// reader holds are free.
bool roomForPiece(const PiecesAhead& pieces) {
    const std::size_t held = pieces.held == PiecesAhead::noSlot ? 0 : 1;
    return pieces.out + held < pieces.slots.size();
}

// cppcheck-suppress constParameter ; the text is handed back to be written
std::string& textOfNextPiece(PiecesAhead& pieces) {
    assert(roomForPiece(pieces));
    return pieces.slots[pieces.nextHandedOut].text;
}

void handOutPiece(PiecesAhead& pieces) {
    assert(roomForPiece(pieces));
    Slot& slot = pieces.slots[pieces.nextHandedOut];
    const std::string& text = slot.text;
    slot.tally = PieceTally{};
    slot.tally.afterCarriageReturn = pieces.afterCarriageReturn;
    if (!text.empty()) pieces.afterCarriageReturn = text.back() == '\r';
    lockWorkers(*pieces.workers);
    slot.state = SlotState::handedOut;
    ++pieces.out;
    raiseWorkerSignal(*pieces.workers, WorkerSignal::workHandedOut);
    unlockWorkers(*pieces.workers);
    pieces.nextHandedOut = (pieces.nextHandedOut + 1) % pieces.slots.size();
}

bool piecesOut(const PiecesAhead& pieces) { return pieces.out > 0; }

std::string_view takeOldestPiece(PiecesAhead& pieces, PieceTally& tally) {
    assert(pieces.out > 0);
    Workers& workers = *pieces.workers;
    lockWorkers(workers);
    if (pieces.held != PiecesAhead::noSlot) pieces.slots[pieces.held].state = SlotState::free;
    Slot& slot = pieces.slots[pieces.nextTaken];
    while (slot.state != SlotState::converted) awaitWorkerSignal(workers, WorkerSignal::workDone);
    slot.state = SlotState::taken;
    --pieces.out;
    unlockWorkers(workers);
    pieces.held = pieces.nextTaken;
    pieces.nextTaken = (pieces.nextTaken + 1) % pieces.slots.size();
    for (MissingInLine missing : slot.tally.missing) {
        missing.offset += tally.convertedBefore;
        missing.line += tally.lineEnds;
        tally.missing.push_back(missing);
    }
    tally.convertedBefore += slot.tally.convertedBefore;
    tally.lineEnds += slot.tally.lineEnds;
    if (!slot.text.empty()) tally.afterCarriageReturn = slot.tally.afterCarriageReturn;
    return slot.converted;
}

}  // namespace tovak
