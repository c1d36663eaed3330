#include "text/sjis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tovak {
namespace {

using enum CharType;

struct CharTypeCase {
    std::string bytes;
    std::vector<CharType> types;  // expected at positions 1..size
};

TEST(CharTypeAt, JudgesEachPositionByTheLeadRunBeforeIt) {
    const std::vector<CharTypeCase> cases = {
        // a b 亜 c: 0x62 is in the trail set, but nothing before it leads.
        {"\x61\x62\x88\x9F\x63", {singleByte, singleByte, leadByte, trailByte, singleByte}},
        // 亜亜: 0x9F is in both sets; the parity of the run decides.
        {"\x88\x9F\x88\x9F", {leadByte, trailByte, leadByte, trailByte}},
        // Half-width katakana (0xA1-0xDF) after ASCII, and after a double-byte character.
        {"a\xB1\xDF", {singleByte, singleByte, singleByte}},
        {"\x82\xA0\xB1", {leadByte, trailByte, singleByte}},
        // A run of five lead-set bytes: the fifth is a lead byte again.
        {"\x81\x81\x81\x81\x81", {leadByte, trailByte, leadByte, trailByte, leadByte}},
        // A trail-only byte after one lead byte is its trail; after two it is a character.
        {"\x81\x40", {leadByte, trailByte}},
        {"\x81\x81\x40", {leadByte, trailByte, singleByte}},
        // Bytes in neither set are single whatever stands before them.
        {"\x88\x20\x88\x0D", {leadByte, singleByte, leadByte, singleByte}},
        {"\x88\xFD\xFF", {leadByte, singleByte, singleByte}},
        // 0x80 and 0xA0 are trail bytes only: after a lead byte they are its trail.
        {"\x88\x80\x88\xA0\x80", {leadByte, trailByte, leadByte, trailByte, singleByte}},
    };
    for (const CharTypeCase& c : cases) {
        ASSERT_EQ(c.bytes.size(), c.types.size());
        for (std::size_t pos = 1; pos <= c.bytes.size(); ++pos)
            EXPECT_EQ(charTypeAt(c.bytes, pos), c.types[pos - 1])
                << "case " << ::testing::PrintToString(c.bytes) << " at " << pos;
    }
}

// Long texts, where the run before a position is judged sixteen bytes at a
// time: every position agrees with counting the lead-set bytes one by one,
// runs of sixteen and more included.
TEST(CharTypeAt, AgreesWithCountingByteByByteOnLongTexts) {
    std::mt19937 random(1995);
    const std::string bytes =
        "\x81\x9F\xE0\xFC\x80\xA0\x40\x7E\xFD\x20"
        "a\x88";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const std::size_t size = 1 + random() % 120;
        // Mostly lead-set bytes, so that long runs occur.
        while (text.size() < size)
            text += random() % 4 != 0 ? bytes[random() % 4] : bytes[random() % bytes.size()];
        for (std::size_t pos = 1; pos <= text.size(); ++pos) {
            const auto byte = static_cast<unsigned char>(text[pos - 1]);
            std::size_t run = 0;
            while (run + 1 < pos && isLeadByte(static_cast<unsigned char>(text[pos - 2 - run])))
                ++run;
            const CharType expected = !isTrailByte(byte) ? singleByte
                                      : run % 2 == 1     ? trailByte
                                      : isLeadByte(byte) ? leadByte
                                                         : singleByte;
            ASSERT_EQ(charTypeAt(text, pos), expected)
                << ::testing::PrintToString(text) << " at " << pos;
            ASSERT_EQ(startsDoubleByteAt(text, pos), expected == leadByte)
                << ::testing::PrintToString(text) << " at " << pos;
        }
    }
    EXPECT_FALSE(startsDoubleByteAt("\x88", 0));
    EXPECT_FALSE(startsDoubleByteAt("\x88", 2));
}

TEST(CharTypeAt, PositionsOutsideTheTextAreInvalid) {
    EXPECT_EQ(charTypeAt("abc", 0), invalid);
    EXPECT_EQ(charTypeAt("abc", 4), invalid);
    EXPECT_EQ(charTypeAt("", 1), invalid);
}

TEST(ByteSets, MatchTheirRanges) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(isLeadByte(byte), (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) << b;
        EXPECT_EQ(isTrailByte(byte), (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC)) << b;
    }
}

}  // namespace
}  // namespace tovak
