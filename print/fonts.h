// The Japanese font the pages are set in, found through fontconfig.
#pragma once

#include <string>
#include <string_view>

namespace tovak::print {

struct FontChoice {
    std::string family;  // empty: no font with Japanese characters is installed
    std::string file;
    std::string warning;  // the font asked for was not found, or has no Japanese
};

// The requested family when given and installed; otherwise the first
// installed of the Japanese monospace fonts Debian ships, then any font
// with kana and kanji, preferring monospace ones.
FontChoice findJapaneseFont(std::string_view requested);

// The Debian package that brings a Japanese monospace font.
constexpr std::string_view japaneseFontPackage = "fonts-ipafont-gothic";

}  // namespace tovak::print
