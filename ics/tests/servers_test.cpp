// tovak-ics import from addresses, against real servers on 127.0.0.1: the
// test's HTTPS server with a certificate from an authority the test makes
// (openssl), and Radicale, a CalDAV server, with a user and a password.
// Each server is started for its suite and ended by its process id; where
// one cannot start, its tests are skipped and say why.
#include "servers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/download.h"
#include "support.h"

namespace tovak::ics {
namespace {

namespace fs = std::filesystem;
using testing::cp932;
using testing::readFile;
using testing::Result;
using testing::scheduleOf;
using testing::writeFile;

constexpr const char* window[] = {"--from", "2026-01-01", "--to", "2026-12-31"};

const std::string calendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tovak tests//EN\r\nBEGIN:VEVENT\r\nUID:one\r\n"
    "DTSTART:20260105T010000Z\r\nSUMMARY:one\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// Whether a program can be run at all: its --version.
bool canRun(const std::vector<std::string>& words) {
    return tovak::testing::runIn(fs::temp_directory_path(), words).exitCode == 0;
}

// The test's own certificate authority and a certificate it gave for
// 127.0.0.1 and localhost, made with openssl in folder. Empty, or why not.
std::string makeCertificates(const fs::path& folder) {
    if (!canRun({"openssl", "version"})) return "openssl is not installed";
    const std::vector<std::vector<std::string>> steps = {
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj",
         "/CN=tovak test authority"},
        {"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1", "-addext",
         "subjectAltName=IP:127.0.0.1,DNS:localhost"},
        {"openssl", "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
         "-CAcreateserial", "-out", "server.pem", "-days", "2", "-copy_extensions", "copy"},
    };
    for (const auto& step : steps) {
        const Result made = tovak::testing::runIn(folder, step);
        if (made.exitCode != 0) return "openssl could not make the certificates: " + made.err;
    }
    return {};
}

class Https : public testing::ScratchTest {
  public:
    static void SetUpTestSuite() {
        folder = tovak::testing::makeScratchDirectory();
        why = makeCertificates(folder);
        if (why.empty() && !canRun({"python3", "--version"})) why = "python3 is not installed";
        if (!why.empty()) return;
        writeFile(folder / "calendar.ics", calendar);
        const std::string script = std::string(TOVAK_SOURCE_DIR) + "/ics/tests/calendarserver.py";
        const std::string served = (folder / "calendar.ics").string();
        secure =
            testing::startServer({"python3", script, "--cert", (folder / "server.pem").string(),
                                  "--key", (folder / "server.key").string(), "--calendar", served},
                                 folder / "https.log");
        plain =
            testing::startServer({"python3", script, "--calendar", served}, folder / "http.log");
        why = !secure.why.empty() ? secure.why : plain.why;
    }
    static void TearDownTestSuite() {
        testing::stopServer(secure);
        testing::stopServer(plain);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void SetUp() override {
        testing::ScratchTest::SetUp();
        if (!why.empty()) GTEST_SKIP() << why;
    }

    // The address of a path on the HTTPS server, with a secret in its query
    // as calendar services write them.
    static std::string address(const std::string& path, const std::string& scheme = "https") {
        const int port = scheme == "http" ? plain.port : secure.port;
        return scheme + "://127.0.0.1:" + std::to_string(port) + path + "?token=s3cr3t";
    }
    static std::string authority() { return (folder / "ca.pem").string(); }

    Result import(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), std::begin(window), std::end(window));
        arguments.insert(arguments.begin(), "import");
        return ics(arguments, {{"HOME", work.string()}});
    }

    inline static fs::path folder;
    inline static std::string why;
    inline static testing::Server secure;
    inline static testing::Server plain;
};

const std::string oldSchedule = scheduleOf({"2026/01/01 10:00 old line"});
const std::string importedSchedule =
    scheduleOf({"2026/01/01 10:00 old line", "2026/01/05 10:00 one"});

