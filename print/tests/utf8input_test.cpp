// A UTF-8 refill file read as code page 932; a Shift-JIS one as it is.
#include "utf8input.h"

#include <gtest/gtest.h>

#include "support.h"

namespace tovak::print {
namespace {

using testing::sjis;

TEST(Utf8Input, AUtf8FileIsTakenByItsStartAndItsByteOrderMarkSkipped) {
    const std::string text = "----\r\n1995-04-29<SAT> *+*+* みどりの日\r\n";
    EXPECT_TRUE(utf8ReadingOf(text).utf8);
    EXPECT_EQ(utf8ReadingOf(text).skipped, 0U);
    EXPECT_TRUE(utf8ReadingOf("\xEF\xBB\xBF" + text).utf8);
    EXPECT_EQ(utf8ReadingOf("\xEF\xBB\xBF" + text).skipped, 3U);
    for (const std::string& other : {sjis(text), std::string("plain ASCII\r\n")})
        EXPECT_FALSE(utf8ReadingOf(other).utf8);
}

TEST(Utf8Input, ALineBecomesTheShiftJisBytesOfItsTextAndWhatIsMissingIsCounted) {
    Utf8Reading reading = utf8ReadingOf("\xEF\xBB\xBF");
    std::string out;
    lineAsCp932("1995-05-03<WED> *+*+* 憲法記念日", 2, reading, out);
    EXPECT_EQ(out, sjis("1995-05-03<WED> *+*+* 憲法記念日"));
    EXPECT_EQ(reading.replaced, 0U);
    lineAsCp932("1995/04/04(TUE) caf\xC3\xA9 \xF0\x9F\x8D\xB0", 3, reading, out);
    lineAsCp932("\xC3\xA9", 4, reading, out);
    EXPECT_EQ(reading.firstReplacedLine, 3);
    EXPECT_GE(reading.replaced, 2U);
    EXPECT_EQ(out, "\x81\xAC");  // 〓
}

}  // namespace
}  // namespace tovak::print
