#include "outputfile.h"

#include "platform/files.h"

namespace tovak::print {

bool openOutputTarget(const std::string& path, OutputTarget& target, std::string& reason) {
    const int error = openReplacementFile(path, target.file);
    if (error != 0) reason = systemErrorText(error);
    return error == 0;
}

bool writeOutputBytes(OutputTarget& target, const char* data, std::size_t length) {
    return writeReplacementFile(target.file, std::string_view(data, length));
}

bool commitOutputTarget(OutputTarget& target, std::string& reason) {
    const int error = commitReplacementFile(target.file);
    if (error != 0) reason = systemErrorText(error);
    return error == 0;
}

OutputTarget::~OutputTarget() { abandonReplacementFile(file); }

}  // namespace tovak::print