TEST_F(Https, TheCertificateIsCheckedAgainstTheSystemsStoreOrTheGivenAuthority) {
    writeFile(work / "ZT_SCHED.DAT", oldSchedule);
    const Result refused = import({address("/calendar.ics")});
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    EXPECT_NE(refused.err.find("https://127.0.0.1:" + std::to_string(secure.port) +
                               "/calendar.ics: the server's certificate does not verify"),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("--cacert FILE"), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), oldSchedule);

    // webcal:// is read as https://, and a redirect on the same server is followed.
    for (const std::string& given :
         {address("/calendar.ics"), address("/hop/3"),
          "webcal://127.0.0.1:" + std::to_string(secure.port) + "/calendar.ics"}) {
        // Each afresh: with the state of the one before, the next address
        // would be taken as that calendar, whose line was deleted by hand.
        fs::remove(work / "ZT_SCHED.IMP");
        writeFile(work / "ZT_SCHED.DAT", oldSchedule);
        const Result read = import({"--cacert", authority(), given});
        EXPECT_EQ(read.exitCode, 0) << given << "\n" << read.err;
        EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), importedSchedule) << given;
        EXPECT_EQ(read.err.find("warning"), std::string::npos) << read.err;
        EXPECT_EQ(read.err.find("KiB"), std::string::npos) << "no progress off a terminal";
    }
}

TEST_F(Https, PlainHttpIsReadWithAWarningThatItIsNotPrivate) {
    writeFile(work / "ZT_SCHED.DAT", oldSchedule);
    const Result read = import({address("/plain.ics", "http")});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_NE(read.err.find("/plain.ics: warning: http:// is not private"), std::string::npos)
        << read.err;
    EXPECT_EQ(read.err.find("s3cr3t"), std::string::npos) << read.err;
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), importedSchedule);
}

struct BadAnswer {
    const char* name;
    std::string path;  // on the HTTPS server; or a whole address
    std::vector<std::string> options;
    const char* message;
};

class BadAnswers : public Https, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BadAnswers, EndInSecondsWithTheirOwnMessageAndLeaveTheScheduleAsItWas) {
    const BadAnswer& c = GetParam();
    writeFile(work / "ZT_SCHED.DAT", oldSchedule);
    std::vector<std::string> arguments = {"--cacert", authority()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(c.path.starts_with("/") ? address(c.path) : c.path);
    const auto start = std::chrono::steady_clock::now();
    const Result result = import(arguments);
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
            .count();
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("s3cr3t"), std::string::npos) << result.err;
    EXPECT_LT(seconds, 15);
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), oldSchedule);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"ZT_SCHED.DAT"});
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, BadAnswers,
    ::testing::Values(
        BadAnswer{"AWebPage",
                  "/page",
                  {},
                  "not an iCalendar file: the server sent a web page (text/html)"},
        BadAnswer{
            "AWebPageWithoutAType", "/untyped-page", {}, "the server sent a web page (no type)"},
        BadAnswer{"ARedirectToHttp", "/to-http", {}, "redirects from https to http"},
        BadAnswer{"SixRedirects", "/hop/6", {}, "more than 5 redirects"},
        BadAnswer{"AnEndlessBody",
                  "/endless",
                  {},
                  "larger than 64 MiB, more than a calendar holds: the download was stopped"},
        BadAnswer{"ALengthOverTheLimit", "/huge", {}, "larger than 64 MiB"},
        BadAnswer{
            "ASlowServer", "/slow", {"--timeout", "2"}, "the download took longer than 2 seconds"},
        BadAnswer{"NotFound",
                  "/status/404",
                  {},
                  "/status/404: there is no calendar at this address (404 Not Found)"},
        BadAnswer{"Unauthorized", "/status/401", {}, "(401 Unauthorized): give --user NAME"},
        BadAnswer{"Forbidden", "/status/403", {}, "(403 Forbidden)"},
        BadAnswer{"AServerError", "/status/503", {}, "the server failed (503 Service Unavailable)"},
        BadAnswer{"NotACalendar", "/status/200", {}, "the file is empty"},
        BadAnswer{"ANameThatDoesNotResolve",
                  "https://calendar.invalid/basic.ics?token=s3cr3t",
                  {},
                  "https://calendar.invalid/basic.ics: cannot find the server: the name "
                  "'calendar.invalid' does not resolve"},
        BadAnswer{"ARefusedConnection",
                  "https://127.0.0.1:1/basic.ics",
                  {},
                  "cannot connect to the server"},
        BadAnswer{"APasswordInTheAddress",
                  "https://anna:s3cr3t@127.0.0.1:1/basic.ics",
                  {},
                  "https://127.0.0.1:1/basic.ics: an address with a user name or password in it is "
                  "refused"},
        BadAnswer{"AnUnreadableAuthority",
                  "/calendar.ics",
                  {"--cacert", "missing.pem"},
                  "missing.pem: cannot read the certificates for --cacert"}),
    [](const ::testing::TestParamInfo<BadAnswer>& each) { return each.param.name; });

