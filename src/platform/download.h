// Downloading one file over HTTP or HTTPS with the system's own client
// (libcurl on POSIX systems, WinHTTP on Windows): the body, its type and
// validators, within a size limit and two timeouts, certificates always
// checked. tovak-ics reads calendars from their servers through it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tovak {

struct DownloadRequest {
    std::string address;  // http:// or https://, without a user or password in it
    std::string caFile;   // the certificates to trust in place of the system's; empty: the system's
    std::string user;     // empty: no credentials are sent
    std::string password;
    // The validators of the copy read before: the answer is 304 (notModified)
    // when the file has not changed since.
    std::string etag;
    std::string lastModified;
    std::uint64_t mostBytes = 0;  // a longer body stops the download (tooLarge)
    int connectSeconds = 30;
    int totalSeconds = 120;  // the whole download, redirects included
    // Called now and then while the body comes in: the bytes so far, the
    // length the server announced (0 when it announced none) and the seconds
    // since the start.
    std::function<void(std::uint64_t received, std::uint64_t expected, double seconds)> progress;
};

enum class DownloadFailure {
    none,              // an answer came, whatever its status
    notBuilt,          // this build has no HTTP client
    badAddress,        // not an http:// or https:// address the client takes
    resolve,           // the server's name does not resolve
    connect,           // the connection was refused or could not be made
    certificate,       // the server's certificate does not verify
    connectTimeout,    // no connection within connectSeconds
    totalTimeout,      // the download took longer than totalSeconds
    tooLarge,          // the body is longer than mostBytes
    insecureRedirect,  // a redirect from https to http
    tooManyRedirects,  // more than mostRedirects
    other,             // anything else: detail says what
};

inline constexpr int mostRedirects = 5;

struct DownloadAnswer {
    DownloadFailure failure = DownloadFailure::none;
    std::string detail;        // the client's own words on a failure, for the message
    int status = 0;            // the HTTP status of the last answer
    bool notModified = false;  // 304 to a conditional request: the body is empty
    std::string body;
    std::string contentType;  // as the server sent it, parameters included
    std::string etag;
    std::string lastModified;
    std::string location;  // the redirect's target, for a 3xx answer (downloadOnce only)
};

// Whether this build has an HTTP client at all.
bool downloadsBuilt();

// The file at the address, redirects followed: at most mostRedirects, never
// from https to http, the credentials sent only to the address's own server.
DownloadAnswer download(const DownloadRequest& request);

// One request and its answer, no redirect followed: what each system's
// client does (posix/download.cpp, windows/download.cpp, nodownload.cpp).
DownloadAnswer downloadOnce(const DownloadRequest& request);

// The parts of an address: "https", "host:port" (the port as written, if
// any) and the rest from the path on. False when it has no scheme and server.
struct AddressParts {
    std::string scheme;  // lower case
    std::string server;  // without a user and password
    std::string host;    // the server without the port, lower case
    std::string path;    // from the first '/', query included; "/" when there is none
    bool hadUserInfo = false;
};
bool splitAddress(std::string_view address, AddressParts& parts);

// A redirect's target (absolute, or relative to the address) as an address.
std::string resolveAddress(std::string_view base, std::string_view target);

// The user's netrc file: ~/.netrc, or %USERPROFILE%\_netrc on Windows.
std::string netrcFileName();

// Whether others than the file's owner may read it: its group or anyone, by
// its mode. Never on Windows, where a profile's files are the user's by the
// folder's own access list.
bool readableByOthers(const std::string& name);

// The login and password a netrc text gives for the host (the "default"
// entry when no machine line names it); with user not empty, only an entry
// for that login. False when there is none.
bool netrcLogin(std::string_view text, std::string_view host, std::string_view user,
                std::string& login, std::string& password);

// Asks for a secret on the terminal, without echo: the prompt on the
// terminal, the answer read from it up to the line end. False when there is
// no terminal to ask on.
bool askSecret(std::string_view prompt, std::string& secret);

// Whether the messages (standard error) go to a terminal: a progress line
// is shown there only.
bool messagesGoToTerminal();

}  // namespace tovak
