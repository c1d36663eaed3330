// The tests' own code page 932 table (made at build time from iconv): the
// texts the other tests state in UTF-8 come out as the bytes a Japanese
// Windows machine writes.
#include <gtest/gtest.h>

#include <string>

#include "support.h"

namespace tovak {
namespace {

TEST(Cp932Table, TextConvertsToTheCodesWindowsWrites) {
    struct Case {
        const char* text;
        std::string bytes;
    };
    const Case cases[] = {
        {"ABC \\~", "ABC \\~"},
        {"ｱｲｳ", "\xB1\xB2\xB3"},                 // half-width katakana, one byte each
        {"予定表", "\x97\x5C\x92\xE8\x95\x5C"},  // trail bytes that read as a backslash
        {"①", "\x87\x40"},                       // NEC row 13
        {"ⅰ", "\xFA\x40"},                       // IBM extension, not its NEC-selected twin EEEF
        {"￢", "\x81\xCA"},                      // JIS X 0208, not EEF9 or FA54
        {"～", "\x81\x60"},                      // the full-width tilde of code page 932
    };
    for (const Case& c : cases) {
        EXPECT_EQ(testing::sjis(c.text), c.bytes) << c.text;
        EXPECT_EQ(testing::utf8(c.bytes), c.text) << c.text;
    }
    // Every code of a character reads back, the twins as well.
    EXPECT_EQ(testing::utf8("\xEE\xEF\xEE\xF9\xFA\x54"), "ⅰ￢￢");
}

TEST(Cp932Table, WhatIsNoCharacterIsAnError) {
    EXPECT_THROW(testing::sjis("€"), std::runtime_error);
    EXPECT_THROW(testing::utf8("\x81"), std::runtime_error);      // a lead byte alone
    EXPECT_THROW(testing::utf8("\x85\x40"), std::runtime_error);  // an empty code
}

}  // namespace
}  // namespace tovak