// The state beside the schedule keeps each address's validators (and
// nothing of its path or query): an unchanged calendar is asked for with a
// conditional request and left as it is; a changed one is read again and its
// lines follow it; other settings read it afresh.
TEST_F(Https, AnUnchangedCalendarIsNotFetchedTwiceAndAChangedOneIsFollowed) {
    writeFile(work / "ZT_SCHED.DAT", oldSchedule);
    const std::string given = address("/calendar.ics");
    ASSERT_EQ(import({"--cacert", authority(), given}).exitCode, 0);
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), importedSchedule);
    const std::string state = readFile(work / "ZT_SCHED.IMP");
    EXPECT_NE(state.find("field\tetag\t\""), std::string::npos) << state;
    EXPECT_NE(state.find("field\tlast-modified\t"), std::string::npos) << state;
    EXPECT_EQ(state.find("s3cr3t"), std::string::npos) << state;
    EXPECT_EQ(state.find("calendar.ics"), std::string::npos) << state;

    const Result again = import({"--cacert", authority(), given});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.err.find("/calendar.ics: not changed since "), std::string::npos) << again.err;
    EXPECT_NE(again.err.find("\ntovak-ics: the calendar has not changed since the last import: "
                             "its lines are as they were\n"),
              std::string::npos)
        << again.err;
    // Beside a calendar that is read, the summary counts it (a dry run: nothing is written).
    writeFile(work / "other.ics", calendar);
    const Result beside = import({"--dry-run", "--cacert", authority(), given, "other.ics"});
    EXPECT_NE(beside.err.find(", 1 calendar not changed since the last import\n"),
              std::string::npos)
        << beside.err;
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), importedSchedule);
    EXPECT_EQ(readFile(work / "ZT_SCHED.IMP"), state);

    // Another window gives other lines: the calendar is read again.
    const Result wider = import({"--cacert", authority(), "--location", given});
    EXPECT_EQ(wider.err.find("not changed"), std::string::npos) << wider.err;
    EXPECT_NE(wider.err.find("1 event read"), std::string::npos) << wider.err;

    // The event moved in the app: a new copy, and its line moves.
    std::string moved = calendar;
    moved.replace(moved.find("20260105"), 8, "20260107");
    writeFile(folder / "calendar.ics", moved);
    const Result changed = import({"--cacert", authority(), "--location", given});
    writeFile(folder / "calendar.ics", calendar);
    EXPECT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_EQ(changed.err.find("not changed"), std::string::npos) << changed.err;
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"),
              scheduleOf({"2026/01/01 10:00 old line", "2026/01/07 10:00 one"}));
}

// A calendar by a new name, as the file downloaded from it and then its
// address, or an address and then the one its service gave in its place (a
// reset secret): an address whose events are mostly those of the calendar
// imported before, and that one's mostly its, is taken as that calendar,
// with a note, and its lines are not added twice; otherwise a warning says
// that its lines come in beside the earlier ones.
TEST_F(Https, ACalendarAtANewAddressIsTheOneImportedBeforeWhereItsEventsAreThose) {
    const std::string given = address("/calendar.ics");
    std::string reset = given;
    reset.replace(reset.find("s3cr3t"), 6, "r3s3t");
    const std::string host = "https://127.0.0.1:" + std::to_string(secure.port);
    const std::string more =
        "BEGIN:VEVENT\r\nUID:two\r\nDTSTART:20260106T010000Z\r\nSUMMARY:two\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:three\r\nDTSTART:20260107T010000Z\r\nSUMMARY:three\r\nEND:VEVENT\r\n";
    std::string larger = calendar;
    larger.insert(larger.find("END:VCALENDAR"), more);
    const std::string shown = host + "/calendar.ics";
    struct Case {
        const char* what;
        std::string first;
        std::string then;
        std::string said;
        std::size_t lines;
    };
    const Case cases[] = {
        {"the downloaded file, then its address", "calendar.ics", given,
         shown + ": its events were imported before, from 'calendar.ics': taken as that calendar, "
                 "now read from here\n",
         2},
        {"an address, then its reset one", given, reset,
         shown + ": its events were imported before, from an address on " + host +
             ": taken as that calendar, now read from here\n",
         2},
        {"a larger calendar, then an address of one of its events", "larger.ics", given,
         shown + ": warning: its events were imported before, from 'larger.ics', too few of them "
                 "to be that calendar: its lines come in beside the earlier ones\n",
         5},
        {"an address, then a file of its events", given, "calendar.ics",
         "calendar.ics: warning: its events were imported before, from an address on " + host +
             ": if it is that calendar, import it from there, or its lines come in beside the "
             "earlier ones\n",
         3},
    };
    writeFile(work / "calendar.ics", calendar);
    writeFile(work / "larger.ics", larger);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(work / "ZT_SCHED.IMP");
        writeFile(work / "ZT_SCHED.DAT", oldSchedule);
        ASSERT_EQ(import({"--cacert", authority(), c.first}).exitCode, 0);
        const Result then = import({"--cacert", authority(), c.then});
        ASSERT_EQ(then.exitCode, 0) << then.err;
        EXPECT_NE(then.err.find("tovak-ics: " + c.said), std::string::npos) << then.err;
        EXPECT_EQ(testing::utf8Lines(readFile(work / "ZT_SCHED.DAT")).size(), c.lines);
        // The state holds the token of neither address.
        const std::string state = readFile(work / "ZT_SCHED.IMP");
        EXPECT_EQ(state.find("s3cr3t"), std::string::npos);
        EXPECT_EQ(state.find("r3s3t"), std::string::npos);
    }
}

