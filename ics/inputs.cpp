#include <cerrno>

#include "cli/messages.h"
#include "platform/files.h"
#include "run.h"

namespace tovak::ics {

bool readInput(const std::string& name, std::string& bytes) {
    const bool standardInput = name == "-";
    const int error = standardInput ? readStandardInput(mostInputBytes, bytes)
                                    : readWholeFile(name, mostInputBytes, bytes);
    if (error == 0) return true;
    sayReadError(standardInput ? "standard input" : name, error);
    return false;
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
