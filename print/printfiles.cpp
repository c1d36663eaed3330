#include "printfiles.h"

#include "messages.h"

#include "platform/console.h"
#include "platform/files.h"

namespace tovak::print {

std::string findInAnyCase(std::string_view name) { return tovak::findFileName(name); }

bool readRefillFile(const std::string& name, std::string& bytes, std::string& reason) {
    const int error = readWholeFile(name, largestRefillFile, bytes);
    if (error != 0) {
        reason = systemErrorText(error);
        return false;
    }
    if (bytes.empty()) {
        reason = "the file is empty";
        return false;
    }
    return true;
}

std::string nameBeside(std::string_view name, std::string_view extension) {
    // A directory ends at a slash, or at a backslash as Windows writes it.
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t base = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > base;
    return std::string(hasExtension ? name.substr(0, dot) : name) + std::string(extension);
}

bool writeOutput(const std::string& name, std::string_view bytes) {
    const int error = name == "-" ? standardOutputBytes(bytes) : replaceFile(name, bytes);
    if (error != 0) sayError(name, systemErrorText(error));
    return error == 0;
}

}  // namespace tovak::print