// The download seam itself: the validators of a copy bring a 304 back, by
// ETag or by Last-Modified alone.
TEST_F(Https, AConditionalRequestForAnUnchangedCopyIsAnsweredNotModified) {
    DownloadRequest request;
    request.address = address("/calendar.ics");
    request.caFile = authority();
    request.mostBytes = 1 << 20;
    const DownloadAnswer first = download(request);
    ASSERT_EQ(first.failure, DownloadFailure::none) << first.detail;
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, calendar);
    EXPECT_EQ(first.contentType, "text/calendar; charset=utf-8");
    ASSERT_FALSE(first.etag.empty());
    ASSERT_FALSE(first.lastModified.empty());

    DownloadRequest byTag = request;
    byTag.etag = first.etag;
    DownloadRequest byDate = request;
    byDate.lastModified = first.lastModified;
    for (const DownloadRequest& again : {byTag, byDate}) {
        const DownloadAnswer second = download(again);
        EXPECT_EQ(second.failure, DownloadFailure::none) << second.detail;
        EXPECT_TRUE(second.notModified);
        EXPECT_TRUE(second.body.empty());
    }
    DownloadRequest stale = request;
    stale.etag = "\"another\"";
    EXPECT_FALSE(download(stale).notModified);
}

// On a terminal (script gives it one) a download of more than a second
// shows one progress line, written over and wiped before the summary.
TEST_F(Https, ALongDownloadShowsItsProgressOnATerminal) {
    if (!canRun({"script", "--version"})) GTEST_SKIP() << "script (util-linux) is not installed";
    const std::string command = std::string(TOVAK_ICS_BINARY) +
                                " import --dry-run --from 2026-01-01 --to 2026-12-31 --cacert '" +
                                authority() + "' '" + address("/trickle") + "'";
    const Result shown = runProgram({"script", "-qec", command, "/dev/null"});
    EXPECT_EQ(shown.exitCode, 0) << shown.out;
    EXPECT_NE(shown.out.find("\rtovak-ics: https://127.0.0.1:" + std::to_string(secure.port) +
                             "/trickle: 0.1 KiB of 0.1 KiB"),
              std::string::npos)
        << shown.out;
    // Wiped, before the lines and the summary.
    const std::size_t wiped = shown.out.find("\r\x1B[K");
    EXPECT_NE(wiped, std::string::npos) << shown.out;
    EXPECT_LT(wiped, shown.out.find("2026/01/05 10:00 one")) << shown.out;
    EXPECT_NE(shown.out.find("tovak-ics: 1 event read"), std::string::npos) << shown.out;
}

