/*
 * Turns a calendar's address into its bytes, or into one message saying why there are none. An
 * address is normalised to https where it is a webcal one, checked, given credentials and the
 * validators of the earlier copy, and downloaded; the answer is then sorted into failed, unchanged
 * or read. Messages name the address in a shortened form that leaves out its private parts. The
 * functions at the end keep the validators in the import state together with the settings they
 * were obtained under, since a copy may be skipped only if both the bytes and the settings are the
 * same.
 */
#include "addresses.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "cli/messages.h"
#include "platform/download.h"
#include "platform/files.h"
#include "platform/system.h"
#include "run.h"

namespace tovak::ics {

namespace {

using cli::messageText;
using cli::sayError;
using cli::sayWarning;

// Used both for the request and for the text of the timeout message, so the two agree.
constexpr int connectSeconds = 30;
// A netrc file or a certificate file is a few kilobytes.
constexpr std::size_t mostSmallFileBytes = std::size_t{1} << 20;

// Changes ASCII letters alone, by adding 32 ('A' is 65, 'a' is 97). Bytes of UTF-8 characters pass
// through, and the locale has no say.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower;
}

// The prefix must be given in lower case, since only the text is lowered. A text shorter than the
// prefix is simply unequal to it.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return lowerCase(text.substr(0, prefix.size())) == prefix;
}

// webcal:// and webcals:// are https://: a calendar app's name for the same
// download, and no calendar is worth reading in the clear when it can be
// read privately.
std::string downloadAddress(std::string_view address) {
    // Just the first ten characters are lowered for the comparison; the rest of the address is
    // copied as given, because letter case can matter in a path.
    const std::string lower = lowerCase(address.substr(0, std::string_view("webcals://").size()));
    const std::size_t schemeEnd = lower.starts_with("webcals://")  ? 10
                                  : lower.starts_with("webcal://") ? 9
                                                                   : 0;
    if (schemeEnd == 0) return std::string(address);
    return "https://" + std::string(address.substr(schemeEnd));
}

std::string statusText(int status) {
    switch (status) {
        case 400:
            return "400 Bad Request";
        case 401:
            return "401 Unauthorized";
        case 403:
            return "403 Forbidden";
        case 404:
            return "404 Not Found";
        case 410:
            return "410 Gone";
        case 500:
            return "500 Internal Server Error";
        case 502:
            return "502 Bad Gateway";
        case 503:
            return "503 Service Unavailable";
        case 504:
            return "504 Gateway Timeout";
        // A status without a phrase here is shown as its bare number.
        default:
            return std::to_string(status);
    }
}

// The single codes are tested before the ranges, so 404 gets its own advice and 418 falls through
// to the last line. withUser tells whether a user name was sent, which decides between advising
// --user and saying that this user was turned down.
std::string statusReason(int status, bool withUser) {
    const std::string code = " (" + statusText(status) + ")";
    if (status == 401)
        return withUser ? "the server does not take this user name and password" + code
                        : "the server asks for a user name and password" + code +
                              ": give --user NAME, or put them in " + netrcFileName();
    if (status == 403)
        return "the server refuses to give this calendar" + code +
               (withUser ? ": this user may not read it"
                         : ": it may no longer be shared, or need --user NAME");
    if (status == 404 || status == 410)
        return "there is no calendar at this address" + code + ": check the address";
    if (status >= 500) return "the server failed" + code + ": try again later";
    if (status >= 300 && status < 400) return "the server redirects without saying where" + code;
    return "the server refused the request" + code;
}

std::string failureReason(const DownloadAnswer& answer, const AddressParts& parts,
                          const ImportOptions& options) {
    // The detail comes from outside this program, so it goes through messageText before it is put
    // into a message.
    const std::string detail = messageText(answer.detail);
    switch (answer.failure) {
        case DownloadFailure::none:
            return {};
        case DownloadFailure::notBuilt:
            return "tovak-ics was built without an HTTP client (libcurl): download the "
                   "calendar and import the file";
        case DownloadFailure::badAddress:
            return "not an address tovak-ics can read" + (detail.empty() ? "" : ": " + detail);
        case DownloadFailure::resolve:
            return "cannot find the server: the name '" + messageText(parts.host) +
                   "' does not resolve";
        case DownloadFailure::connect:
            return "cannot connect to the server (" + detail + ")";
        case DownloadFailure::certificate:
            return "the server's certificate does not verify (" + detail + ")" +
                   (options.caFile.empty()
                        ? ": for a server whose certificate comes from an authority of its "
                          "own, give that authority's certificate with --cacert FILE"
                        : "");
        case DownloadFailure::connectTimeout:
            return "no connection to the server within " + std::to_string(connectSeconds) +
                   " seconds";
        case DownloadFailure::totalTimeout:
            return "the download took longer than " + std::to_string(options.timeoutSeconds) +
                   " seconds and was stopped (--timeout SECONDS gives it longer)";
        case DownloadFailure::tooLarge:
            // The shift by 20 turns bytes into MiB.
            return "the calendar is larger than " + std::to_string(mostInputBytes >> 20) +
                   " MiB, more than a calendar holds: the download was stopped";
        case DownloadFailure::insecureRedirect:
            return "the server redirects from https to http, where the calendar would not be "
                   "private: refused";
        case DownloadFailure::tooManyRedirects:
            return "more than " + std::to_string(mostRedirects) +
                   " redirects: refused (the address may be wrong)";
        case DownloadFailure::other:
            return detail.empty() ? "the download failed" : "the download failed: " + detail;
    }
    // Reached only by a value that is none of the enumerators; the switch has no default, so a
    // compiler can warn when a new one is not handled.
    return {};
}

