#include "pdfmetadata.h"

#include <array>
#include <charconv>
#include <chrono>
#include <ctime>

#include "platform/files.h"

namespace tovak::print {

namespace {

constexpr std::string_view standardInput = "-";

}  // namespace

std::string documentTitle(std::string_view input, std::string_view firstDate,
                          std::string_view lastDate, bool readOnce) {
    const bool systemName = readOnce && (input.starts_with("/dev/") || input.starts_with("/proc/"));
    std::string title;
    if (input != standardInput && !systemName) title = input.substr(fileNameStart(input));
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
        if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 0)
            return std::nullopt;
        seconds = static_cast<std::time_t>(value);
    }
    // The calendar's own arithmetic rather than the C library's gmtime_r,
    // which Windows lacks; a time past the year 9999 has no such date.
    using namespace std::chrono;
    constexpr long long lastSecondOf9999 = 253402300799;
    if (static_cast<long long>(seconds) > lastSecondOf9999) return std::nullopt;
    const sys_seconds time{std::chrono::seconds{static_cast<long long>(seconds)}};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<std::chrono::seconds> clock{time - day};
    std::tm utc{};
    utc.tm_year = static_cast<int>(date.year()) - 1900;
    utc.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    utc.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    utc.tm_hour = static_cast<int>(clock.hours().count());
    utc.tm_min = static_cast<int>(clock.minutes().count());
    utc.tm_sec = static_cast<int>(clock.seconds().count());
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text.data(), length);
}

}  // namespace tovak::print
