// UTF-8 into code page 932 through a table of the system converter's own
// forms (platform/charset.h): each character of the Basic Multilingual
// Plane is converted alone at its first use, and its bytes are kept for the
// rest of the input. The system's converter keeps no state from one
// character to the next, so a text converts to its characters' forms one
// after another: the same bytes, and the same characters replaced, as the
// whole text through the converter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tovak {

// The forms looked up so far, by code point: none yet when made.
struct Cp932Forms {
    std::unique_ptr<std::uint16_t[]> entries;
};

// The code page 932 bytes of utf8, as utf8ToCp932 gives them, in room of
// its own (kept between calls; the bytes stay valid until the next), with
// the number of characters replaced by 〓. Through the table where the fast
// paths are built; through the system's converter, a whole text at a time,
// where they are not.
struct Cp932Text {
    std::string_view bytes;
    std::size_t replaced = 0;
};
Cp932Text convertToCp932(Cp932Forms& forms, std::string_view utf8, std::string& room);

// The same through the system's converter.
Cp932Text convertToCp932Plain(std::string_view utf8, std::string& room);

}  // namespace tovak