// The type without its parameters, in lower case.
std::string mediaType(std::string_view contentType) {
    // Without a semicolon find gives npos, and substr then takes the whole text. "Text/HTML ;
    // charset=utf-8" becomes "text/html", the space before the semicolon being dropped next.
    std::string type = lowerCase(contentType.substr(0, contentType.find(';')));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    return type;
}

// A web page where a calendar was expected: a login or error page, or the
// service's page about the calendar rather than its iCal address.
bool isWebPage(std::string_view type, std::string_view body) {
    // The declared type settles it when it names a page. Any other type, even text/calendar or
    // none, still has its body looked at, since servers mislabel what they send.
    if (type == "text/html" || type == "application/xhtml+xml") return true;
    std::size_t at = 0;
    if (body.starts_with("\xEF\xBB\xBF")) at = 3;
    while (at < body.size() &&
           (body[at] == ' ' || body[at] == '\t' || body[at] == '\r' || body[at] == '\n'))
        ++at;
    // What is left starts at the first byte after the byte-order mark and white space, so a page
    // with blank lines before its doctype is recognised too.
    body.remove_prefix(at);
    return startsWithIgnoringCase(body, "<!doctype html") || startsWithIgnoringCase(body, "<html");
}

// The user and password to send: --user's password from the netrc file or
// asked for on the terminal; without --user, the netrc file's entry for the
// server, if any. False, with the message given, when --user has no
// password to be had.
bool credentials(const std::string& shown, const AddressParts& parts, const ImportOptions& options,
                 DownloadRequest& request) {
    // The netrc file goes first, even with --user, so a stored password spares the question. A
    // file that cannot be read is treated like one without an entry: readWholeFile gives 0 for
    // success and an error number otherwise.
    const std::string netrc = netrcFileName();
    std::string text;
    if (!netrc.empty() && readWholeFile(netrc, mostSmallFileBytes, text) == 0 &&
        netrcLogin(text, parts.host, options.user, request.user, request.password)) {
        // The warning waits until a password was really taken from the file; a readable file
        // without one for this server gives none.
        if (!request.password.empty() && readableByOthers(netrc))
            sayWarning(netrc, 0,
                       "others may read this file, and it holds the password for " +
                           messageText(parts.host) + ": make it yours alone (chmod 600 " + netrc +
                           ")");
        return true;
    }
    // Having no credentials is no failure here: without --user the request goes out without them,
    // and the server may still answer 401.
    if (options.user.empty()) return true;
    request.user = options.user;
    if (askSecret(
            "Password for " + messageText(options.user) + " at " + messageText(parts.host) + ": ",
            request.password))
        return true;
    sayError(shown, 0,
             "no terminal to ask for the password of --user " + messageText(options.user) +
                 " on, and no password for it in " + netrc);
    return false;
}

// The one progress line on a terminal: written over each time, and wiped
// before the next message.
void sayProgress(std::string_view text) {
    // The carriage return goes back to the start of the line and ESC [K clears to its end, so a
    // shorter text leaves nothing of a longer one behind. There is no newline, hence the flush.
    const std::string line = "\rtovak-ics: " + std::string(text) + "\x1B[K";
    static_cast<void>(std::fwrite(line.data(), 1, line.size(), stderr));
    static_cast<void>(std::fflush(stderr));
}

void endProgress() {
    static_cast<void>(std::fputs("\r\x1B[K", stderr));
    static_cast<void>(std::fflush(stderr));
}