// Radicale, a CalDAV server from Debian, with the user anna (password
// "secret") and its storage in the suite's scratch folder: events are put
// into a collection over HTTP, as a calendar app puts them.
class Radicale : public testing::ScratchTest {
  public:
    static void SetUpTestSuite() {
        folder = tovak::testing::makeScratchDirectory();
        if (!canRun({"radicale", "--version"})) {
            why = "radicale is not installed";
            return;
        }
        writeFile(folder / "users", "anna:secret\n");
        const int port = testing::freePort();
        server = testing::startServer(
            {"radicale", "--config", "", "--server-hosts", "127.0.0.1:" + std::to_string(port),
             "--storage-filesystem-folder", (folder / "storage").string(), "--auth-type",
             "htpasswd", "--auth-htpasswd-filename", (folder / "users").string(),
             "--auth-htpasswd-encryption", "plain", "--rights-type", "owner_only",
             "--logging-level", "warning"},
            folder / "radicale.log", port);
        why = server.why;
    }
    static void TearDownTestSuite() {
        testing::stopServer(server);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void SetUp() override {
        testing::ScratchTest::SetUp();
        if (!why.empty()) GTEST_SKIP() << why;
        home = root / "home";
        fs::create_directory(home);
        collection = std::string("/anna/") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        ASSERT_EQ(dav("MKCALENDAR", collection), "201");
    }

    // A request to the server as anna: the status it answers.
    std::string dav(const std::string& method, const std::string& path,
                    const std::string& body = {}) {
        static const char* const script =
            "import base64, sys, urllib.error, urllib.request\n"
            "method, url = sys.argv[1:3]\n"
            "body = sys.stdin.buffer.read() or None\n"
            "request = urllib.request.Request(url, data=body, method=method)\n"
            "request.add_header('Authorization', 'Basic ' + base64.b64encode(b'anna:secret')"
            ".decode())\n"
            "request.add_header('Content-Type', 'text/calendar')\n"
            "try:\n"
            "    print(urllib.request.urlopen(request).status)\n"
            "except urllib.error.HTTPError as error:\n"
            "    print(error.code)\n";
        tovak::testing::RunOptions options;
        options.input = body;
        const Result result = tovak::testing::runIn(
            root, {"python3", "-c", script, method, serverAddress() + path}, options);
        return result.out.substr(0, result.out.find('\n'));
    }
    static std::string serverAddress() { return "http://127.0.0.1:" + std::to_string(server.port); }
    std::string collectionAddress() const { return serverAddress() + collection; }

    // An event of 2026 at a time of day in Tokyo.
    static std::string event(const std::string& uid, const std::string& start,
                             const std::string& summary) {
        return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tovak tests//EN\r\nBEGIN:VEVENT\r\n"
               "UID:" +
               uid + "\r\nDTSTAMP:20261201T000000Z\r\nDTSTART;TZID=Asia/Tokyo:" + start +
               "\r\nDURATION:PT1H\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    }
    void putEvents() {
        ASSERT_EQ(dav("PUT", collection + "a.ics", event("a", "20260302T090000", "dentist")),
                  "201");
        ASSERT_EQ(dav("PUT", collection + "b.ics", event("b", "20260310T140000", "meeting")),
                  "201");
    }
    void writeNetrc(const std::string& text) {
        writeFile(home / ".netrc", text);
        fs::permissions(home / ".netrc", fs::perms::owner_read | fs::perms::owner_write);
    }

    Result import(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), std::begin(window), std::end(window));
        arguments.insert(arguments.begin(), "import");
        return ics(arguments, {{"HOME", home.string()}});
    }

    inline static fs::path folder;
    inline static std::string why;
    inline static testing::Server server;
    fs::path home;
    std::string collection;
};

const std::string twoEvents = scheduleOf({"2026/03/02 09:00 dentist", "2026/03/10 14:00 meeting"});

TEST_F(Radicale, ACollectionIsReadWithTheNetrcFilesPasswordForTheServerOrForTheUser) {
    putEvents();
    writeNetrc(
        "machine other.example login bob password wrong\n"
        "machine 127.0.0.1 login anna password secret\n");
    for (const std::vector<std::string>& user :
         {std::vector<std::string>{}, std::vector<std::string>{"--user", "anna"}}) {
        fs::remove(work / "ZT_SCHED.DAT");
        std::vector<std::string> arguments = user;
        arguments.push_back(collectionAddress());
        const Result read = import(arguments);
        EXPECT_EQ(read.exitCode, 0) << read.err;
        EXPECT_NE(read.err.find(collection + ": warning: http:// is not private"),
                  std::string::npos)
            << read.err;
        EXPECT_EQ(read.err.find("secret"), std::string::npos) << read.err;
        EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), twoEvents);
    }
    // A netrc file that others may read is used, with a word.
    writeNetrc("machine 127.0.0.1 login anna password secret\n");
    fs::permissions(home / ".netrc", fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::add);
    fs::remove(work / "ZT_SCHED.DAT");
    const Result shared = import({collectionAddress()});
    EXPECT_EQ(shared.exitCode, 0) << shared.err;
    EXPECT_NE(shared.err.find((home / ".netrc").string() +
                              ": warning: others may read this file, and it holds the password "
                              "for 127.0.0.1: make it yours alone (chmod 600 "),
              std::string::npos)
        << shared.err;
    EXPECT_EQ(shared.err.find("secret"), std::string::npos) << shared.err;
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), twoEvents);
    // A password the server does not take, and none at all.
    writeNetrc("machine 127.0.0.1 login anna password wrong\n");
    const Result wrong = import({collectionAddress()});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.err.find("the server does not take this user name and password (401 "
                             "Unauthorized)"),
              std::string::npos)
        << wrong.err;
    fs::remove(home / ".netrc");
    const Result none = import({collectionAddress()});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("(401 Unauthorized): give --user NAME, or put them in " +
                            (home / ".netrc").string()),
              std::string::npos)
        << none.err;
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), twoEvents);
}

