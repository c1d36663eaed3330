#include <cerrno>

#include "addresses.h"
#include "cli/messages.h"
#include "platform/files.h"
#include "run.h"
#include "text/utf16.h"

namespace tovak::ics {

bool readInput(const std::string& name, std::string& bytes) {
    const bool standardInput = name == "-";
    const int error = standardInput ? readStandardInput(mostInputBytes, bytes)
                                    : readWholeFile(name, mostInputBytes, bytes);
    const std::string shownName = standardInput ? "standard input" : name;
    if (error == 0) {
        takeUtf16AsUtf8(shownName, bytes);
        return true;
    }
    if (error == ENOENT && hasAddressScheme(name)) {
        // Not a file: an address of a scheme that is not read (ftp://).
        cli::sayError(shownAddress(name), 0,
                      "only http://, https:// and webcal:// addresses are read (and no file has "
                      "this name)");
        return false;
    }
    sayReadError(shownName, error);
    return false;
}

void takeUtf16AsUtf8(const std::string& shownName, std::string& bytes) {
    if (utf16OrderOf(bytes) == Utf16Order::none) return;
    bytes = utf8OfWholeFile(bytes);
    cli::sayNote(shownName, "written in UTF-16, read as the same text in UTF-8");
}

void sayReadError(const std::string& shownName, int error) {
    if (error == EFBIG) {
        cli::sayError(shownName, 0,
                      "the file is larger than " + std::to_string(mostInputBytes >> 20) +
                          " MiB, more than a calendar or schedule holds");
    } else {
        cli::sayError(shownName, 0, systemErrorText(error));
    }
}

std::string missingCharactersText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " character" : " characters") +
           " that code page 932 lacks became \xE3\x80\x93";
}

}  // namespace tovak::ics