// "12.3 KiB" or "4.5 MiB".
std::string sizeText(std::uint64_t bytes) {
    // 12595 bytes are divided by 1024 and give "12.3 KiB"; from 1048576 bytes on the divisor is
    // that number, so 4718592 gives "4.5 MiB". The largest 64-bit count needs 20 characters, which
    // fits the array.
    char text[32];
    const bool large = bytes >= (1 << 20);
    static_cast<void>(std::snprintf(text, sizeof text, "%.1f %s",
                                    static_cast<double>(bytes) / (large ? (1 << 20) : (1 << 10)),
                                    large ? "MiB" : "KiB"));
    return text;
}

}  // namespace

bool isAddress(std::string_view name) {
    constexpr std::string_view schemes[] = {"http://", "https://", "webcal://", "webcals://"};
    return std::any_of(std::begin(schemes), std::end(schemes), [name](std::string_view scheme) {
        return startsWithIgnoringCase(name, scheme);
    });
}

bool hasAddressScheme(std::string_view name) {
    const std::size_t colon = name.find("://");
    // A name that starts with :// has no scheme. Passing this test also means the name is not
    // empty, which name[0] below relies on.
    if (colon == 0 || colon == std::string_view::npos) return false;
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return isLetter(name[0]) &&
           std::all_of(
               name.begin(), name.begin() + static_cast<std::ptrdiff_t>(colon), [&](char c) {
                   return isLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
               });
}

