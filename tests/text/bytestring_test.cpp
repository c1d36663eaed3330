#include "text/bytestring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tovak {
namespace {

TEST(BytesAt, ClipsToTheEndAndIsEmptyPastIt) {
    EXPECT_EQ(bytesAt("abcdef", 2, 3), "bcd");
    EXPECT_EQ(bytesAt("abcdef", 5, 10), "ef");
    EXPECT_EQ(bytesAt("abcdef", 7, 1), "");
    EXPECT_EQ(bytesAt("abcdef", 0, 2), "");
    EXPECT_EQ(restOf("abcdef", 4), "def");
    EXPECT_EQ(restOf("abc", 4), "");
}

TEST(CutToCapacity, NeverLeavesALeadByteLast) {
    EXPECT_EQ(cutToCapacity("abcdef", 4), "abcd");
    EXPECT_EQ(cutToCapacity("abc", 4), "abc");
    // ab 亜: a cut after 3 bytes would keep only the lead byte 0x88.
    EXPECT_EQ(cutToCapacity("ab\x88\x9F", 3), "ab");
    EXPECT_EQ(cutToCapacity("a\x88\x9F"
                            "b",
                            3),
              "a\x88\x9F");
    // A text that fits is kept whole even when it ends in a lead byte.
    EXPECT_EQ(cutToCapacity("ab\x88", 3), "ab\x88");
}

TEST(DecimalText, WritesUnsigned16BitValues) {
    struct Case {
        std::int16_t value;
        const char* decimal;
        const char* twoDigits;
    };
    const std::vector<Case> cases = {
        {0, "0", "00"},
        {5, "5", "05"},
        {12, "12", "12"},
        {1995, "1995", "1995"},
        {-1, "65535", "65535"},
        {-32768, "32768", "32768"},
        {32767, "32767", "32767"},
    };
    for (const Case& c : cases) {
        BoundedString decimal;
        BoundedString two;
        appendDecimal(decimal, c.value);
        appendTwoDigits(two, c.value);
        EXPECT_EQ(decimal.text(), c.decimal) << c.value;
        EXPECT_EQ(two.text(), c.twoDigits) << c.value;
    }
}

TEST(DecimalText, DatesWriteTheirFieldsWhateverTheyHold) {
    // Real dates take a short way; every other value must come out the same
    // as its fields written one by one.
    const std::int16_t years[] = {0, 7, 999, 1000, 1995, 9999, 10000, -1, 32767};
    const std::int16_t fields[] = {0, 1, 9, 10, 12, 99, 100, -1, 32767};
    for (const std::int16_t y : years) {
        for (const std::int16_t m : fields) {
            for (const std::int16_t d : fields) {
                BoundedString expected;
                appendDecimal(expected, y);
                expected.push('-');
                appendTwoDigits(expected, m);
                expected.push('-');
                appendTwoDigits(expected, d);
                BoundedString date;
                appendDate(date, y, m, d, '-');
                ASSERT_EQ(date.text(), expected.text()) << y << " " << m << " " << d;
            }
        }
    }
    BoundedString plain;
    appendDate(plain, 1995, 5, 3, 0);
    EXPECT_EQ(plain.text(), "19950503");
}

// The date's short way checks the room once for its whole text: next to the
// capacity the date is cut as its bytes written one by one would be.
TEST(DecimalText, ADateNearTheCapacityIsCutLikeAnyText) {
    for (std::size_t start = BoundedString::capacity - 12; start <= BoundedString::capacity;
         ++start) {
        for (const char separator : {'/', '\0'}) {
            BoundedString date;
            date.append(std::string(start, 'x'));
            appendDate(date, 1995, 5, 3, separator);
            std::string expected =
                std::string(start, 'x') + (separator != 0 ? "1995/05/03" : "19950503");
            expected.resize(std::min(expected.size(), BoundedString::capacity));
            EXPECT_EQ(date.text(), expected) << start << " " << (separator != 0);
        }
    }
}

TEST(CopyBytes, CopiesEveryLengthExactly) {
    std::string source(80, '\0');
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>('A' + i % 26);
    for (std::size_t count = 0; count <= 70; ++count) {
        std::string target(80, '.');
        copyBytes(target.data() + 3, source.data() + 5, count);
        EXPECT_EQ(target,
                  std::string(3, '.') + source.substr(5, count) + std::string(77 - count, '.'))
            << count;
    }
}

TEST(BoundedString, KeepsItsFirstBytesWhenFull) {
    BoundedString s;
    s.append(std::string(250, 'a')).append("0123456789").push('x');
    EXPECT_EQ(s.length, BoundedString::capacity);
    EXPECT_EQ(s.text(), std::string(250, 'a') + "012345");
}

TEST(ParseInteger, AcceptsTheRunTimeSyntaxOnly) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const std::vector<Case> cases = {
        {"58", 58},
        {"  58", 58},
        {"+7", 7},
        {"-1", -1},
        {"0", 0},
        {"0040", 40},
        {"$28", 40},
        {"$ff", 255},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$0000000000FF", 255},
        {"2147483647", 2147483647},
        {"-2147483647", -2147483647},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"58 ", std::nullopt},
        {"5 8", std::nullopt},
        {"\t58", std::nullopt},
        {"5/", std::nullopt},
        {"x", std::nullopt},
        {"$1G", std::nullopt},
        {"+-1", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace tovak
