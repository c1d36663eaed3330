// One HTTP exchange with the system's WinHTTP: certificates checked against
// the system's store, or against the --cacert file's authorities alone
// before the request (and any password) is sent; the body kept up to its
// limit; the headers that matter read off the answer.
#include <windows.h>
// clang-format off: the headers of WinHTTP and CryptoAPI need windows.h first.
#include <wincrypt.h>
#include <winhttp.h>
// clang-format on

#include <chrono>
#include <string>
#include <vector>

#include "platform/download.h"
#include "platform/windows/names.h"

namespace tovak {

namespace {

std::wstring wideText(std::string_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
    return wide;
}

struct Internet {
    HINTERNET handle = nullptr;
    explicit Internet(HINTERNET opened) : handle(opened) {}
    Internet(const Internet&) = delete;
    Internet& operator=(const Internet&) = delete;
    ~Internet() {
        if (handle != nullptr) WinHttpCloseHandle(handle);
    }
};

// The system's words for a WinHTTP error, in UTF-8.
std::string errorText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                        FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD made = FormatMessageW(flags, GetModuleHandleW(L"winhttp.dll"), error, 0,
                                      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string shown = made > 0 ? narrowText(text, CP_UTF8) : std::string();
    if (text != nullptr) LocalFree(text);
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r' || shown.back() == ' '))
        shown.pop_back();
    return shown.empty() ? "error " + std::to_string(error) : shown;
}

DownloadFailure failureOf(DWORD error, bool connected) {
    switch (error) {
        case ERROR_WINHTTP_NAME_NOT_RESOLVED:
            return DownloadFailure::resolve;
        case ERROR_WINHTTP_CANNOT_CONNECT:
        case ERROR_WINHTTP_CONNECTION_ERROR:
            return connected ? DownloadFailure::other : DownloadFailure::connect;
        case ERROR_WINHTTP_SECURE_FAILURE:
        case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:  // wine's answer to an unknown authority
        case ERROR_WINHTTP_SECURE_INVALID_CA:
        case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
        case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
        case ERROR_WINHTTP_SECURE_INVALID_CERT:
        case ERROR_WINHTTP_SECURE_CERT_REVOKED:
            return DownloadFailure::certificate;
        case ERROR_WINHTTP_TIMEOUT:
        case WSAETIMEDOUT:  // wine's, from its sockets
            return connected ? DownloadFailure::totalTimeout : DownloadFailure::connectTimeout;
        case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
        case ERROR_WINHTTP_INVALID_URL:
            return DownloadFailure::badAddress;
        default:
            return DownloadFailure::other;
    }
}

// A header of the answer; empty when there is none.
std::string header(HINTERNET request, DWORD which) {
    DWORD size = 0;
    WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                        &size, WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return {};
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, value.data(), &size,
                             WINHTTP_NO_HEADER_INDEX))
        return {};
    return narrowText(value.c_str(), CP_UTF8);
}

// The certificates of a PEM file, in a store of their own.
HCERTSTORE authoritiesOf(const std::string& fileName) {
    HANDLE file = CreateFileW(wideName(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    std::string text;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0 &&
           text.size() < (1 << 20))
        text.append(chunk, read);
    CloseHandle(file);
    HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr);
    if (store == nullptr) return nullptr;
    constexpr std::string_view begin = "-----BEGIN CERTIFICATE-----";
    constexpr std::string_view end = "-----END CERTIFICATE-----";
    int added = 0;
    for (std::size_t at = text.find(begin); at != std::string::npos; at = text.find(begin, at)) {
        const std::size_t stop = text.find(end, at);
        if (stop == std::string::npos) break;
        const std::string block = text.substr(at, stop + end.size() - at);
        DWORD size = 0;
        if (CryptStringToBinaryA(block.c_str(), static_cast<DWORD>(block.size()),
                                 CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr)) {
            std::vector<BYTE> der(size);
            if (CryptStringToBinaryA(block.c_str(), static_cast<DWORD>(block.size()),
                                     CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr,
                                     nullptr) &&
                CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der.data(), size,
                                                 CERT_STORE_ADD_ALWAYS, nullptr))
                ++added;
        }
        at = stop;
    }
    if (added == 0) {
        CertCloseStore(store, 0);
        return nullptr;
    }
    return store;
}

