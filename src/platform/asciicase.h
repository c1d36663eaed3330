// Letter case, for ASCII letters only: file names as the organiser writes
// them, the converter's options, paper names and iCalendar's names are plain
// ASCII, and no byte of Shift-JIS or UTF-8 text is taken for a letter (as
// std::tolower may, after the locale).
#pragma once

#include <string_view>

namespace tovak {

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

constexpr bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && sameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

constexpr bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           sameIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace tovak
