// Letter case for ASCII letters alone: the bytes of Shift-JIS and UTF-8
// text are never folded.
#include "platform/asciicase.h"

#include <gtest/gtest.h>

namespace tovak {
namespace {

TEST(AsciiCase, FoldsAsciiLettersAlone) {
    EXPECT_TRUE(sameIgnoringCase("zt_sched.dat", "ZT_SCHED.DAT"));
    EXPECT_FALSE(sameIgnoringCase("ZT_SCHED.DAT", "ZT_SCHED.DA"));
    EXPECT_FALSE(sameIgnoringCase("[", "{"));        // 0x5B and 0x7B are no letters
    EXPECT_FALSE(sameIgnoringCase("\xC3", "\xE3"));  // nor the bytes of other text
    EXPECT_EQ(asciiUpper('\x82'), '\x82');
    EXPECT_EQ(asciiLower('\xC0'), '\xC0');
    EXPECT_TRUE(startsWithIgnoringCase("begin:vcalendar\r\n", "BEGIN:VCALENDAR"));
    EXPECT_FALSE(startsWithIgnoringCase("BEGIN:VCAL", "BEGIN:VCALENDAR"));
    EXPECT_TRUE(endsWithIgnoringCase("Diary.HTM", ".htm"));
    EXPECT_FALSE(endsWithIgnoringCase("htm", ".htm"));
}

}  // namespace
}  // namespace tovak