// Whether the server's certificate chains up to one of the authorities and
// names the host: the check the system makes against its own store, made
// against these alone.
bool verifiesAgainst(HINTERNET request, HCERTSTORE authorities, const std::wstring& host) {
    PCCERT_CONTEXT server = nullptr;
    DWORD size = sizeof server;
    if (!WinHttpQueryOption(request, WINHTTP_OPTION_SERVER_CERT_CONTEXT, &server, &size) ||
        server == nullptr)
        return false;
    CERT_CHAIN_PARA parameters{};
    parameters.cbSize = sizeof parameters;
    PCCERT_CHAIN_CONTEXT chain = nullptr;
    bool good = CertGetCertificateChain(nullptr, server, nullptr, authorities, &parameters, 0,
                                        nullptr, &chain) != 0;
    if (good) {
        // The root must be one of the authorities given, not merely one the
        // system happens to know.
        const CERT_SIMPLE_CHAIN* simple = chain->rgpChain[0];
        const PCCERT_CONTEXT root = simple->rgpElement[simple->cElement - 1]->pCertContext;
        PCCERT_CONTEXT given = CertFindCertificateInStore(authorities, X509_ASN_ENCODING, 0,
                                                          CERT_FIND_EXISTING, root, nullptr);
        good = given != nullptr;
        if (given != nullptr) CertFreeCertificateContext(given);
        const DWORD allowed = CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_REVOCATION_STATUS_UNKNOWN |
                              CERT_TRUST_IS_OFFLINE_REVOCATION;
        good = good && (chain->TrustStatus.dwErrorStatus & ~allowed) == 0;
    }
    if (good) {
        std::wstring name = host;
        SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
        ssl.cbSize = sizeof ssl;
        ssl.dwAuthType = AUTHTYPE_SERVER;
        // A private authority publishes no revocation list: wininet.h's
        // SECURITY_FLAG_IGNORE_REVOCATION, which winhttp.h lacks.
        constexpr DWORD ignoreRevocation = 0x00000080;
        ssl.fdwChecks = SECURITY_FLAG_IGNORE_UNKNOWN_CA | ignoreRevocation;
        ssl.pwszServerName = name.data();
        CERT_CHAIN_POLICY_PARA policy{};
        policy.cbSize = sizeof policy;
        policy.pvExtraPolicyPara = &ssl;
        CERT_CHAIN_POLICY_STATUS status{};
        status.cbSize = sizeof status;
        good = CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain, &policy, &status) &&
               status.dwError == 0;
    }
    if (chain != nullptr) CertFreeCertificateChain(chain);
    CertFreeCertificateContext(server);
    return good;
}

// What the status callback checks before the request leaves: the server's
// certificate against the --cacert authorities.
struct Pinning {
    HCERTSTORE authorities = nullptr;
    std::wstring host;
    bool refused = false;
};

void CALLBACK beforeSending(HINTERNET request, DWORD_PTR context, DWORD status, LPVOID, DWORD) {
    auto* pinning = reinterpret_cast<Pinning*>(context);
    if (status != WINHTTP_CALLBACK_STATUS_SENDING_REQUEST || pinning == nullptr) return;
    if (!verifiesAgainst(request, pinning->authorities, pinning->host)) {
        pinning->refused = true;
        // The request is stopped before a byte of it, or a password, is sent.
        WinHttpCloseHandle(request);
    }
}

}  // namespace

bool downloadsBuilt() { return true; }

