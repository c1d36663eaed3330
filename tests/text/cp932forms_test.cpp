// The table of code page 932 forms gives the system converter's own bytes:
// for every character of the Basic Multilingual Plane alone, for all of them
// in one text, and for texts that mix characters of every length with
// malformed and cut-off bytes.
#include "text/cp932forms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "platform/unicodeforms.h"

namespace tovak {
namespace {

class Cp932FormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!charsetConversionAvailable())
            GTEST_SKIP() << "this C library has no converter for code page 932";
    }
};

std::string utf8Of(char32_t codePoint) {
    std::string out;
    appendUtf8(codePoint, out);
    return out;
}

// What the table gives for utf8, compared with the converter's bytes.
void expectConverterBytes(Cp932Forms& forms, const std::string& utf8, const std::string& what) {
    const ConvertedText expected = utf8ToCp932(utf8);
    std::string room = "left over from before";
    const Cp932Text converted = convertToCp932(forms, utf8, room);
    EXPECT_EQ(converted.bytes, expected.text) << what;
    EXPECT_EQ(converted.replaced, expected.replaced) << what;
}

TEST_F(Cp932FormsTest, EveryCharacterOfThePlaneAsTheConverterGivesIt) {
    Cp932Forms forms;
    std::string plane;
    for (char32_t codePoint = 0; codePoint < 0x10000; ++codePoint) {
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;  // no UTF-8 character
        const std::string utf8 = utf8Of(codePoint);
        plane += utf8;
        const ConvertedText expected = utf8ToCp932(utf8);
        // Asked once to fill the table and once to read it.
        for (int pass = 0; pass < 2; ++pass) {
            std::string room;
            const Cp932Text converted = convertToCp932(forms, utf8, room);
            ASSERT_EQ(converted.bytes, expected.text)
                << "U+" << std::hex << static_cast<std::uint32_t>(codePoint);
            ASSERT_EQ(converted.replaced, expected.replaced)
                << "U+" << std::hex << static_cast<std::uint32_t>(codePoint);
        }
    }
    // The whole plane in one text: the converter keeps nothing from one
    // character to the next, fresh table or full.
    expectConverterBytes(forms, plane, "the plane, the table full");
    Cp932Forms fresh;
    expectConverterBytes(fresh, plane, "the plane, the table fresh");
}

TEST_F(Cp932FormsTest, BeyondThePlaneAsTheConverterGivesIt) {
    Cp932Forms forms;
    std::string beyond;
    for (char32_t codePoint = 0x10000; codePoint <= 0x10FFFF; codePoint += 0x3F1)
        beyond += utf8Of(codePoint) + "a";
    expectConverterBytes(forms, beyond, "a character every 0x3F1 beyond the plane");
}

TEST_F(Cp932FormsTest, MalformedAndCutBytesAsTheConverterGivesThem) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a stray continuation byte",
         "a\x80"
         "b"},
        {"continuations after a whole character",
         "\xE4\xBC\x9A\x80\x80\x80"
         "c"},
        {"an overlong two-byte form", "\xC0\x80\xC1\xBF"},
        {"an overlong three-byte form", "\xE0\x80\x80\xE0\x9F\xBF"},
        {"an overlong four-byte form", "\xF0\x80\x80\x80"},
        {"a surrogate", "\xED\xA0\x80\xED\xBF\xBF"},
        {"past U+10FFFF", "\xF4\x90\x80\x80\xF5\x80\x80\x80"},
        {"bytes that begin nothing",
         "\xF8\xFE\xFF"
         "x"},
        {"a lead byte before ASCII",
         "\xE4"
         "abcdefgh"},
        {"a character cut at the end", "ab\xE4\xBC"},
        {"a four-byte character cut at the end", "\xF0\x9F\x98"},
        {"a lead byte alone", "\xE3"},
        {"two-byte characters", "§é¢£¬ ×÷"},
        {"ASCII across the eight-byte steps", "1995/04/01 10:00 meeting\r\n\x1A tail"},
        {"half-width kana between kanji", "会ｶｲｷﾞ議　ﾃｽﾄ"},
        {"the JIS forms", "〜‖−¢£¬"},
    };
    Cp932Forms forms;
    for (const auto& [what, utf8] : cases) expectConverterBytes(forms, utf8, what);
}

// Texts pieced together from ASCII runs, characters of every length,
// characters code page 932 lacks and malformed bytes, in every order and
// cut anywhere.
TEST_F(Cp932FormsTest, MixedTextsAsTheConverterGivesThem) {
    const std::vector<std::string> pieces = {
        "1995/04/01 ", "10:00 ",     "meeting ",     "x",    "\r\n",
        "\r",          "\n",         "\t",           "会議", "予定表",
        "ｶｲｷﾞ",        "　",         "①㈱纊",        "〜−",  "§",
        "é",           "\U0001F600", "\U00020BB7",   "€",    "\xE4",
        "\x80",        "\xC0\xAF",   "\xED\xA0\x80", "\xFF", "\xEF\xBB\xBF",
        "〓",
    };
    std::mt19937 random(932);
    Cp932Forms forms;
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const std::size_t count = random() % 40;
        for (std::size_t i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        text.resize(text.empty() ? 0 : random() % (text.size() + 1));
        expectConverterBytes(forms, text, "round " + std::to_string(round));
    }
}

}  // namespace
}  // namespace tovak
