// What every system's download shares: the redirects and where they may
// lead, the parts of an address, and the netrc file.
#include "platform/download.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace tovak {

namespace {

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The words of a netrc text, a macdef's lines left out (they run to the
// next empty line).
std::vector<std::string_view> netrcWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isSpace(text[at])) ++at;
        const std::size_t start = at;
        while (at < text.size() && !isSpace(text[at])) ++at;
        if (start == at) break;
        words.push_back(text.substr(start, at - start));
        if (words.back() == "macdef") {
            const std::size_t end = text.find("\n\n", at);
            at = end == std::string_view::npos ? text.size() : end;
        }
    }
    return words;
}

}  // namespace

bool splitAddress(std::string_view address, AddressParts& parts) {
    const std::size_t colon = address.find("://");
    if (colon == std::string_view::npos || colon == 0) return false;
    parts.scheme = lowerCase(address.substr(0, colon));
    std::string_view rest = address.substr(colon + 3);
    const std::size_t pathStart = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, pathStart);
    const std::size_t at = authority.rfind('@');
    parts.hadUserInfo = at != std::string_view::npos;
    if (parts.hadUserInfo) authority.remove_prefix(at + 1);
    if (authority.empty()) return false;
    parts.server = std::string(authority);
    // The host without the port; an IPv6 address keeps its brackets.
    const std::size_t close = authority.rfind(']');
    const std::size_t portColon = authority.rfind(':');
    parts.host = lowerCase(portColon != std::string_view::npos &&
                                   (close == std::string_view::npos || portColon > close)
                               ? authority.substr(0, portColon)
                               : authority);
    parts.path = pathStart == std::string_view::npos ? "/" : std::string(rest.substr(pathStart));
    if (parts.path.front() != '/') parts.path.insert(0, "/");
    return true;
}

std::string resolveAddress(std::string_view base, std::string_view target) {
    AddressParts parts;
    if (target.find("://") != std::string_view::npos || !splitAddress(base, parts))
        return std::string(target);
    if (target.starts_with("//")) return parts.scheme + ":" + std::string(target);
    const std::string origin = parts.scheme + "://" + parts.server;
    if (target.starts_with("/")) return origin + std::string(target);
    std::string directory = parts.path.substr(0, parts.path.find_first_of("?#"));
    directory.erase(directory.rfind('/') + 1);
    return origin + directory + std::string(target);
}

DownloadAnswer download(const DownloadRequest& request) {
    AddressParts first;
    if (!splitAddress(request.address, first) ||
        (first.scheme != "https" && first.scheme != "http")) {
        DownloadAnswer answer;
        answer.failure = DownloadFailure::badAddress;
        return answer;
    }
    const auto start = std::chrono::steady_clock::now();
    DownloadRequest step = request;
    for (int redirects = 0;; ++redirects) {
        DownloadAnswer answer = downloadOnce(step);
        if (answer.failure != DownloadFailure::none || answer.status < 300 ||
            answer.status >= 400 || answer.notModified || answer.location.empty())
            return answer;
        if (redirects == mostRedirects) {
            answer.failure = DownloadFailure::tooManyRedirects;
            return answer;
        }
        step.address = resolveAddress(step.address, answer.location);
        AddressParts next;
        if (!splitAddress(step.address, next) ||
            (next.scheme != "https" && next.scheme != "http")) {
            answer.failure = DownloadFailure::other;
            answer.detail = "a redirect to an address that is not http or https";
            return answer;
        }
        if (first.scheme == "https" && next.scheme == "http") {
            answer.failure = DownloadFailure::insecureRedirect;
            return answer;
        }
        // The user's password goes to the server it was given for, no other;
        // nor do the validators of that server's copy mean anything elsewhere.
        if (next.host != first.host || next.scheme != first.scheme) {
            step.user.clear();
            step.password.clear();
            step.etag.clear();
            step.lastModified.clear();
        }
        const auto spent = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::steady_clock::now() - start)
                               .count();
        step.totalSeconds = std::max(1, request.totalSeconds - static_cast<int>(spent));
    }
}

bool netrcLogin(std::string_view text, std::string_view host, std::string_view user,
                std::string& login, std::string& password) {
    const std::vector<std::string_view> words = netrcWords(text);
    // Each entry from its "machine NAME" or "default" to the next.
    bool found = false;
    bool inEntry = false;
    bool isDefault = false;
    std::string entryLogin;
    std::string entryPassword;
    std::string defaultLogin;
    std::string defaultPassword;
    bool defaultFound = false;
    const auto endEntry = [&] {
        if (!inEntry || found) return;
        if (!user.empty() && entryLogin != user) return;
        if (isDefault) {
            if (!defaultFound) {
                defaultLogin = entryLogin;
                defaultPassword = entryPassword;
                defaultFound = true;
            }
            return;
        }
        login = entryLogin;
        password = entryPassword;
        found = true;
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        const bool hasValue = i + 1 < words.size();
        if (word == "machine" || word == "default") {
            endEntry();
            isDefault = word == "default";
            inEntry = isDefault || (hasValue && lowerCase(words[i + 1]) == host);
            if (!isDefault && hasValue) ++i;
            entryLogin.clear();
            entryPassword.clear();
        } else if ((word == "login" || word == "password" || word == "account") && hasValue) {
            if (word == "login") entryLogin = words[i + 1];
            if (word == "password") entryPassword = words[i + 1];
            ++i;
        }
    }
    endEntry();
    if (!found && defaultFound) {
        login = defaultLogin;
        password = defaultPassword;
        found = true;
    }
    return found;
}

}  // namespace tovak
