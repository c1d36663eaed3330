// iCalendar content lines: written with text values escaped, lines folded
// at 75 octets (never inside a UTF-8 character) and ended by CR LF; read
// unfolded, each split into its name, parameters and value.
#pragma once

#include <cstddef>
#include <functional>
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

// One content line as read: the name (any letter case), the parameters as
// written (";TZID=Asia/Tokyo;VALUE=DATE", quotes kept), the value, and the
// number of the line it begins on (from 1).
struct ContentLine {
    std::string_view name;
    std::string_view parameters;
    std::string_view value;
    int line = 0;
};

// Calls each for every content line of the bytes, in order, the folded
// continuations joined; a line without a colon is passed with its whole
// text as the name and no value. The views last until the next call.
// Returns the number of the last line.
int forEachContentLine(std::string_view bytes, const std::function<void(const ContentLine&)>& each);

bool equalsIgnoringCase(std::string_view text, std::string_view upper);

// The value of the parameter of that name (upper case), without its quotes;
// empty when the line has none.
std::string_view parameterOf(std::string_view parameters, std::string_view name);

// A TEXT value read: "\n" and "\N" a line break, any other escaped
// character itself ("\;" is ";", "\:" is ":"), as calendar apps show it.
std::string unescapedText(std::string_view value);

}  // namespace tovak::ics
