// Reading an input file written in UTF-8, or in UTF-16 with a byte-order
// mark (utf16.h), taken into UTF-8 first: its bytes are converted to code
// page 932 chunk by chunk as they are read, before the line reader splits
// them, so that every later step sees the bytes the same text has in a
// Shift-JIS file. The byte-order mark is dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/cp932forms.h"
#include "text/utf16.h"
#include "text/utf8pieces.h"

namespace tovak {

struct LineReader;

// The conversion's state between chunks.
struct Utf8Input {
    std::string_view converted;         // the current chunk in code page 932
    std::string convertedRoom;          // where it is, converted on the reading thread
    std::string cutCharacter;           // the start of a character that the last chunk cut off
    std::string_view rawLeft;           // the file's bytes read and not yet converted
    std::uint64_t convertedBefore = 0;  // bytes of code page 932 in the chunks before
    PieceTally tally;                   // of the chunks converted, the current one's included
    bool stopped = false;               // a Ctrl-Z was met: nothing after it is read
    bool ended = false;                 // the last piece has been handed out
    bool oneConverted = false;          // the first chunk is read
    Cp932Forms forms;                   // the characters' code page 932 forms met so far
    // From its second chunk on, an input is converted ahead on this many
    // workers (none: one chunk at a time on the reading thread).
    std::size_t workers = piecesAheadWorkersPaying();
    Owned<PiecesAhead, releasePiecesAhead> ahead;  // once started
    // A UTF-16 file: its bytes taken into UTF-8 a slice at a time, then
    // converted as a UTF-8 file's are.
    Utf16Order utf16 = Utf16Order::none;
    Utf16Decoder decoder;
    std::string transcoded;  // the current slice in UTF-8
};

// How an input is read, by its start.
enum class InputCharset {
    shiftJis,
    utf8,              // converted to code page 932 as it is read
    utf8Unconverted,   // UTF-8, but the system cannot convert it: read as it is
    utf16,             // UTF-16 with a byte-order mark, converted as UTF-8 is
    utf16Unconverted,  // UTF-16, but the system cannot convert it: read as it is
    // ASCII in all of the first chunk, which reads the same either way: the
    // choice is made at the first byte beyond ASCII, when the reading comes
    // to it (chosenInputCharset).
    asciiSoFar,
};

// An input read as it stands while it has been ASCII, and what was chosen
// at its first byte beyond ASCII.
struct AsciiStart {
    bool open = false;  // no byte beyond ASCII met yet
    InputCharset chosen = InputCharset::asciiSoFar;
    std::uint64_t bytes = 0;           // the bytes handed out while open
    bool afterCarriageReturn = false;  // they end in a CR
    std::string joined;  // the chunk judged and the next, where the bytes judged run into it
};

// Looks at the start of an input that nothing has been read from yet: when
// it begins with a UTF-16 byte-order mark the input is read through the
// conversion from here on. Otherwise the choice is made at its first byte
// beyond ASCII, here when the first chunk holds one: when the bytes from
// there look like UTF-8 (utf8.h) and the system converts it, the input is
// read through the conversion from its start on.
InputCharset chooseInputCharset(LineReader& reader);

// What was chosen for an input that chooseInputCharset found asciiSoFar, once
// the reading has come to its first byte beyond ASCII (shiftJis once it has
// come to the end without one); asciiSoFar till then.
InputCharset chosenInputCharset(const LineReader& reader);

// For a reader that has just read the next chunk of an input found
// asciiSoFar (unread holds it; it is empty at the file's end): the chunk is
// taken as it stands while it is ASCII, and at the first byte beyond ASCII
// the choice is made and unread becomes what the reading goes on with.
void chooseAtFirstByteBeyondAscii(LineReader& reader);

// The next chunk of a UTF-8 input in code page 932; empty at its end.
std::string_view readUtf8Chunk(LineReader& reader);

// Characters that became 〓 in the lines read so far: how many, and the
// first such line's number (lines count from 1).
struct MissingCharacters {
    std::uint64_t count = 0;
    std::uint64_t firstLine = 0;
};
MissingCharacters missingCharacters(const LineReader& reader);

}  // namespace tovak
