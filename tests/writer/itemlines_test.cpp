#include "writer/itemlines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support.h"
#include "text/bytestring.h"
#include "text/sjis.h"

namespace tovak {
namespace {

using testing::memoryWriter;
using testing::outputLines;
using Lines = std::vector<std::string>;

const std::string prefix = "1995/05/10(WED) ";  // 16 bytes
const std::string head = "1995/05/10 10:00 ";   // bytes 1-17 of an entry
const std::string blanks22(22, ' ');
const std::string dbcs = "\x88\x9F";  // 亜

// Writes the entry as the reader would hand it out, padded.
void writeEntry(RefillWriter& writer, const std::string& entry) {
    writeItemLines(writer, prefix, testing::PaddedCopy(entry).text());
}

Lines wrap(std::uint8_t width, const std::string& entry) {
    RefillWriter writer = memoryWriter(width);
    writeEntry(writer, entry);
    EXPECT_EQ(writer.linesOnPage, outputLines(writer).size());
    return outputLines(writer);
}

TEST(ItemLines, CutsAroundTheWidth) {
    struct Case {
        const char* what;
        std::uint8_t width;
        std::string entry;
        Lines lines;
    };
    const std::string t36(36, 't');
    const std::vector<Case> cases = {
        {"W 58, 53 bytes fit", 58, head + t36, {prefix + "10:00 " + t36}},
        {"W 58, byte 54 wraps alone",
         58,
         head + t36 + "u",
         {prefix + "10:00 " + t36, blanks22 + "u"}},
        {"W 58, a character at 53-54 wraps whole",
         58,
         head + std::string(35, 't') + dbcs,
         {prefix + "10:00 " + std::string(35, 't'), blanks22 + dbcs}},
        {"W 58, a character at 52-53 stays",
         58,
         head + std::string(34, 't') + dbcs + "u",
         {prefix + "10:00 " + std::string(34, 't') + dbcs, blanks22 + "u"}},
        {"W 40, 18 text bytes make one line of 40",
         40,
         head + std::string(18, 't'),
         {prefix + "10:00 " + std::string(18, 't')}},
        {"W 40, a character at 35-36",
         40,
         head + std::string(17, 't') + dbcs,
         {prefix + "10:00 " + std::string(17, 't'), blanks22 + dbcs}},
        {"W 40, exactly W - 4 bytes",
         40,
         head + std::string(19, 't'),
         {prefix + "10:00 " + std::string(18, 't'), blanks22 + "t"}},
        {"short entry, no text", 40, "1995/05/10 10:00", {prefix + "10:00"}},
        {"short entry, no time", 40, "1995/05/10", {prefix}},
        {"entry of 17 bytes", 58, head, {prefix + "10:00 "}},
        // Continuation lines hold W - 22 bytes; a character at the cut moves down.
        {"W 40, continuation of exactly 18",
         40,
         head + std::string(18, 'a') + std::string(18, 'b'),
         {prefix + "10:00 " + std::string(18, 'a'), blanks22 + std::string(18, 'b')}},
        {"W 40, continuation cut before a character",
         40,
         head + std::string(18, 'a') + std::string(17, 'b') + dbcs + "c",
         {prefix + "10:00 " + std::string(18, 'a'), blanks22 + std::string(17, 'b'),
          blanks22 + dbcs + "c"}},
        {"W 40, continuation cut after a character",
         40,
         head + std::string(18, 'a') + std::string(16, 'b') + dbcs + "cd",
         {prefix + "10:00 " + std::string(18, 'a'), blanks22 + std::string(16, 'b') + dbcs,
          blanks22 + "cd"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap(c.width, c.entry), c.lines) << c.what;
}

TEST(ItemLines, DoubleByteTextWrapsOnCharacterBoundaries) {
    // The worked example's entry: A, then double-byte text with one ASCII 2.
    const std::string entry =
        "1995/05/12 13:00 " + testing::sjis("A東京本社で新製品の発表2会と懇親会に出席する予定です");
    const Lines lines = wrap(40, entry);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1995/05/10(WED) 13:00 " + testing::sjis("A東京本社で新製品"));
    EXPECT_EQ(lines[1], blanks22 + testing::sjis("の発表2会と懇親会"));
    EXPECT_EQ(lines[2], blanks22 + testing::sjis("に出席する予定です"));
}

// Random entries mixing ASCII, double-byte characters, half-width katakana
// and stray lead-set bytes, at every width: no line is longer than the width,
// no line ends on a lead byte, and the pieces put together give back the text.
TEST(ItemLines, PropertiesHoldForGeneratedEntries) {
    std::mt19937 random(20261220);
    const std::vector<std::string> atoms = {"a",        " ",        "7",        "\xB1",
                                            "\x88\x9F", "\x82\xA0", "\x81\x40", "\x9F",
                                            "\xE0\xFC", "\x40",     "\x81"};
    for (int round = 0; round < 4000; ++round) {
        const auto width = static_cast<std::uint8_t>(40 + random() % 216);
        std::string entry = head;
        const std::size_t target = random() % 256;
        while (entry.size() < target) entry += atoms[random() % atoms.size()];
        entry = std::string(cutToCapacity(entry, 255));
        RefillWriter writer = memoryWriter(width);
        writeEntry(writer, entry);
        const Lines lines = outputLines(writer);
        std::string text;
        std::size_t position = 17;  // where the next piece starts in the entry, less one
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            ASSERT_LE(line.size(), width) << "line " << i << " of round " << round;
            ASSERT_GE(line.size(), 22u);
            EXPECT_EQ(line.substr(0, 22), i == 0 ? prefix + "10:00 " : blanks22);
            const std::string piece = line.substr(22);
            text += piece;
            position += piece.size();
            if (!piece.empty() && i + 1 < lines.size()) {
                EXPECT_NE(charTypeAt(entry, position), CharType::leadByte) << "round " << round;
            }
        }
        EXPECT_EQ(text, std::string(restOf(entry, 18))) << "round " << round;
    }
}

}  // namespace
}  // namespace tovak
