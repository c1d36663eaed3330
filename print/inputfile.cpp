#include "inputfile.h"

#include "platform/files.h"

namespace tovak::print {

std::string findInAnyCase(std::string_view name) { return tovak::findFileName(name); }

std::string nameBeside(std::string_view name, std::string_view extension) {
    const std::size_t slash = name.rfind('/');
    const std::size_t base = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > base;
    return std::string(hasExtension ? name.substr(0, dot) : name) + std::string(extension);
}

}  // namespace tovak::print
