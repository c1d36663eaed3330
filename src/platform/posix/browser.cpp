// A web page is left to the user on a POSIX system: a program run from a
// terminal there says where it wrote the page, and opening it is one command
// (xdg-open, open) the user may or may not want.
#include "platform/browser.h"

namespace tovak {

std::string openInBrowser(std::string_view) { return {}; }

}  // namespace tovak
