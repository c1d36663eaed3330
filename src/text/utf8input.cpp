#include "text/utf8input.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <utility>

#include "platform/charset.h"
#include "text/bytevectors.h"
#include "text/cp932forms.h"
#include "text/linereader.h"
#include "text/utf8.h"

namespace tovak {

namespace {

// The raw bytes converted at a time, a quarter of a mapped window: their
// code page 932 text, up to twice as many bytes, is all that the conversion
// holds at once, so that a UTF-8 input costs little more memory than one in
// Shift-JIS.
constexpr std::size_t conversionSliceSize = std::size_t{256} * 1024;

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length a UTF-8 lead byte announces.
std::size_t announcedLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    return 2;
}

// Where a character that the end of bytes cuts off begins; bytes.size()
// when the last character is whole (or no character at all: that converts
// to 〓 where it stands).
std::size_t cutCharacterStart(std::string_view bytes) {
    std::size_t i = bytes.size();
    std::size_t continuations = 0;
    while (i > 0 && continuations < 3 && isContinuation(bytes[i - 1])) {
        --i;
        ++continuations;
    }
    if (i == 0) return bytes.size();
    const auto lead = static_cast<unsigned char>(bytes[i - 1]);
    if (lead < 0xC0) return bytes.size();
    return announcedLength(lead) > continuations + 1 ? i - 1 : bytes.size();
}

// Where the next piece of text (the character the last piece cut off,
// then the next raw bytes) ends: after a Ctrl-Z, which ends the reading, or
// before a character that the end of the raw bytes cuts off, which waits for
// those that follow; at the file's end, at its end.
std::size_t pieceEnd(Utf8Input& input, std::string_view text, bool atFileEnd) {
    input.cutCharacter.clear();
    if (const std::size_t z = text.find(ctrlZ); z != std::string_view::npos) {
        input.stopped = true;
        return z + 1;
    }
    if (atFileEnd) return text.size();
    const std::size_t cut = cutCharacterStart(text);
    input.cutCharacter.assign(text.substr(cut));
    return cut;
}

// Converts the next raw bytes of the file (none at its end) on the reading
// thread.
std::string_view convertChunk(Utf8Input& input, std::string_view raw) {
    std::string joined;
    std::string_view text = raw;
    if (!input.cutCharacter.empty()) {
        joined = input.cutCharacter;
        joined.append(raw);
        text = joined;
    }
    text = text.substr(0, pieceEnd(input, text, raw.empty()));
    input.convertedBefore = input.tally.convertedBefore;
    input.converted = convertPiece(input.forms, text, input.tally, input.convertedRoom).bytes;
    return input.converted;
}

// The next slice of the bytes read, in UTF-8; empty at the file's end.
std::string_view nextRawSlice(LineReader& reader, Utf8Input& input) {
    for (;;) {
        if (input.rawLeft.empty() && reader.file.handle.isOpen())
            input.rawLeft = readChunk(reader.file);
        const std::string_view slice = input.rawLeft.substr(0, conversionSliceSize);
        input.rawLeft.remove_prefix(slice.size());
        if (input.utf16 == Utf16Order::none) return slice;
        // A slice of one byte, or the first unit of a pair, gives nothing
        // yet: only the file's end is empty.
        input.transcoded = utf16ToUtf8(input.decoder, slice, slice.empty());
        if (!input.transcoded.empty() || slice.empty()) return input.transcoded;
    }
}

// The first byte beyond ASCII in a chunk read as it stands, or its size
// when it has none: then the chunk is taken.
std::size_t takeAsciiChunk(AsciiStart& start, std::string_view chunk) {
    std::size_t i = 0;
    while (i + wideBlock <= chunk.size() && highBytesIn64(chunk.data() + i) == 0) i += wideBlock;
    i += firstByteBeyondAscii(chunk.substr(i));
    if (i < chunk.size()) return i;
    start.bytes += chunk.size();
    if (!chunk.empty()) start.afterCarriageReturn = chunk.back() == '\r';
    return chunk.size();
}

// The line ends of the first bytes of a file, read again: those of the ASCII
// taken as it stands, counted only when the file turns out to be UTF-8 past
// its first read, for the numbers of the lines with a 〓. None when the file
// cannot be opened again.
std::uint64_t lineEndsOfStart(const std::string& name, std::uint64_t bytes) {
    InputFile file;
    if (openInputFile(name, file) != openedFine) return 0;
    std::uint64_t lineEnds = 0;
    bool afterCarriageReturn = false;
    while (bytes > 0) {
        const std::string_view chunk = readChunk(file);
        if (chunk.empty()) break;
        const std::string_view part =
            chunk.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(bytes, chunk.size())));
        lineEnds += lineEndsIn(part, afterCarriageReturn);
        afterCarriageReturn = part.back() == '\r';
        bytes -= part.size();
    }
    return lineEnds;  // the file closed as it is dropped, a read-only look
}

// Reads the input through the conversion from raw on: the bytes of the
// chunk in hand that are not yet taken, after what was taken as it stands.
void startConversion(LineReader& reader, std::string_view raw, Utf16Order utf16) {
    const AsciiStart& start = reader.asciiStart;
    reader.utf8 = std::make_unique<Utf8Input>();
    Utf8Input& input = *reader.utf8;
    input.rawLeft = raw;
    input.tally.convertedBefore = start.bytes;
    if (start.bytes > 0) input.tally.lineEnds = lineEndsOfStart(reader.file.name, start.bytes);
    input.tally.afterCarriageReturn = start.afterCarriageReturn;
    input.utf16 = utf16;
    input.decoder.order = utf16;
    reader.unread = readUtf8Chunk(reader);
}

}  // namespace

