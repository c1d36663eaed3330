#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"

namespace tovak {
namespace {

std::vector<std::string> readAll(std::string_view bytes) {
    InputFile file = memoryInput(bytes);
    std::vector<std::string> lines;
    std::string_view line;
    while (readLine(file, line)) lines.emplace_back(line);
    return lines;
}

using Lines = std::vector<std::string>;

TEST(ReadLine, EveryLineEndEndsALine) {
    struct Case { std::string bytes; Lines lines; };
    const std::vector<Case> cases = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\nb", {"a", "", "b"}},       // CR LF, then a lone LF: an empty line
        {"a\n\rb", {"a", "", "b"}},         // LF CR is two line ends
        {"a\r\r\nb", {"a", "", "b"}},
        {"last", {"last"}},                 // the last line needs no line end
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\x1A" "b\r\nc", {"a"}},          // Ctrl-Z ends the file wherever it stands
        {"a\r\n\x1A\r\nb", {"a"}},
        {"\x1A" "a", {}},
        {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},  // NUL is a byte like any other
    };
    for (const Case& c : cases) EXPECT_EQ(readAll(c.bytes), c.lines) << ::testing::PrintToString(c.bytes);
}

// The line end is looked for in blocks of 64 and 16 bytes and then byte by
// byte, with 32-byte vectors where the processor has them and without:
// every length up to past two blocks, with a control byte (tab, form feed)
// at the start, in the middle or at the end of the line, or none.
TEST(ReadLine, FindsTheEndWithAndWithoutWideVectors) {
    for (std::size_t length = 0; length <= 200; ++length) {
        for (const std::size_t at : {std::size_t{0}, length / 3, length - 1, length}) {
            for (const char end : {'\r', '\n', '\x1A'}) {
                std::string bytes(length, 'x');
                if (at < length) bytes[at] = at % 2 ? '\t' : '\x0C';
                bytes += end;
                bytes += "tail\r";
                bool wideLow = false;
                bool narrowLow = false;
                EXPECT_EQ(findLineEnd(bytes.data(), bytes.size(), wideLow), length) << length << " " << at;
                EXPECT_EQ(findLineEndFrom(bytes.data(), bytes.size(), 0, narrowLow), length) << length << " " << at;
                EXPECT_EQ(wideLow, at < length) << length << " " << at;
                EXPECT_EQ(narrowLow, at < length) << length << " " << at;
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
            InputFile file = memoryInput(bytes);
            std::string_view line;
            ASSERT_TRUE(readLine(file, line));
            EXPECT_EQ(line, text) << length << " " << at;
            EXPECT_EQ(file.controlBytesInLine, at < length) << length << " " << at;
            ASSERT_TRUE(readLine(file, line));
            EXPECT_EQ(line, "tail");
            EXPECT_FALSE(readLine(file, line));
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

TEST(WriteLine, EndsEachLineWithCrLf) {
    OutputFile out = memoryOutput();
    writeLine(out, "abc");
    writeLine(out, "");
    EXPECT_EQ(bufferedBytes(out), "abc\r\n\r\n");
}

TEST(WriteLine, AMemoryOutputStopsAtItsLimit) {
    OutputFile out = memoryOutput(10);
    writeLine(out, "12345678");
    EXPECT_THROW(writeLine(out, "x"), OutputLimitReached);
}

}  // namespace
}  // namespace tovak
