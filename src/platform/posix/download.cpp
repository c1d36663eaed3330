// One HTTP exchange with libcurl: certificates checked against the system's
// store or the --cacert file, the body kept up to its limit, the headers
// that matter read off the answer.
#include "platform/download.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>

namespace tovak {

namespace {

struct Transfer {
    const DownloadRequest* request = nullptr;
    DownloadAnswer* answer = nullptr;
    CURL* curl = nullptr;
    bool tooLarge = false;
};

std::size_t takeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->answer->body.size() + bytes > transfer->request->mostBytes) {
        transfer->tooLarge = true;
        return 0;  // curl ends the transfer with CURLE_WRITE_ERROR
    }
    transfer->answer->body.append(data, bytes);
    return bytes;
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

// The ETag and Last-Modified headers, of the last answer only: curl hands
// over the headers of every answer in turn, a new status line first.
std::size_t takeHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        transfer->answer->etag.clear();
        transfer->answer->lastModified.clear();
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        std::string name(line.substr(0, colon));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
        if (name == "etag") transfer->answer->etag = trimmed(line.substr(colon + 1));
        if (name == "last-modified")
            transfer->answer->lastModified = trimmed(line.substr(colon + 1));
    }
    return size * count;
}

int showProgress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    curl_off_t micros = 0;
    curl_easy_getinfo(transfer->curl, CURLINFO_TOTAL_TIME_T, &micros);
    transfer->request->progress(static_cast<std::uint64_t>(received),
                                static_cast<std::uint64_t>(expected),
                                static_cast<double>(micros) / 1e6);
    return 0;
}

DownloadFailure failureOf(CURLcode code, bool connected) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return DownloadFailure::resolve;
        case CURLE_COULDNT_CONNECT:
            return DownloadFailure::connect;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            return DownloadFailure::certificate;
        case CURLE_OPERATION_TIMEDOUT:
            return connected ? DownloadFailure::totalTimeout : DownloadFailure::connectTimeout;
        case CURLE_FILESIZE_EXCEEDED:
            return DownloadFailure::tooLarge;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return DownloadFailure::badAddress;
        default:
            return DownloadFailure::other;
    }
}

struct Handle {
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    ~Handle() {
        curl_slist_free_all(headers);
        if (curl != nullptr) curl_easy_cleanup(curl);
    }
};

}  // namespace

bool downloadsBuilt() { return true; }

DownloadAnswer downloadOnce(const DownloadRequest& request) {
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    DownloadAnswer answer;
    Handle handle;
    if (!started || handle.curl == nullptr) {
        answer.failure = DownloadFailure::other;
        answer.detail = "the HTTP client could not start";
        return answer;
    }
    CURL* curl = handle.curl;
    Transfer transfer{&request, &answer, curl, false};
    char errorText[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_URL, request.address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // download() follows them itself
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(request.totalSeconds));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.mostBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // whatever curl can decode
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "tovak-ics/" TOVAK_VERSION);
    curl_easy_setopt(curl, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    if (!request.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH,
                         static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST));
    }
    handle.headers =
        curl_slist_append(handle.headers, "Accept: text/calendar, text/plain;q=0.5, */*;q=0.1");
    if (!request.etag.empty())
        handle.headers =
            curl_slist_append(handle.headers, ("If-None-Match: " + request.etag).c_str());
    if (!request.lastModified.empty())
        handle.headers = curl_slist_append(handle.headers,
                                           ("If-Modified-Since: " + request.lastModified).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, handle.headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, takeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, takeHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    if (request.progress) {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, showProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    answer.status = static_cast<int>(status);
    if (code != CURLE_OK) {
        double connectTime = 0;
        curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME, &connectTime);
        answer.failure =
            transfer.tooLarge ? DownloadFailure::tooLarge : failureOf(code, connectTime > 0);
        answer.detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        answer.body.clear();
        return answer;
    }
    const char* type = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr)
        answer.contentType = type;
    const char* location = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location != nullptr)
        answer.location = location;
    answer.notModified = status == 304;
    return answer;
}

}  // namespace tovak
