#include "text/linereader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "text/bytevectors.h"
#include "writer/outputbuffer.h"

namespace tovak {
namespace {

std::vector<std::string> readAll(std::string_view bytes) {
    LineReader file = memoryInput(bytes);
    std::vector<std::string> lines;
    Line line;
    while (readLine(file, line)) lines.emplace_back(line.text);
    return lines;
}

using Lines = std::vector<std::string>;

TEST(ReadLine, EveryLineEndEndsALine) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\nb", {"a", "", "b"}},  // CR LF, then a lone LF: an empty line
        {"a\n\rb", {"a", "", "b"}},    // LF CR is two line ends
        {"a\r\r\nb", {"a", "", "b"}},
        {"last", {"last"}},  // the last line needs no line end
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\x1A"
         "b\r\nc",
         {"a"}},  // Ctrl-Z ends the file wherever it stands
        {"a\r\n\x1A\r\nb", {"a"}},
        {"\x1A"
         "a",
         {}},
        {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},  // NUL is a byte like any other
    };
    for (const Case& c : cases)
        EXPECT_EQ(readAll(c.bytes), c.lines) << ::testing::PrintToString(c.bytes);
}

// The line end is looked for in blocks of 64 bytes and then byte by byte,
// and one byte at a time by the plain twin: every length up to past two
// blocks, with a control byte (tab, form feed) at the start, in the middle or
// at the end of the line, or none.
TEST(ReadLine, FindsTheEndInBlocksAndByteByByte) {
    for (std::size_t length = 0; length <= 200; ++length) {
        for (const std::size_t at : {std::size_t{0}, length / 3, length - 1, length}) {
            for (const char end : {'\r', '\n', '\x1A'}) {
                std::string bytes(length, 'x');
                if (at < length) bytes[at] = at % 2 ? '\t' : '\x0C';
                bytes += end;
                bytes += "tail\r";
                bool blockLow = false;
                bool plainLow = false;
                EXPECT_EQ(findLineEnd(bytes.data(), bytes.size(), blockLow), length)
                    << length << " " << at;
                EXPECT_EQ(findLineEndPlain(bytes.data(), bytes.size(), plainLow), length)
                    << length << " " << at;
                EXPECT_EQ(blockLow, at < length) << length << " " << at;
                EXPECT_EQ(plainLow, at < length) << length << " " << at;
            }
        }
    }
}

// The same through readLine, which also tells whether a line holds control bytes.
TEST(ReadLine, FindsTheEndAndAnyControlByteAtEveryOffset) {
    for (std::size_t length = 0; length <= 140; ++length) {
        for (const std::size_t at : {std::size_t{0}, length / 2, length - 1, length}) {
            std::string text(length, 'x');
            if (at < length) text[at] = at % 2 ? '\t' : '\x0C';
            const std::string bytes = text + "\r\n" + "tail" + "\r";
            LineReader file = memoryInput(bytes);
            Line line;
            ASSERT_TRUE(readLine(file, line));
            EXPECT_EQ(line.text.view(), text) << length << " " << at;
            EXPECT_EQ(line.mayHoldControlBytes, at < length) << length << " " << at;
            ASSERT_TRUE(readLine(file, line));
            EXPECT_EQ(line.text.view(), "tail");
            EXPECT_FALSE(readLine(file, line));
        }
    }
}

// Every line comes padded: the readAllowance bytes after its text lie in the
// input's bytes, or in the spill buffer for a line near their end. Lines of
// many lengths, each with every count of bytes after it up to past the
// allowance.
TEST(ReadLine, EveryLineIsPaddedWithinTheInputOrTheSpill) {
    const auto within = [](const char* from, const char* to, const char* start, const char* end) {
        return std::less_equal<>()(start, from) && std::less_equal<>()(to, end);
    };
    for (const std::size_t length : {0u, 1u, 17u, 40u, 100u, 254u, 255u, 300u}) {
        for (std::size_t after = 0; after <= readAllowance + 8; ++after) {
            const std::string bytes = std::string(length, 'x') + "\r\n" + std::string(after, 'y');
            LineReader file = memoryInput(bytes);
            Line line;
            while (readLine(file, line)) {
                const char* const from = line.text.data();
                const char* const to = from + line.text.size() + readAllowance;
                const char* const spill = file.spill.bytes;
                EXPECT_TRUE(within(from, to, bytes.data(), bytes.data() + bytes.size()) ||
                            within(from, to, spill, spill + sizeof file.spill.bytes))
                    << length << " " << after;
            }
        }
    }
}

TEST(ReadLine, KeepsTheFirst255BytesOfALongLine) {
    const std::string longLine = std::string(255, 'x') + std::string(45, 'y');
    EXPECT_EQ(readAll(longLine + "\r\nnext"), (Lines{std::string(255, 'x'), "next"}));
    EXPECT_EQ(readAll(std::string(255, 'z')), (Lines{std::string(255, 'z')}));
}

TEST(ReadLine, ACutNeverKeepsHalfACharacter) {
    // 253 ASCII bytes, then 亜 at bytes 254-255: the cut after 255 keeps it.
    const std::string whole = std::string(253, 'a') + "\x88\x9F" + "tail";
    EXPECT_EQ(readAll(whole), (Lines{whole.substr(0, 255)}));
    // 254 ASCII bytes, then 亜 at bytes 255-256: only 254 bytes are kept.
    const std::string split = std::string(254, 'a') + "\x88\x9F" + "tail";
    EXPECT_EQ(readAll(split), (Lines{std::string(254, 'a')}));
    // A line of exactly 255 bytes is not cut, whatever its last byte.
    const std::string exact = std::string(254, 'a') + "\x88";
    EXPECT_EQ(readAll(exact), (Lines{exact}));
}

// The byte masks of the vector code and of their plain twins agree on every
// byte value at every place of a block.
TEST(ByteVectors, TheMasksMatchTheirPlainTwins) {
    for (unsigned value = 0; value < 256; ++value) {
        for (std::size_t at = 0; at < wideBlock; ++at) {
            std::string block(wideBlock, 'x');
            block[at] = static_cast<char>(value);
            block[(at * 7 + 3) % wideBlock] = static_cast<char>(255 - value);
            for (const unsigned highest : {0x1Au, 0x00u, 0xFFu})
                ASSERT_EQ(lowBytesIn64(block.data(), static_cast<unsigned char>(highest)),
                          lowBytesIn64Plain(block.data(), static_cast<unsigned char>(highest)))
                    << value << " " << at;
            ASSERT_EQ(highBytesIn64(block.data()), highBytesIn64Plain(block.data()))
                << value << " " << at;
            for (const char byte : {'\r', '\n', static_cast<char>(value)})
                ASSERT_EQ(equalBytesIn64(block.data(), byte),
                          equalBytesIn64Plain(block.data(), byte))
                    << value << " " << at;
            const char* narrow = block.data() + at / narrowBlock * narrowBlock;
            ASSERT_EQ(leadBytesIn16(narrow), leadBytesIn16Plain(narrow)) << value << " " << at;
        }
    }
}

}  // namespace
}  // namespace tovak
