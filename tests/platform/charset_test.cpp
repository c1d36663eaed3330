// The text conversions between UTF-8 and code page 932, the same on every
// system: what converts, what becomes the geta mark, what is counted.
#include "platform/charset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/unicodeforms.h"
#include "support.h"

namespace tovak {
namespace {

using testing::sjis;

class Charset : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!charsetConversionAvailable())
            GTEST_SKIP() << "this C library has no converter for code page 932";
    }
};

TEST_F(Charset, Utf8ToCp932) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string cp932;
        std::size_t replaced;
    };
    const std::string geta = std::string(missingCharacterCp932);
    const std::vector<Case> cases = {
        {"nothing", "", "", 0},
        {"ASCII with a backslash and a tilde", "a\\b~c\r\n", "a\\b~c\r\n", 0},
        {"kanji, kana and half-width kana", "会議　かいぎ ｶｲｷﾞ", sjis("会議　かいぎ ｶｲｷﾞ"), 0},
        {"NEC and IBM characters", "①㈱纊", "\x87\x40\x87\x8A\xFA\x5C", 0},  // ①㈱纊
        {"the geta mark itself", "〓", geta, 0},
        {"JIS forms as code page 932 has them", "〜‖−¢£¬", sjis("～∥－￠￡￢"), 0},
        {"an emoji code page 932 lacks",
         "a\xF0\x9F\x8E\x82"
         "b",
         "a" + geta + "b", 1},
        {"a character beyond code page 932 in the BMP",
         "\xE2\x82\xAC"
         "1",
         geta + "1", 1},
        {"a stray continuation byte",
         "a\x80"
         "b",
         "a" + geta + "b", 1},
        {"a character cut off in the middle",
         "\xE4\xBC"
         "abc",
         geta + "abc", 1},
        {"a character cut off by the end", "abc\xE4\xBC", "abc" + geta, 1},
        {"an overlong slash", "\xC0\xAF", geta + geta, 2},
        {"a surrogate", "\xED\xA0\x80", geta, 1},
        {"bytes that cannot begin a character", "\xFE\xFF", geta + geta, 2},
    };
    for (const Case& c : cases) {
        const ConvertedText converted = utf8ToCp932(c.utf8);
        EXPECT_EQ(converted.text, c.cp932) << c.what;
        EXPECT_EQ(converted.replaced, c.replaced) << c.what;
    }
}

TEST_F(Charset, Cp932ToUtf8) {
    struct Case {
        const char* what;
        std::string cp932;
        std::string utf8;
        std::size_t replaced;
    };
    const std::string mark = std::string(replacementCharacterUtf8);
    const std::vector<Case> cases = {
        {"nothing", "", "", 0},
        {"ASCII with a backslash and a tilde", "a\\b~c\r\n", "a\\b~c\r\n", 0},
        {"kanji, kana and half-width kana", sjis("会議　かいぎ ｶｲｷﾞ"), "会議　かいぎ ｶｲｷﾞ", 0},
        {"NEC and IBM characters", "\x87\x40\x87\x8A\xED\x40\xFA\x5C", "①㈱纊纊", 0},  // ①㈱纊纊
        {"a lead byte cut off by the end", "ab\x88", "ab" + mark, 1},
        {"a byte no character begins with",
         "a\xFD"
         "b",
         "a" + mark + "b", 1},
    };
    for (const Case& c : cases) {
        const ConvertedText converted = cp932ToUtf8(c.cp932);
        EXPECT_EQ(converted.text, c.utf8) << c.what;
        EXPECT_EQ(converted.replaced, c.replaced) << c.what;
    }
}

TEST_F(Charset, EveryCp932CharacterGoesThereAndBack) {
    // Every double-byte character of the code page that has a UTF-8 form comes
    // back as the bytes it was, save the ones the code page holds twice (the
    // NEC-selected IBM characters and a few signs), which come back as the
    // form it maps them to.
    std::size_t roundTrips = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const ConvertedText utf8 = cp932ToUtf8(bytes);
            if (utf8.replaced != 0) continue;
            const ConvertedText back = utf8ToCp932(utf8.text);
            EXPECT_EQ(back.replaced, 0U) << std::hex << lead << trail;
            EXPECT_EQ(cp932ToUtf8(back.text).text, utf8.text) << std::hex << lead << trail;
            if (back.text == bytes) ++roundTrips;
        }
    }
    EXPECT_GT(roundTrips, 7000U);
}

TEST(Utf8Characters, LengthsOfWellFormedAndMalformedCharacters) {
    struct Case {
        std::string bytes;
        std::size_t wellFormed;
        std::size_t malformed;
    };
    const std::vector<Case> cases = {
        {"a", 1, 1},
        {"\xC3\xA9", 2, 2},
        {"\xE4\xBC\x9A", 3, 3},
        {"\xF0\x9F\x8E\x82", 4, 4},
        {"\xE4\xBC", 0, 2},
        {"\xE4"
         "a",
         0, 1},
        {"\x80", 0, 1},
        {"\xC1\xBF", 0, 1},
        {"\xF5\x80\x80", 0, 1},
        {"\xF4\x90\x80\x80", 0, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstUtf8Character(c.bytes).bytes, c.wellFormed)
            << ::testing::PrintToString(c.bytes);
        if (c.wellFormed == 0) {
            EXPECT_EQ(malformedUtf8Length(c.bytes), c.malformed)
                << ::testing::PrintToString(c.bytes);
        }
    }
}

}  // namespace
}  // namespace tovak
