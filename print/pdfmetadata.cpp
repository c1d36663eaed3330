#include "pdfmetadata.h"

#include <array>
#include <charconv>
#include <ctime>

namespace tovak::print {

namespace {

constexpr std::string_view standardInput = "-";

}  // namespace

std::string documentTitle(std::string_view input, std::string_view firstDate, std::string_view lastDate) {
    std::string title;
    if (input != standardInput) title = input.substr(input.rfind('/') + 1);
    if (!firstDate.empty()) {
        if (!title.empty()) title += ", ";
        title += std::string(firstDate);
        if (lastDate != firstDate) title += " to " + std::string(lastDate);
    }
    return title;
}

std::optional<std::string> pdfDate(const char* sourceDateEpoch) {
    std::time_t seconds = std::time(nullptr);
    if (sourceDateEpoch != nullptr) {
        const std::string_view text(sourceDateEpoch);
        long long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
        seconds = static_cast<std::time_t>(value);
    }
    std::tm utc{};
    if (gmtime_r(&seconds, &utc) == nullptr) return std::nullopt;
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text.data(), length);
}

}  // namespace tovak::print
