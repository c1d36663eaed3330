// A tovak-ics built without an HTTP client (TOVAK_ICS_DOWNLOADS off, or no
// libcurl): an address is refused with a message that says so, and a file
// is still read.
#include <gtest/gtest.h>

#include "support.h"

namespace tovak::ics {
namespace {

using testing::readFile;
using testing::scheduleOf;
using testing::writeFile;

class WithoutDownloads : public testing::ScratchTest {};

TEST_F(WithoutDownloads, AnAddressIsRefusedWithTheReasonAndTheScheduleStaysAsItWas) {
    const std::string schedule = scheduleOf({"2026/01/01 10:00 old line"});
    writeFile(work / "ZT_SCHED.DAT", schedule);
    for (const char* address : {"https://calendar.example/private/basic.ics?token=s3cr3t",
                                "webcal://calendar.example/a.ics"}) {
        const testing::Result result = ics({"import", address});
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_NE(result.err.find("calendar.example/"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("built without an HTTP client (libcurl): download the calendar "
                                  "and import the file"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(result.err.find("s3cr3t"), std::string::npos) << result.err;
        EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), schedule);
    }
}

}  // namespace
}  // namespace tovak::ics
