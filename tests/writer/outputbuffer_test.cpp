#include "writer/outputbuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace tovak {
namespace {

TEST(WriteLine, EndsEachLineWithCrLf) {
    OutputBuffer out = memoryOutput();
    writeLine(out, "abc");
    writeLine(out, "");
    EXPECT_EQ(memoryContents(out), "abc\r\n\r\n");
}

TEST(WriteLine, AMemoryOutputStopsAtItsLimit) {
    OutputBuffer out = memoryOutput(10);
    writeLine(out, "12345678");
    EXPECT_THROW(writeLine(out, "x"), OutputLimitReached);
}

// A memory output hands its buffer on when it is full, and what it got
// stays in order, whole, across many buffers.
TEST(WriteLine, AMemoryOutputKeepsEverythingAcrossBuffers) {
    OutputBuffer out = memoryOutput();
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        const std::string line = std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x');
        writeLine(out, line);
        expected += line + "\r\n";
    }
    EXPECT_EQ(memoryContents(out), expected);
    flushOutput(out);
    EXPECT_EQ(memoryContents(out), expected);
}

// A reservation knows its end, and a Debug build (the sanitizer build of the
// suite) stops at a write past it.
TEST(OutputReservation, AWritePastItsEndStopsADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "the bounds of a reservation are asserted in a Debug build";
#else
    EXPECT_DEATH(
        {
            OutputBuffer out = memoryOutput();
            OutputReservation room = reserveOutput(out, 4);
            putBytes(room, "abc");
            putLineEnd(room);
        },
        "fitsInRoom");
#endif
}

}  // namespace
}  // namespace tovak
