// Which arguments are addresses, and how messages show them: never with
// the parts that hold a private address's secret.
#include "addresses.h"

#include <gtest/gtest.h>

namespace tovak::ics {
namespace {

TEST(Addresses, AreKnownByTheirSchemeAndShownWithoutTheirSecrets) {
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {"https://calendar.google.com/calendar/ical/anna.example%40gmail.com/"
         "private-0123456789abcdef0123456789abcdef/basic.ics",
         "https://calendar.google.com/calendar/ical/\xE2\x80\xA6/basic.ics"},
        {"webcal://p52-caldav.icloud.com/published/2/MTYzNDU2Nzg5MDEyMzQ1Nn8aBcD",
         "https://p52-caldav.icloud.com/published/2/\xE2\x80\xA6"},
        {"WEBCALS://cal.example/a.ics", "https://cal.example/a.ics"},
        {"https://cloud.example/remote.php/dav/calendars/anna/personal/?export&token=s3cr3t",
         "https://cloud.example/remote.php/dav/calendars/anna/personal/"},
        {"http://anna:s3cr3t@127.0.0.1:5232/anna/work/#x", "http://127.0.0.1:5232/anna/work/"},
        {"https://cal.example", "https://cal.example/"},
        {"https://cal.example?token=s3cr3t", "https://cal.example/"},
        {"https://cal.example/a\x1B[2Jb.ics", "https://cal.example/a\\x1B[2Jb.ics"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(isAddress(c.given)) << c.given;
        EXPECT_EQ(shownAddress(c.given), c.shown) << c.given;
    }
    for (const char* file :
         {"calendar.ics", "-", "https:calendar.ics", "ftp://cal.example/a.ics", "./https://a.ics"})
        EXPECT_FALSE(isAddress(file)) << file;
}

}  // namespace
}  // namespace tovak::ics
