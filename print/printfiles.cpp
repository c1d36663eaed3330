#include "printfiles.h"

#include "cli/messages.h"
#include "platform/charset.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/unicodeforms.h"

namespace tovak::print {

std::string findInAnyCase(std::string_view name) { return tovak::findFileName(name); }

std::string validUtf8(std::string_view name) {
    std::string valid;
    while (!name.empty()) {
        const Utf8Character character = firstUtf8Character(name);
        const std::size_t length =
            character.bytes != 0 ? character.bytes : malformedUtf8Length(name);
        if (character.bytes != 0) {
            valid += name.substr(0, length);
        } else {
            valid += replacementCharacterUtf8;
        }
        name.remove_prefix(length);
    }
    return valid;
}

std::string nameBeside(std::string_view name, std::string_view extension) {
    return nameWithExtension(name, extension);
}

namespace {

// The system's reason, and for a file that may not be written, that it is
// kept.
void sayWriteFailure(const std::string& name, int error) {
    std::string reason = systemErrorText(error);
    if (name != standardOutputName && isWriteDenied(error)) reason += " (it is kept as it was)";
    cli::sayError(name, 0, reason);
}

}  // namespace

bool openOutput(const std::string& name, OutputStream& out) {
    out.name = name;
    if (name == standardOutputName) return true;
    const int error = openReplacement(name, out.file);
    if (error != 0) sayWriteFailure(name, error);
    return error == 0;
}

void writeOutput(OutputStream& out, std::string_view bytes) {
    if (out.file.platform) {
        writeReplacement(out.file, bytes);
    } else if (out.error == 0) {
        out.error = standardOutputBytes(bytes);
    }
}

bool outputFailed(const OutputStream& out) {
    return (out.file.platform ? out.file.error : out.error) != 0;
}

bool finishOutput(OutputStream& out) {
    const int error = out.file.platform ? commitReplacement(out.file) : out.error;
    if (error != 0) sayWriteFailure(out.name, error);
    return error == 0;
}

}  // namespace tovak::print
