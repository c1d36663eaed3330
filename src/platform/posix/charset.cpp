// Text conversions on POSIX: the C library's iconv, one converter for each
// direction and thread, opened at the first use and kept for the run.
#include "platform/charset.h"

#include <iconv.h>

#include "platform/unicodeforms.h"

namespace tovak {

namespace {

struct Converter {
    iconv_t handle;
    Converter(const char* to, const char* from) : handle(iconv_open(to, from)) {}
    ~Converter() {
        if (isOpen()) iconv_close(handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open reports a failure as the descriptor (iconv_t)-1.
    bool isOpen() const {
        return handle != reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
    }
};

Converter& toCp932() {
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

Converter& fromCp932() {
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

// Converts as much of in as converts, appending to out, and leaves in at the
// first character that does not convert (one the other side lacks, a
// malformed one, one cut off by the end); true when all of it converted.
// The output has room for the worst case: maxGrowth bytes for every input
// byte.
bool convertRun(Converter& converter, std::string_view& in, std::string& out,
                std::size_t maxGrowth) {
    const std::size_t used = out.size();
    out.resize(used + in.size() * maxGrowth);
    char* inPtr = const_cast<char*>(in.data());  // iconv's old signature; it does not write there
    std::size_t inLeft = in.size();
    char* outPtr = out.data() + used;
    std::size_t outLeft = in.size() * maxGrowth;
    iconv(converter.handle, nullptr, nullptr, nullptr, nullptr);
    const std::size_t result = iconv(converter.handle, &inPtr, &inLeft, &outPtr, &outLeft);
    out.resize(static_cast<std::size_t>(outPtr - out.data()));
    in.remove_prefix(in.size() - inLeft);
    return result != static_cast<std::size_t>(-1);
}

// The code page 932 bytes of a character's other form, or false.
bool convertOtherForm(Utf8Character character, std::string& out) {
    const char32_t form = cp932Form(character.codePoint);
    if (form == character.codePoint) return false;
    std::string utf8;
    appendUtf8(form, utf8);
    std::string_view in = utf8;
    return convertRun(toCp932(), in, out, 2);
}

}  // namespace

bool charsetConversionAvailable() { return toCp932().isOpen() && fromCp932().isOpen(); }

ConvertedText utf8ToCp932(std::string_view utf8) {
    ConvertedText result;
    if (!toCp932().isOpen()) return result;
    // A code page 932 character takes at most two bytes, and so does the
    // geta mark that stands for one byte of malformed input.
    constexpr std::size_t maxGrowth = 2;
    while (!utf8.empty()) {
        if (convertRun(toCp932(), utf8, result.text, maxGrowth)) break;
        const Utf8Character character = firstUtf8Character(utf8);
        if (character.bytes == 0 || !convertOtherForm(character, result.text)) {
            result.text += missingCharacterCp932;
            ++result.replaced;
        }
        utf8.remove_prefix(character.bytes == 0 ? malformedUtf8Length(utf8) : character.bytes);
    }
    return result;
}

ConvertedText cp932ToUtf8(std::string_view cp932) {
    ConvertedText result;
    if (!fromCp932().isOpen()) return result;
    // A byte of code page 932 becomes at most three bytes of UTF-8 (a
    // half-width katakana, or the replacement character).
    constexpr std::size_t maxGrowth = 3;
    while (!cp932.empty()) {
        if (convertRun(fromCp932(), cp932, result.text, maxGrowth)) break;
        result.text += replacementCharacterUtf8;
        ++result.replaced;
        cp932.remove_prefix(1);
    }
    return result;
}

}  // namespace tovak
