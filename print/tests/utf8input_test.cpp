// A UTF-8 refill file read as code page 932; a Shift-JIS one as it is.
#include "utf8input.h"

#include "support.h"

#include <gtest/gtest.h>

namespace tovak::print {
namespace {

using testing::sjis;

TEST(Utf8Input, AUtf8FileBecomesTheShiftJisBytesOfItsText) {
    const std::string text = "----\r\n1995-04-29<SAT> *+*+* みどりの日\r\n《自由MEMO》\r\n\x0C\r\n";
    for (const std::string& start : {std::string(), std::string("\xEF\xBB\xBF")}) {
        std::string bytes = start + text;
        const Utf8Reading reading = readAsCp932(bytes);
        EXPECT_TRUE(reading.utf8);
        EXPECT_EQ(reading.replaced, 0U);
        EXPECT_EQ(bytes, sjis(text));
    }
}

TEST(Utf8Input, ACharacterCodePage932LacksIsCountedWithItsLine) {
    std::string bytes = "----\r\n1995/04/04(TUE) 10:00 caf\xC3\xA9 \xF0\x9F\x8D\xB0\r\n1995/04/05(WED) \xE2\x82\xAC\r\n";
    const Utf8Reading reading = readAsCp932(bytes);
    EXPECT_TRUE(reading.utf8);
    EXPECT_EQ(reading.firstReplacedLine, 2);
    EXPECT_GE(reading.replaced, 2U);
    EXPECT_NE(bytes.find("\x81\xAC"), std::string::npos);  // 〓
}

TEST(Utf8Input, AShiftJisFileIsLeftAsItIs) {
    const std::string original = sjis("----\r\n1995-05-03<WED> *+*+* 憲法記念日\r\n");
    for (const std::string& text : {original, std::string("plain ASCII\r\n")}) {
        std::string bytes = text;
        EXPECT_FALSE(readAsCp932(bytes).utf8);
        EXPECT_EQ(bytes, text);
    }
}

}  // namespace
}  // namespace tovak::print
