#include "cp932.h"

#include "text/sjis.h"

#include <array>

namespace tovak::print {

namespace {

bool isHalfWidthKana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }
bool isControl(unsigned char b) { return b < 0x20 || b == 0x7F; }

// The C library's conversion of one whole character; false when the bytes
// have no character in the code page.
bool convert(Cp932Decoder& decoder, std::string_view bytes, std::string& out) {
    std::array<char, 8> buffer{};
    char* in = const_cast<char*>(bytes.data());  // iconv's old signature; it does not write
    std::size_t inLeft = bytes.size();
    char* to = buffer.data();
    std::size_t toLeft = buffer.size();
    iconv(decoder.handle.get(), nullptr, nullptr, nullptr, nullptr);
    if (iconv(decoder.handle.get(), &in, &inLeft, &to, &toLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        return false;
    out.append(buffer.data(), static_cast<std::size_t>(to - buffer.data()));
    return true;
}

}  // namespace

bool openCp932Decoder(Cp932Decoder& decoder) {
    const iconv_t handle = iconv_open("UTF-8", "CP932");
    // iconv_open's failure value is the descriptor (iconv_t)-1.
    if (handle == iconv_t(-1)) return false;  // NOLINT(performance-no-int-to-ptr)
    decoder.handle.reset(handle);
    return true;
}

DecodedChar decodeCp932Char(Cp932Decoder& decoder, std::string_view bytes, std::string& out) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (isControl(first)) {
        out += ' ';
        return {};
    }
    if (first < 0x80) {
        out += static_cast<char>(first);
        return {};
    }
    if (isHalfWidthKana(first) && convert(decoder, bytes.substr(0, 1), out)) return {};
    if (isLeadByte(first) && bytes.size() >= 2 && isTrailByte(static_cast<unsigned char>(bytes[1]))) {
        if (convert(decoder, bytes.substr(0, 2), out)) return {2, 2, true};
        out += replacementMark;
        return {2, 2, false};
    }
    out += replacementMark;
    return {1, 1, false};
}

}  // namespace tovak::print