InputCharset chooseInputCharset(LineReader& reader) {
    const std::string_view peeked = peekInput(reader);
    const Utf16Order utf16 = utf16OrderOf(peeked);
    if (utf16 != Utf16Order::none) {
        if (!charsetConversionAvailable()) return InputCharset::utf16Unconverted;
        startConversion(reader, peeked.substr(utf16Mark(utf16).size()), utf16);
        return InputCharset::utf16;
    }
    reader.asciiStart.open = true;
    chooseAtFirstByteBeyondAscii(reader);
    return reader.asciiStart.chosen;
}

InputCharset chosenInputCharset(const LineReader& reader) { return reader.asciiStart.chosen; }

void chooseAtFirstByteBeyondAscii(LineReader& reader) {
    AsciiStart& start = reader.asciiStart;
    const std::string_view chunk = reader.unread;
    // A file may have more to come; bytes in memory have none.
    const bool more = reader.file.handle.isOpen();
    const std::size_t beyond = takeAsciiChunk(start, chunk);
    if (beyond == chunk.size()) {
        if (more && !chunk.empty()) return;  // still open
        start.open = false;
        start.chosen = InputCharset::shiftJis;
        return;
    }
    start.open = false;
    // Where the chunk ends among the bytes to judge, the next is read now and
    // the reading goes on with both, joined.
    if (more && chunk.size() - beyond < utf8SampleSize) {
        start.joined.assign(chunk);
        start.joined.append(readChunk(reader.file));
        reader.unread = start.joined;
    }
    if (!looksLikeUtf8(reader.unread.substr(beyond, utf8SampleSize))) {
        start.chosen = InputCharset::shiftJis;
    } else if (!charsetConversionAvailable()) {
        start.chosen = InputCharset::utf8Unconverted;
    } else {
        start.chosen = InputCharset::utf8;
        std::string_view raw = reader.unread;
        if (start.bytes == 0 && raw.starts_with(utf8ByteOrderMark))
            raw.remove_prefix(utf8ByteOrderMark.size());
        startConversion(reader, raw, Utf16Order::none);
    }
}

namespace {

// The next chunk converted on the reading thread, a piece at a time.
std::string_view readUtf8ChunkHere(LineReader& reader, Utf8Input& input) {
    while (!input.stopped && !input.ended) {
        const std::string_view raw = nextRawSlice(reader, input);
        input.ended = raw.empty();
        const std::string_view converted = convertChunk(input, raw);
        // Raw bytes that only began a character give nothing yet.
        if (!converted.empty() || raw.empty()) return converted;
    }
    return {};
}

// The next chunk, converted ahead on workers from the second on where more
// may come: the first is converted on the reading thread, so that a short
// input starts no thread. The pieces are handed out while there is room
// for them, then the oldest is taken back.
std::string_view readUtf8ChunkAhead(LineReader& reader, Utf8Input& input) {
    if constexpr (!fastPaths) return readUtf8ChunkHere(reader, input);
    const bool more = !input.rawLeft.empty() || reader.file.handle.isOpen();
    if (input.ahead == nullptr && input.workers > 0 && input.oneConverted && more &&
        !input.stopped && !input.ended) {
        input.ahead = startPiecesAhead(input.workers, input.tally);
        if (input.ahead == nullptr) input.workers = 0;  // the system starts no thread now
    }
    input.oneConverted = true;
    if (input.ahead == nullptr) return readUtf8ChunkHere(reader, input);
    PiecesAhead& ahead = *input.ahead;
    for (;;) {
        while (!input.stopped && !input.ended && roomForPiece(ahead)) {
            const std::string_view raw = nextRawSlice(reader, input);
            std::string& text = textOfNextPiece(ahead);
            text.assign(input.cutCharacter);
            text.append(raw);
            text.resize(pieceEnd(input, text, raw.empty()));
            input.ended = raw.empty();
            handOutPiece(ahead);
        }
        if (!piecesOut(ahead)) return {};
        input.convertedBefore = input.tally.convertedBefore;
        input.converted = takeOldestPiece(ahead, input.tally);
        if (!input.converted.empty()) return input.converted;
    }
}

}  // namespace

std::string_view readUtf8Chunk(LineReader& reader) {
    return readUtf8ChunkAhead(reader, *reader.utf8);
}

// The reader has taken the bytes of the current chunk before its unread
// ones: a line counts once any of its bytes are taken.
MissingCharacters missingCharacters(const LineReader& reader) {
    MissingCharacters missing;
    const Utf8Input* input = reader.utf8.get();
    if (input == nullptr) return missing;
    const std::uint64_t taken =
        input->convertedBefore + (input->converted.size() - reader.unread.size());
    for (const MissingInLine& line : input->tally.missing) {
        if (line.offset >= taken) break;
        if (missing.count == 0) missing.firstLine = line.line;
        missing.count += line.count;
    }
    return missing;
}

}  // namespace tovak