DownloadAnswer downloadOnce(const DownloadRequest& request) {
    DownloadAnswer answer;
    // The failure of the last WinHTTP call, read before anything else can
    // change the thread's last error.
    const auto failed = [&answer](bool connected) {
        const DWORD error = GetLastError();
        answer.failure = failureOf(error, connected);
        answer.detail = errorText(error);
        answer.body.clear();
        return answer;
    };
    const auto fail = [&answer](DownloadFailure failure, std::string detail) {
        answer.failure = failure;
        answer.detail = std::move(detail);
        answer.body.clear();
        return answer;
    };
    std::wstring address = wideText(request.address);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(address.c_str(), 0, 0, &parts)) return failed(false);
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    if (parts.lpszExtraInfo != nullptr) path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty()) path = L"/";
    const bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;

    const std::wstring agent = wideText("tovak-ics/" TOVAK_VERSION);
    Internet session(WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                 WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (session.handle == nullptr) return failed(false);
    const int connectMs = request.connectSeconds * 1000;
    const int totalMs = request.totalSeconds * 1000;
    WinHttpSetTimeouts(session.handle, connectMs, connectMs, totalMs, totalMs);
    DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    WinHttpSetOption(session.handle, WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never);
    Internet connection(WinHttpConnect(session.handle, host.c_str(), parts.nPort, 0));
    if (connection.handle == nullptr) return failed(false);
    const wchar_t* types[] = {L"text/calendar", L"*/*", nullptr};
    Internet exchange(WinHttpOpenRequest(connection.handle, L"GET", path.c_str(), nullptr,
                                         WINHTTP_NO_REFERER, types,
                                         secure ? WINHTTP_FLAG_SECURE : 0));
    if (exchange.handle == nullptr) return failed(false);

    Pinning pinning;
    if (secure && !request.caFile.empty()) {
        pinning.authorities = authoritiesOf(request.caFile);
        if (pinning.authorities == nullptr)
            return fail(DownloadFailure::certificate,
                        "no certificate could be read from " + request.caFile);
        pinning.host = host;
        // The system's check would refuse an authority it does not know: the
        // callback checks the chain against the given ones instead.
        DWORD flags = SECURITY_FLAG_IGNORE_UNKNOWN_CA;
        WinHttpSetOption(exchange.handle, WINHTTP_OPTION_SECURITY_FLAGS, &flags, sizeof flags);
        WinHttpSetStatusCallback(exchange.handle, beforeSending, WINHTTP_CALLBACK_FLAG_SEND_REQUEST,
                                 0);
    }
    std::wstring headers;
    if (!request.etag.empty()) headers += L"If-None-Match: " + wideText(request.etag) + L"\r\n";
    if (!request.lastModified.empty())
        headers += L"If-Modified-Since: " + wideText(request.lastModified) + L"\r\n";
    if (!headers.empty())
        WinHttpAddRequestHeaders(exchange.handle, headers.c_str(),
                                 static_cast<DWORD>(headers.size()), WINHTTP_ADDREQ_FLAG_ADD);

    const auto start = std::chrono::steady_clock::now();
    bool connected = false;
    bool credentialsGiven = false;
    DWORD status = 0;
    // A server that asks for a password gets the user's once, by the scheme it names.
    for (;;) {
        const BOOL sent = WinHttpSendRequest(exchange.handle, WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                                             WINHTTP_NO_REQUEST_DATA, 0, 0,
                                             reinterpret_cast<DWORD_PTR>(&pinning));
        if (pinning.refused) {
            exchange.handle = nullptr;  // the callback closed it
            return fail(DownloadFailure::certificate,
                        "the certificate does not come from an authority of " + request.caFile);
        }
        if (!sent) return failed(false);
        connected = true;
        if (!WinHttpReceiveResponse(exchange.handle, nullptr)) return failed(connected);
        DWORD size = sizeof status;
        WinHttpQueryHeaders(exchange.handle, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                            WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
        if (status != 401 || request.user.empty() || credentialsGiven) break;
        DWORD supported = 0;
        DWORD first = 0;
        DWORD target = 0;
        if (!WinHttpQueryAuthSchemes(exchange.handle, &supported, &first, &target)) break;
        const DWORD scheme = (supported & WINHTTP_AUTH_SCHEME_DIGEST) != 0
                                 ? WINHTTP_AUTH_SCHEME_DIGEST
                                 : WINHTTP_AUTH_SCHEME_BASIC;
        if ((supported & scheme) == 0) break;
        const std::wstring user = wideText(request.user);
        const std::wstring password = wideText(request.password);
        WinHttpSetCredentials(exchange.handle, WINHTTP_AUTH_TARGET_SERVER, scheme, user.c_str(),
                              password.c_str(), nullptr);
        credentialsGiven = true;
    }
    answer.status = static_cast<int>(status);
    answer.contentType = header(exchange.handle, WINHTTP_QUERY_CONTENT_TYPE);
    answer.etag = header(exchange.handle, WINHTTP_QUERY_ETAG);
    answer.lastModified = header(exchange.handle, WINHTTP_QUERY_LAST_MODIFIED);
    answer.location = header(exchange.handle, WINHTTP_QUERY_LOCATION);
    answer.notModified = status == 304;
    std::uint64_t expected = 0;
    try {
        const std::string length = header(exchange.handle, WINHTTP_QUERY_CONTENT_LENGTH);
        if (!length.empty()) expected = std::stoull(length);
    } catch (...) {
        expected = 0;
    }
    if (expected > request.mostBytes)
        return fail(DownloadFailure::tooLarge,
                    "the server announced " + std::to_string(expected) + " bytes");
    for (;;) {
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(exchange.handle, &available)) return failed(connected);
        if (available == 0) break;
        if (answer.body.size() + available > request.mostBytes)
            return fail(DownloadFailure::tooLarge, {});
        const std::size_t at = answer.body.size();
        answer.body.resize(at + available);
        DWORD read = 0;
        if (!WinHttpReadData(exchange.handle, answer.body.data() + at, available, &read))
            return failed(connected);
        answer.body.resize(at + read);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > request.totalSeconds) return fail(DownloadFailure::totalTimeout, {});
        if (request.progress) request.progress(answer.body.size(), expected, seconds);
    }
    return answer;
}

}  // namespace tovak
