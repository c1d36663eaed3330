#include "text/sjis.h"

namespace tovak {

// A byte outside the trail set can only be a character of its own. Otherwise
// count the lead-set bytes directly before it (itself included as the first):
// an even count makes it the second half of the character before, an odd one
// makes it a character start, a lead byte if it is in the lead set.
CharType charTypeAt(std::string_view text, std::size_t pos) {
    if (pos < 1 || pos > text.size()) return CharType::Invalid;
    const auto byte = static_cast<unsigned char>(text[pos - 1]);
    if (!isTrailByte(byte)) return CharType::SingleByte;
    std::size_t count = 1;
    for (std::size_t i = pos - 1; i >= 1; --i) {
        if (!isLeadByte(static_cast<unsigned char>(text[i - 1]))) break;
        ++count;
    }
    if (count % 2 == 0) return CharType::TrailByte;
    return isLeadByte(byte) ? CharType::LeadByte : CharType::SingleByte;
}

}  // namespace tovak
