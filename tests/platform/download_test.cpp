// The download seam: the parts of an address, a redirect's target, the
// netrc file; and, where download_live.sh starts the test's HTTPS server and
// names it in TOVAK_TEST_SERVER (with its authority in TOVAK_TEST_AUTHORITY),
// real downloads through this system's client: libcurl here, WinHTTP under
// wine.
#include "platform/download.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tovak {
namespace {

TEST(DownloadAddresses, AreSplitIntoTheirPartsAndRedirectsResolvedAgainstThem) {
    struct Case {
        const char* address;
        bool valid;
        const char* scheme;
        const char* server;
        const char* host;
        const char* path;
        bool userInfo;
    };
    const Case cases[] = {
        {"https://calendar.example/basic.ics?token=1", true, "https", "calendar.example",
         "calendar.example", "/basic.ics?token=1", false},
        {"HTTP://Cal.Example:8080", true, "http", "Cal.Example:8080", "cal.example", "/", false},
        {"https://anna:pw@dav.example/anna/work/", true, "https", "dav.example", "dav.example",
         "/anna/work/", true},
        {"https://[::1]:5232/a", true, "https", "[::1]:5232", "[::1]", "/a", false},
        {"https://[::1]/a", true, "https", "[::1]", "[::1]", "/a", false},
        {"https://host.example?x", true, "https", "host.example", "host.example", "/?x", false},
        {"https:///nohost", false, "", "", "", "", false},
        {"calendar.ics", false, "", "", "", "", false},
    };
    for (const Case& c : cases) {
        AddressParts parts;
        ASSERT_EQ(splitAddress(c.address, parts), c.valid) << c.address;
        if (!c.valid) continue;
        EXPECT_EQ(parts.scheme, c.scheme) << c.address;
        EXPECT_EQ(parts.server, c.server) << c.address;
        EXPECT_EQ(parts.host, c.host) << c.address;
        EXPECT_EQ(parts.path, c.path) << c.address;
        EXPECT_EQ(parts.hadUserInfo, c.userInfo) << c.address;
    }
    const char* base = "https://calendar.example/a/b/c.ics?token=1";
    EXPECT_EQ(resolveAddress(base, "http://other.example/x"), "http://other.example/x");
    EXPECT_EQ(resolveAddress(base, "//other.example/x"), "https://other.example/x");
    EXPECT_EQ(resolveAddress(base, "/x.ics"), "https://calendar.example/x.ics");
    EXPECT_EQ(resolveAddress(base, "d.ics?v=2"), "https://calendar.example/a/b/d.ics?v=2");
}

TEST(DownloadNetrc, GivesTheEntryOfTheHostOrTheDefaultAndOfTheUserWhenOneIsNamed) {
    const std::string text =
        "# comments are words like any other to the old readers; none here\n"
        "machine dav.example login anna password first\n"
        "machine DAV.example\n  login bob\n  password second\n"
        "macdef init\nmachine dav.example login eve password macro\n\n"
        "default login guest password anyone\n";
    struct Case {
        const char* host;
        const char* user;
        bool found;
        const char* login;
        const char* password;
    };
    const Case cases[] = {
        {"dav.example", "", true, "anna", "first"},
        {"dav.example", "bob", true, "bob", "second"},
        {"dav.example", "eve", false, "", ""},  // in a macro, not an entry
        {"other.example", "", true, "guest", "anyone"},
        {"other.example", "guest", true, "guest", "anyone"},
        {"other.example", "anna", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string login;
        std::string password;
        EXPECT_EQ(netrcLogin(text, c.host, c.user, login, password), c.found)
            << c.host << " " << c.user;
        EXPECT_EQ(login, c.login) << c.host << " " << c.user;
        EXPECT_EQ(password, c.password) << c.host << " " << c.user;
    }
    std::string login;
    std::string password;
    EXPECT_FALSE(netrcLogin("machine dav.example login", "dav.example", "", login, password) &&
                 !password.empty());
    EXPECT_FALSE(netrcLogin("", "dav.example", "", login, password));
}

// The live downloads: skipped unless download_live.sh runs the test.
class LiveDownload : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* server = std::getenv("TOVAK_TEST_SERVER");
        const char* authority = std::getenv("TOVAK_TEST_AUTHORITY");
        if (server == nullptr || authority == nullptr)
            GTEST_SKIP() << "no test server (download_live.sh starts one)";
        request.address = std::string(server) + "/calendar.ics";
        request.caFile = authority;
        request.mostBytes = 1 << 20;
        request.totalSeconds = 20;
    }
    DownloadRequest request;
};

TEST_F(LiveDownload, TheCertificateIsCheckedAndTheValidatorsComeBack) {
    const DownloadAnswer read = download(request);
    ASSERT_EQ(read.failure, DownloadFailure::none) << read.detail;
    EXPECT_EQ(read.status, 200);
    EXPECT_TRUE(read.body.starts_with("BEGIN:VCALENDAR")) << read.body;
    EXPECT_EQ(read.contentType, "text/calendar; charset=utf-8");
    EXPECT_FALSE(read.etag.empty());

    DownloadRequest again = request;
    again.etag = read.etag;
    EXPECT_TRUE(download(again).notModified);

    DownloadRequest untrusted = request;
    untrusted.caFile.clear();
    const DownloadAnswer refused = download(untrusted);
    EXPECT_EQ(refused.failure, DownloadFailure::certificate) << refused.detail;
}

TEST_F(LiveDownload, RedirectsLimitsAndPagesGiveTheirOwnAnswers) {
    const std::string server = std::getenv("TOVAK_TEST_SERVER");
    struct Case {
        const char* path;
        DownloadFailure failure;
        int status;
    };
    const Case cases[] = {
        {"/hop/3", DownloadFailure::none, 200},
        {"/hop/6", DownloadFailure::tooManyRedirects, 302},
        {"/to-http", DownloadFailure::insecureRedirect, 302},
        {"/endless", DownloadFailure::tooLarge, 200},
        {"/huge", DownloadFailure::tooLarge, 200},
        {"/status/404", DownloadFailure::none, 404},
        {"/page", DownloadFailure::none, 200},
    };
    for (const Case& c : cases) {
        DownloadRequest each = request;
        each.address = server + c.path;
        const DownloadAnswer answer = download(each);
        EXPECT_EQ(answer.failure, c.failure) << c.path << ": " << answer.detail;
        EXPECT_EQ(answer.status, c.status) << c.path;
    }
    DownloadRequest slow = request;
    slow.address = server + "/slow";
    slow.totalSeconds = 2;
    const DownloadAnswer stopped = download(slow);
    EXPECT_EQ(stopped.failure, DownloadFailure::totalTimeout) << stopped.detail;
}

}  // namespace
}  // namespace tovak
