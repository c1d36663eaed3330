// The whole conversion in memory: options, day notes, day sequencing and the
// closing rule, exactly as a run does them, with the clock's date supplied.
#include "run/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "notes/daynotes.h"
#include "run/options.h"
#include "run/worked_example.h"
#include "support.h"

namespace tovak {
namespace {

using testing::sjis;
using Lines = std::vector<std::string>;

using testing::convertInMemory;

TEST(Conversion, WorkedExampleByteForByte) {
    const RefillWriter writer =
        convertInMemory(testing::workedExampleSchedule(), testing::workedExampleEvents(),
                        "/H40 /L12", CalendarDate{1995, 5, 8});
    EXPECT_EQ(testing::outputLines(writer), testing::workedExampleOutput(true));
    // The page break after 05-19 comes when its rule line is the page's sixth.
    EXPECT_EQ(writer.linesOnPage, 5u);
}

TEST(Conversion, AnEmptyScheduleIsOneRuleLine) {
    const RefillWriter writer = convertInMemory("", "", "", CalendarDate{2026, 12, 20});
    EXPECT_EQ(memoryContents(writer.output), std::string(58, '-') + "\r\n");
}

}  // namespace
}  // namespace tovak
