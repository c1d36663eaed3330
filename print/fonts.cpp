#include "fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/owned.h"

namespace tovak::print {

namespace {

// Debian's Japanese fonts with half-width Latin and full-width kana and
// kanji, in order of preference.
constexpr std::array<std::string_view, 6> preferredFamilies{
    "IPAGothic", "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic",
    "IPAMincho", "Noto Sans CJK JP",
};

// Characters a font needs to print a diary: hiragana, katakana, kanji (the
// days' names and the free-memo heading) and the full-width brackets.
constexpr std::array<FcChar32, 5> japaneseSample{0x3042, 0x30A2, 0x65E5, 0x81EA, 0x300A};

using Pattern = Owned<FcPattern, FcPatternDestroy>;

bool hasJapanese(FcPattern* font) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
    return std::ranges::all_of(japaneseSample,
                               [chars](FcChar32 c) { return FcCharSetHasChar(chars, c) != 0; });
}

std::string stringOf(FcPattern* font, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(font, object, 0, &value) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(value);
}

FontChoice choiceOf(FcPattern* font, std::string_view family) {
    return {std::string(family), stringOf(font, FC_FILE), {}};
}

// The installed font of that family (its first family name as fontconfig
// lists it, so that Pango finds the same one), or nothing.
Pattern installedFamily(std::string_view family) {
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    Owned<FcObjectSet, FcObjectSetDestroy> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_CHARSET, FC_SPACING, nullptr));
    Owned<FcFontSet, FcFontSetDestroy> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts || fonts->nfont == 0) return nullptr;
    return Pattern(FcPatternDuplicate(fonts->fonts[0]));
}

// Any installed font with Japanese characters, monospace (or dual-width,
// as Japanese monospace fonts declare themselves) first.
FontChoice anyJapaneseFont() {
    Pattern pattern(FcPatternCreate());
    Owned<FcObjectSet, FcObjectSetDestroy> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_CHARSET, FC_SPACING, nullptr));
    Owned<FcFontSet, FcFontSetDestroy> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return {};
    FcPattern* proportional = nullptr;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        if (!hasJapanese(font)) continue;
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
        if (spacing == FC_MONO || spacing == FC_DUAL)
            return choiceOf(font, stringOf(font, FC_FAMILY));
        if (proportional == nullptr) proportional = font;
    }
    if (proportional == nullptr) return {};
    return choiceOf(proportional, stringOf(proportional, FC_FAMILY));
}

FontChoice defaultJapaneseFont() {
    for (const std::string_view family : preferredFamilies) {
        const Pattern font = installedFamily(family);
        if (font && hasJapanese(font.get()))
            return choiceOf(font.get(), stringOf(font.get(), FC_FAMILY));
    }
    return anyJapaneseFont();
}

}  // namespace

FontChoice findJapaneseFont(std::string_view requested) {
    if (requested.empty()) return defaultJapaneseFont();
    const Pattern font = installedFamily(requested);
    if (!font) {
        FontChoice fallback = defaultJapaneseFont();
        fallback.warning = "font '" + std::string(requested) + "' is not installed";
        return fallback;
    }
    FontChoice choice = choiceOf(font.get(), stringOf(font.get(), FC_FAMILY));
    if (!hasJapanese(font.get()))
        choice.warning =
            "font '" + choice.family + "' has no Japanese characters; they come from another font";
    return choice;
}

}  // namespace tovak::print
