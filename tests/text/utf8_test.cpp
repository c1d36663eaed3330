// Telling a UTF-8 file from a Shift-JIS one by its start.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

namespace tovak {
namespace {

using testing::sjis;

TEST(LooksLikeUtf8, WellFormedTextBeyondAsciiOrAByteOrderMark) {
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8;
    };
    const std::string line = "2026/01/05 10:00 会議、資料は前日までに\r\n";
    const std::vector<Case> cases = {
        {"nothing", "", false},
        {"ASCII only", "2026/01/05 10:00 meeting\r\n", false},
        {"the byte-order mark before ASCII",
         "\xEF\xBB\xBF"
         "2026/01/05 10:00 meeting\r\n",
         true},
        {"the byte-order mark alone", "\xEF\xBB\xBF", true},
        {"Japanese in UTF-8", line, true},
        {"the same in Shift-JIS", sjis(line), false},
        {"half-width katakana in Shift-JIS", sjis("2026/01/05 10:00 ｶｲｷﾞ\r\n"), false},
        {"a character cut off by the end of the sample", line + "\xE4\xBC", true},
        {"a character cut off before more text",
         "\xE4\xBC"
         "abc",
         false},
        {"an overlong slash", "a\xC0\xAF", false},
        {"an overlong three-byte form", "\xE0\x80\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"the last character, U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"a lone continuation byte", "abc\x80", false},
        {"UTF-8 then one Shift-JIS character", line + sjis("会"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(looksLikeUtf8(c.bytes), c.utf8) << c.what;
}

// ASCII reads the same either way: a text is judged from its first byte
// beyond ASCII, however far into it that lies.
TEST(ReadsAsUtf8, JudgedFromTheFirstByteBeyondAscii) {
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8;
    };
    std::string ascii;  // more than the bytes judged
    while (ascii.size() < std::size_t{70} * 1024) ascii += "2026/01/05 10:00 meeting\r\n";
    const std::string line = "2026/01/05 10:00 会議、資料は前日までに\r\n";
    std::string utf8Sample = line;  // as many bytes as are judged, and one line more
    while (utf8Sample.size() <= utf8SampleSize) utf8Sample += line;
    const std::vector<Case> cases = {
        {"nothing", "", false},
        {"ASCII only", ascii, false},
        {"the byte-order mark", "\xEF\xBB\xBF", true},
        {"Japanese in UTF-8 after 70 KiB of ASCII", ascii + line, true},
        {"the same in Shift-JIS", ascii + sjis(line), false},
        {"half-width katakana in Shift-JIS after ASCII", ascii + sjis("ｶｲｷﾞ\r\n"), false},
        {"Shift-JIS past the bytes judged", ascii + utf8Sample + sjis(line), true},
        {"Shift-JIS among the bytes judged", ascii + line + sjis(line), false},
    };
    for (const Case& c : cases) EXPECT_EQ(readsAsUtf8(c.bytes), c.utf8) << c.what;
}

}  // namespace
}  // namespace tovak
