// A UTF-8 text converted to code page 932 a piece at a time, with its line
// ends counted as the line reader takes them and the lines where characters
// became 〓 noted: one piece at a time on the reading thread, or several
// ahead of it on workers (platform/workers.h), each with a table of forms
// of its own, taken back in the order they were handed out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/owned.h"
#include "text/cp932forms.h"

namespace tovak {

// The lines of a UTF-8 input in which characters that code page 932 lacks
// became 〓: the bytes of code page 932 before the line's text (or its part
// in a piece), its line number, and how many.
struct MissingInLine {
    std::uint64_t offset;
    std::uint64_t line;
    std::uint64_t count;
};

// What the pieces converted so far hold.
struct PieceTally {
    std::uint64_t convertedBefore = 0;   // bytes of code page 932 before the next piece
    std::uint64_t lineEnds = 0;          // line ends converted
    bool afterCarriageReturn = false;    // an LF that comes next ends no line of its own
    std::vector<MissingInLine> missing;  // in file order
};

// The line ends of text as the line reader takes them, after a text that
// ended in a CR or not.
std::uint64_t lineEndsIn(std::string_view text, bool afterCarriageReturn);

// Converts the next piece of the text (whole characters; a Ctrl-Z may end
// it) into room and counts its lines into tally.
Cp932Text convertPiece(Cp932Forms& forms, std::string_view text, PieceTally& tally,
                       std::string& room);

// The pieces of one input on their way through the workers.
struct PiecesAhead;
void releasePiecesAhead(PiecesAhead* pieces);

// The workers that pay for converting ahead on this system: none on one
// processor, where they would only take turns with the reading.
std::size_t piecesAheadWorkersPaying();

// Starts workers (at most mostWorkers) for the pieces after those in
// tally; none when not one could be started.
Owned<PiecesAhead, releasePiecesAhead> startPiecesAhead(std::size_t workers,
                                                        const PieceTally& tally);

// Whether another piece may be handed out now.
bool roomForPiece(const PiecesAhead& pieces);
// Where the next piece's text is put, when there is room for it: whole
// characters, which a Ctrl-Z may end.
std::string& textOfNextPiece(PiecesAhead& pieces);
// Hands the next piece, its text put, to the workers.
void handOutPiece(PiecesAhead& pieces);
// Whether a piece handed out has not been taken back.
bool piecesOut(const PiecesAhead& pieces);

// Waits for the oldest piece handed out and adds what it holds to tally,
// as convertPiece would have: its bytes stay valid until the next take.
std::string_view takeOldestPiece(PiecesAhead& pieces, PieceTally& tally);

}  // namespace tovak
