// A text from a file as the messages show it: UTF-8 as it is, every control
// character and every byte that is not UTF-8 as \xNN.
#include "cli/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace tovak::cli {
namespace {

TEST(MessageText, ShowsControlsAndBytesThatAreNotUtf8AsHex) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain ASCII, café, 会議 and 🎉", "plain ASCII, café, 会議 and 🎉"},
        {"\x1B[2J\ttab\r\n", "\\x1B[2J\\x09tab\\x0D\\x0A"},
        {std::string("nul\0del\x7F", 8), "nul\\x00del\\x7F"},
        {"C1 \xC2\x80 \xC2\x9B \xC2\x9F, not \xC2\xA0",
         "C1 \\xC2\\x80 \\xC2\\x9B \\xC2\\x9F, not \xC2\xA0"},
        {"latin-1 caf\xE9", "latin-1 caf\\xE9"},
        {"lone \x80 and cut \xE4\xBC", "lone \\x80 and cut \\xE4\\xBC"},
        {"overlong \xC0\x80, surrogate \xED\xA0\x80, beyond \xF5\x80",
         "overlong \\xC0\\x80, surrogate \\xED\\xA0\\x80, beyond \\xF5\\x80"},
        {"Shift-JIS \x93\xFA\x8B\x4C", "Shift-JIS \\x93\\xFA\\x8B\x4C"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageText(c.text), c.shown) << c.shown;
        EXPECT_EQ(messageText(messageText(c.text)), c.shown) << "shown twice: " << c.shown;
    }
}

}  // namespace
}  // namespace tovak::cli
