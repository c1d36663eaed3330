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

// The code page 932 bytes of utf8 in out, as utf8ToCp932 gives them; the
// number of characters replaced by 〓. Through the table where the fast paths
// are built, through the system's converter a whole text at a time where
// they are not.
std::size_t convertToCp932(Cp932Forms& forms, std::string_view utf8, std::string& out);

// The same through the system's converter.
std::size_t convertToCp932Plain(std::string_view utf8, std::string& out);

}  // namespace tovak
