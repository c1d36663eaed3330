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

// The bits set in a mask, by adding neighbouring counts in place (the
// processors the build is made for need not count them in one instruction).
std::uint64_t bitsSet(std::uint64_t mask) {
    mask -= (mask >> 1) & 0x5555555555555555u;
    mask = (mask & 0x3333333333333333u) + ((mask >> 2) & 0x3333333333333333u);
    mask = (mask + (mask >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return (mask * 0x0101010101010101u) >> 56;
}

// The line ends of text as the line reader takes them: CR LF is one line
// end, a lone CR or LF one each, and an LF after a CR at the end of the text
// before belongs to it. A block of 64 bytes is counted at once from its masks
// of CRs and LFs: every CR, and every LF that follows none.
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

void addLineEnds(std::string_view text, std::uint64_t& lineEnds, bool& afterCarriageReturn) {
    if (text.empty()) return;
    lineEnds += lineEndsIn(text, afterCarriageReturn);
    afterCarriageReturn = text.back() == '\r';
}

// Counts the line ends of text, which a Ctrl-Z may end. When characters in
// it became 〓, its lines are converted one by one to find out which: the
// whole text converts to the same bytes as its lines one after another.
void countLines(Utf8Input& input, std::string_view text, bool findMissing) {
    if (!findMissing) {
        if (!text.empty() && text.back() == ctrlZ) text.remove_suffix(1);
        addLineEnds(text, input.lineEnds, input.afterCarriageReturn);
        return;
    }
    std::uint64_t offset = input.convertedBefore;
    std::string lineRoom;
    std::size_t at = 0;
    for (;;) {
        bool lowBefore = false;
        const std::size_t n = findLineEnd(text.data() + at, text.size() - at, lowBefore);
        const std::string_view line = text.substr(at, n);
        if (!line.empty()) {
            input.afterCarriageReturn = false;
            const Cp932Text part = convertToCp932(input.forms, line, lineRoom);
            if (part.replaced > 0)
                input.missing.push_back(MissingInLine{offset, input.lineEnds + 1, part.replaced});
            offset += part.bytes.size();
        }
        at += n;
        if (at == text.size() || text[at] == ctrlZ) return;
        const char end = text[at++];
        ++offset;
        if (end == '\r' || !input.afterCarriageReturn) ++input.lineEnds;
        input.afterCarriageReturn = end == '\r';
    }
}

// Converts the next raw bytes of the file (none at its end): a character
// cut off at their end waits for the rest, and a Ctrl-Z ends the text.
std::string_view convertChunk(Utf8Input& input, std::string_view raw) {
    std::string joined;
    std::string_view text = raw;
    if (!input.cutCharacter.empty()) {
        joined = std::move(input.cutCharacter);
        joined.append(raw);
        text = joined;
        input.cutCharacter.clear();
    }
    if (const std::size_t z = text.find(ctrlZ); z != std::string_view::npos) {
        text = text.substr(0, z + 1);
        input.stopped = true;
    } else if (!raw.empty()) {
        const std::size_t cut = cutCharacterStart(text);
        input.cutCharacter.assign(text.substr(cut));
        text = text.substr(0, cut);
    }
    input.convertedBefore += input.converted.size();
    const Cp932Text result = convertToCp932(input.forms, text, input.convertedRoom);
    input.converted = result.bytes;
    countLines(input, text, result.replaced > 0);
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
        addLineEnds(part, lineEnds, afterCarriageReturn);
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
    input.convertedBefore = start.bytes;
    if (start.bytes > 0) input.lineEnds = lineEndsOfStart(reader.file.name, start.bytes);
    input.afterCarriageReturn = start.afterCarriageReturn;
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

std::string_view readUtf8Chunk(LineReader& reader) {
    Utf8Input& input = *reader.utf8;
    while (!input.stopped) {
        const std::string_view raw = nextRawSlice(reader, input);
        const std::string_view converted = convertChunk(input, raw);
        // Raw bytes that only began a character give nothing yet.
        if (!converted.empty() || raw.empty()) return converted;
    }
    return {};
}

// The reader has taken the bytes of the current chunk before its unread
// ones: a line counts once any of its bytes are taken.
MissingCharacters missingCharacters(const LineReader& reader) {
    MissingCharacters missing;
    const Utf8Input* input = reader.utf8.get();
    if (input == nullptr) return missing;
    const std::uint64_t taken =
        input->convertedBefore + (input->converted.size() - reader.unread.size());
    for (const MissingInLine& line : input->missing) {
        if (line.offset >= taken) break;
        if (missing.count == 0) missing.firstLine = line.line;
        missing.count += line.count;
    }
    return missing;
}

}  // namespace tovak