// The whole way of a calendar kept on a server: events moved, deleted and
// added there are followed by the next import, and the lines typed by hand
// stay.
TEST_F(Radicale, TheScheduleFollowsEventsMovedAndDeletedOnTheServer) {
    putEvents();
    writeNetrc("machine 127.0.0.1 login anna password secret\n");
    writeFile(work / "ZT_SCHED.DAT", scheduleOf({"2026/03/05 12:00 lunch, typed by hand"}));
    ASSERT_EQ(import({collectionAddress()}).exitCode, 0);
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"),
              scheduleOf({"2026/03/02 09:00 dentist", "2026/03/05 12:00 lunch, typed by hand",
                          "2026/03/10 14:00 meeting"}));

    // Radicale answers a conditional GET of a collection in full (3.1.8):
    // the calendar is read again, and nothing changes.
    const Result unchanged = import({collectionAddress()});
    EXPECT_EQ(unchanged.exitCode, 0) << unchanged.err;
    EXPECT_NE(unchanged.err.find("0 lines added, 2 already there"), std::string::npos)
        << unchanged.err;

    std::string later = event("a", "20260312T110000", "dentist");
    later.insert(later.find("SUMMARY"), "SEQUENCE:1\r\n");
    ASSERT_EQ(dav("PUT", collection + "a.ics", later), "201");
    ASSERT_EQ(dav("DELETE", collection + "b.ics"), "200");
    ASSERT_EQ(dav("PUT", collection + "c.ics", event("c", "20260301T080000", "run")), "201");
    const Result followed = import({collectionAddress()});
    EXPECT_EQ(followed.exitCode, 0) << followed.err;
    EXPECT_NE(followed.err.find("1 line added, 1 moved, 0 changed, 1 removed"), std::string::npos)
        << followed.err;
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"),
              scheduleOf({"2026/03/01 08:00 run", "2026/03/05 12:00 lunch, typed by hand",
                          "2026/03/12 11:00 dentist"}));
}

// --user without a password in the netrc file asks for it on the terminal,
// which shows nothing of it; without a terminal to ask on, it says so.
TEST_F(Radicale, TheUsersPasswordIsAskedForOnTheTerminalWithoutEcho) {
    if (!canRun({"script", "--version"}) || !canRun({"setsid", "--version"}))
        GTEST_SKIP() << "script and setsid (util-linux) are not installed";
    putEvents();
    const std::string command = std::string(TOVAK_ICS_BINARY) +
                                " import --from 2026-01-01 --to 2026-12-31 --user anna " +
                                collectionAddress();
    // The password is typed a moment after the program starts, as a person types it.
    const Result asked =
        runProgram({"sh", "-c", "(sleep 1; echo secret) | script -qec \"$0\" /dev/null", command},
                   testing::optionsOf({{"HOME", home.string()}}, {}));
    EXPECT_EQ(asked.exitCode, 0) << asked.out;
    EXPECT_NE(asked.out.find("Password for anna at 127.0.0.1: "), std::string::npos) << asked.out;
    EXPECT_EQ(asked.out.find("secret"), std::string::npos) << asked.out;
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), twoEvents);

    fs::remove(work / "ZT_SCHED.DAT");
    const Result noTerminal = runProgram(
        {"setsid", "-w", TOVAK_ICS_BINARY, "import", "--user", "anna", collectionAddress()},
        testing::optionsOf({{"HOME", home.string()}}, {}));
    EXPECT_EQ(noTerminal.exitCode, 1);
    EXPECT_NE(noTerminal.err.find("no terminal to ask for the password of --user anna on"),
              std::string::npos)
        << noTerminal.err;
    EXPECT_FALSE(fs::exists(work / "ZT_SCHED.DAT"));
}

}  // namespace
}  // namespace tovak::ics
