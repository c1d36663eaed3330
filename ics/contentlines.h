// Writing iCalendar content lines: text values escaped, lines folded at 75
// octets (never inside a UTF-8 character) and ended by CR LF.
#pragma once

#include <string>
#include <string_view>

namespace tovak::ics {

inline constexpr std::size_t mostOctetsOfALine = 75;

// U+00A0 in UTF-8: export writes the blanks at either end of a text as
// no-break spaces, which iCalendar readers keep; import reads them as blanks.
inline constexpr std::string_view noBreakSpace = "\xC2\xA0";

// A TEXT value with backslash, semicolon, comma and line breaks escaped;
// a control character other than a tab, which iCalendar text may not hold,
// becomes a blank.
std::string escapedText(std::string_view text);

// Appends the content line, folded: each continuation begins with a blank.
void appendContentLine(std::string& out, std::string_view line);

}  // namespace tovak::ics