std::string shownAddress(std::string_view address) {
    const std::string full = downloadAddress(address);
    AddressParts parts;
    // An address that cannot be split is still shown, cut at the query or fragment.
    if (!splitAddress(full, parts)) return messageText(full.substr(0, full.find_first_of("?#")));
    // Each part of the path that looks like a token (16 characters or more,
    // letters and digits mixed, as Google's private-..., iCloud's and
    // Outlook's published addresses have) is shown as one ellipsis.
    const std::string_view path =
        std::string_view(parts.path).substr(0, parts.path.find_first_of("?#"));
    std::string shown = parts.scheme + "://" + parts.server;
    bool elided = false;
    // Starts at 1 to pass the leading slash. The condition is <= so that a path ending in a slash
    // yields one last empty segment and keeps that slash: for "/a/" the segments are "a" and "".
    for (std::size_t at = 1; at <= path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string_view segment = path.substr(at, end - at);
        const bool letters = std::any_of(segment.begin(), segment.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
        const bool digits = std::any_of(segment.begin(), segment.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
        const bool token = segment.size() >= 16 && letters && digits;
        // A run of neighbouring tokens gives a single ellipsis:
        // /ical/private-0123456789abcdef/basic.ics is shown as /ical/…/basic.ics, and a second
        // token right after the first adds nothing.
        if (!(token && elided)) shown += "/" + std::string(token ? "\xE2\x80\xA6" : segment);
        elided = token;
        at = end + 1;
    }
    return messageText(shown);
}

// Checks run from the cheapest on, so a bad address, a build without a client, an unreadable
// certificate file or a missing password ends the call before any connection. On failed, bytes and
// after are left as they came; a message has been given on each of those paths.
Fetched readAddress(const std::string& address, const ImportOptions& options,
                    const CopyValidators& before, std::string& bytes, CopyValidators& after) {
    const std::string shown = shownAddress(address);
    DownloadRequest request;
    request.address = downloadAddress(address);
    AddressParts parts;
    if (!splitAddress(request.address, parts)) {
        sayError(shown, 0, "not an address tovak-ics can read: it names no server");
        return Fetched::failed;
    }
    if (parts.hadUserInfo) {
        sayError(shown, 0,
                 "an address with a user name or password in it is refused, for the command "
                 "line is seen by others: give --user NAME (the password is asked for) or put "
                 "them in " +
                     netrcFileName());
        return Fetched::failed;
    }
    if (!downloadsBuilt()) {
        DownloadAnswer answer;
        answer.failure = DownloadFailure::notBuilt;
        sayError(shown, 0, failureReason(answer, parts, options));
        return Fetched::failed;
    }
    if (parts.scheme == "http")
        sayWarning(shown, 0,
                   "http:// is not private: the calendar, and any password, cross the network "
                   "as they stand (use https:// where the server offers it)");
    // The file is read here so that a wrong path is reported with the system's own reason. The
    // contents are then dropped: the request carries the path.
    if (!options.caFile.empty()) {
        std::string certificates;
        if (const int error = readWholeFile(options.caFile, mostSmallFileBytes, certificates);
            error != 0) {
            sayError(options.caFile, 0,
                     "cannot read the certificates for --cacert: " + systemErrorText(error));
            return Fetched::failed;
        }
        request.caFile = options.caFile;
    }
    if (!credentials(shown, parts, options, request)) return Fetched::failed;
    request.etag = before.etag;
    request.lastModified = before.lastModified;
    request.mostBytes = mostInputBytes;
    request.connectSeconds = connectSeconds;
    request.totalSeconds = options.timeoutSeconds;
    // One line on the terminal for a download that takes longer than a
    // second, written over as the bytes come in.
    bool progressShown = false;
    // The callback below keeps it, beyond the block it is used in.
    std::string progressText;  // cppcheck-suppress variableScope
    // Without a terminal the callback stays unset, so logs get no control sequences. It captures
    // locals by reference, so they must outlive the download call.
    if (messagesGoToTerminal()) {
        request.progress = [&](std::uint64_t received, std::uint64_t expected, double seconds) {
            if (seconds < 1) return;
            std::string text = shown + ": " + sizeText(received) +
                               (expected > 0 ? " of " + sizeText(expected) : std::string());
            // The sizes are rounded to one decimal, so many calls give the same text; those do not
            // write to the terminal again.
            if (text == progressText) return;
            progressText = std::move(text);
            sayProgress(progressText);
            progressShown = true;
        };
    }
    DownloadAnswer answer = download(request);
    // The progress line is wiped before any of the messages below, which would otherwise start in
    // the middle of it.
    if (progressShown) endProgress();

    if (answer.failure != DownloadFailure::none) {
        sayError(shown, 0, failureReason(answer, parts, options));
        return Fetched::failed;
    }
    // Must come before the status test: an unchanged copy is answered with 304, which lies outside
    // 200 to 299 and would be reported as a redirect.
    if (answer.notModified) {
        // The conditional makes a temporary string in either case, and binding it to the reference
        // keeps it alive to the end of the block.
        const std::string& since =
            !before.lastModified.empty() ? before.lastModified : std::string("the last import");
        cli::sayNote(shown, "not changed since " + messageText(since));
        // The old validators are handed on, so that the next import can ask with them again.
        after = before;
        return Fetched::unchanged;
    }
    if (answer.status < 200 || answer.status >= 300) {
        sayError(shown, 0, statusReason(answer.status, !request.user.empty()));
        return Fetched::failed;
    }
    // A success status is not enough, since login pages are often sent with 200.
    const std::string type = mediaType(answer.contentType);
    if (isWebPage(type, answer.body)) {
        sayError(shown, 0,
                 "not an iCalendar file: the server sent a web page (" +
                     messageText(type.empty() ? "no type" : type) + ")");
        return Fetched::failed;
    }
    bytes = std::move(answer.body);
    after.etag = answer.etag;
    after.lastModified = answer.lastModified;
    return Fetched::read;
}

// Gives a text such as "days 100-465 tz=Europe/Paris location". With no zone in the options the
// machine's local zone is named, so a change of that zone counts as another reading.
std::string readingOf(const ImportOptions& options, const DayWindow& window) {
    // The window by its day numbers: the record is read back by this
    // program only, and compared whole.
    return "days " + std::to_string(window.first) + "-" + std::to_string(window.last) +
           " tz=" + (options.zone.empty() ? localTimeZoneName() : options.zone) +
           (options.withLocation ? " location" : "") + (options.withEndTimes ? " end-times" : "");
}

// The field of a calendar's record that keeps its reading.
constexpr std::string_view readWithField = "read-with";

CopyValidators validatorsOf(const ImportState& state, std::string_view identity,
                            const std::string& reading, const ImportOptions& options) {
    // Empty validators mean that there is no earlier copy to compare with. They are returned for
    // an unknown calendar, for --replace, and when the kept reading differs: "not changed" would
    // then leave lines made with the old settings in place.
    const CalendarRecord* calendar = findCalendar(state, identity);
    if (calendar == nullptr || options.replace || fieldOf(*calendar, readWithField) != reading)
        return {};
    return {std::string(fieldOf(*calendar, "etag")),
            std::string(fieldOf(*calendar, "last-modified"))};
}

void keepValidators(ImportState& state, std::string_view identity, const CopyValidators& copy) {
    for (CalendarRecord& calendar : state.calendars) {
        if (calendar.identity != identity) continue;
        // Both fields are set together, so the pair describes one and the same copy.
        setField(calendar, "etag", copy.etag);
        setField(calendar, "last-modified", copy.lastModified);
    }
}

bool readOtherwiseBefore(const ImportState& state, std::string_view identity,
                         const std::string& reading) {
    // An unknown calendar and a record without a reading both give false, so a first import is not
    // reported as a change of settings.
    const CalendarRecord* calendar = findCalendar(state, identity);
    if (calendar == nullptr) return false;
    const std::string_view before = fieldOf(*calendar, readWithField);
    return !before.empty() && before != reading;
}

void keepReading(ImportState& state, std::string_view identity, const std::string& reading) {
    if (CalendarRecord* calendar = findCalendar(state, identity))
        setField(*calendar, readWithField, reading);
}

}  // namespace tovak::ics
