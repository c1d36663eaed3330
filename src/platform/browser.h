// A web page the program wrote, shown in the user's default browser.
#pragma once

#include <string>
#include <string_view>

namespace tovak {

// On Windows, the page opens as a double click on it would open it: the
// name is handed to the system as a file, never put into a command line,
// and only a name ending in .html or .htm is opened, so that the program the
// system picks by the ending is the browser. Returns the empty string once
// it is handed over, otherwise why not. Other systems leave the page to the
// user: nothing is opened and the empty string returned.
std::string openInBrowser(std::string_view path);

}  // namespace tovak
