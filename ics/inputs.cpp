#include <cerrno>

#include "messages.h"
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
        sayError(shownName, 0,
                 "the file is larger than " + std::to_string(mostInputBytes >> 20) +
                     " MiB, more than a calendar or schedule holds");
    } else {
        sayError(shownName, 0, systemErrorText(error));
    }
}

}  // namespace tovak::ics
