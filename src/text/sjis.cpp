#include "text/sjis.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <limits>

#include "platform/fastpaths.h"
#include "text/bytevectors.h"

namespace tovak {

namespace {

// Each byte's sets, looked up rather than worked out: lead set, trail set.
constexpr unsigned char leadSet = 1;
constexpr unsigned char trailSet = 2;

constexpr std::array<unsigned char, 256> byteSets = [] {
    std::array<unsigned char, 256> sets{};
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        sets[b] = static_cast<unsigned char>((isLeadByte(byte) ? leadSet : 0) |
                                             (isTrailByte(byte) ? trailSet : 0));
    }
    return sets;
}();

bool inLeadSet(char c) { return (byteSets[static_cast<unsigned char>(c)] & leadSet) != 0; }
bool inTrailSet(char c) { return (byteSets[static_cast<unsigned char>(c)] & trailSet) != 0; }

// The number of lead-set bytes that end just before index end of bytes.
std::size_t leadRunBefore(const char* bytes, std::size_t end) {
    std::size_t i = end;
    while (i >= 1 && inLeadSet(bytes[i - 1])) --i;
    return end - i;
}

}  // namespace

// A byte outside the trail set can only be a character of its own. Otherwise
// count the lead-set bytes directly before it (itself included as the first):
// an even count makes it the second half of the character before, an odd one
// makes it a character start, a lead byte if it is in the lead set.
CharType charTypeAt(std::string_view text, std::size_t pos) {
    if (pos < 1 || pos > text.size()) return CharType::invalid;
    const char byte = text[pos - 1];
    if (!inTrailSet(byte)) return CharType::singleByte;
    if (leadRunBefore(text.data(), pos - 1) % 2 == 1) return CharType::trailByte;
    return inLeadSet(byte) ? CharType::leadByte : CharType::singleByte;
}

bool startsDoubleByteAtPlain(std::string_view text, std::size_t pos) {
    if (pos < 1 || pos > text.size()) return false;
    return inLeadSet(text[pos - 1]) && leadRunBefore(text.data(), pos - 1) % 2 == 0;
}

// The cuts of a wrapped line fall on text of every kind, and a loop over the
// lead run before each mispredicts its end: where sixteen bytes end at pos,
// one mask answers without a branch on the bytes. Its top bit is the byte
// itself, and the run is the ones just below it, unless they fill all
// fifteen places and the run may reach further back.
bool startsDoubleByteAt(std::string_view text, std::size_t pos) {
    if constexpr (!fastPaths) return startsDoubleByteAtPlain(text, pos);
    if (pos >= narrowBlock && pos <= text.size()) {
        constexpr unsigned bytesBefore =
            narrowBlock - 1;  // bits 0 to 14; the byte at pos is bit 15
        constexpr unsigned maskBits = std::numeric_limits<std::uint32_t>::digits;
        const std::uint32_t lead = leadBytesIn16(text.data() + pos - narrowBlock);
        assert(lead >> narrowBlock == 0);
        const std::uint32_t byteInLeadSet = (lead >> bytesBefore) & 1u;
        // The bytes before pos moved to the top of the mask: their lead run
        // before pos is its leading ones.
        const auto runBefore =
            static_cast<std::uint32_t>(std::countl_one(lead << (maskBits - bytesBefore)));
        const std::uint32_t runIsEven = ~runBefore & 1u;
        if (runBefore < bytesBefore) return (byteInLeadSet & runIsEven) != 0;
    }
    return startsDoubleByteAtPlain(text, pos);
}

}  // namespace tovak
