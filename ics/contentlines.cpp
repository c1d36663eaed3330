#include "contentlines.h"

namespace tovak::ics {

namespace {

constexpr std::string_view crlf = "\r\n";

bool isUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

bool isControl(char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F; }

}  // namespace

std::string escapedText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        switch (c) {
            case '\\':
            case ';':
            case ',':
                out += '\\';
                out += c;
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                break;
            case '\t':
                out += c;
                break;
            default:
                // A TEXT value holds no other control character.
                out += isControl(c) ? ' ' : c;
        }
    }
    return out;
}

void appendContentLine(std::string& out, std::string_view line) {
    std::size_t room = mostOctetsOfALine;
    while (line.size() > room) {
        std::size_t cut = room;
        while (cut > 1 && isUtf8Continuation(line[cut])) --cut;
        out += line.substr(0, cut);
        out += crlf;
        out += ' ';
        line.remove_prefix(cut);
        room = mostOctetsOfALine - 1;  // after the blank
    }
    out += line;
    out += crlf;
}

namespace {

// Splits an unfolded line at its first colon outside quotes: the name ends
// at the first semicolon before it.
ContentLine splitContentLine(std::string_view text, int line) {
    ContentLine content;
    content.line = line;
    bool quoted = false;
    std::size_t colon = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (text[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    const std::string_view head = text.substr(0, colon);
    const std::size_t semicolon = head.find(';');
    content.name = head.substr(0, semicolon);
    if (semicolon != std::string_view::npos) content.parameters = head.substr(semicolon);
    if (colon != std::string_view::npos) content.value = text.substr(colon + 1);
    return content;
}

}  // namespace

int forEachContentLine(std::string_view bytes,
                       const std::function<void(const ContentLine&)>& each) {
    std::string unfolded;  // the logical line, when it was folded
    std::string_view logical;
    int number = 0;       // of the physical line read last
    int logicalLine = 0;  // where the logical line began
    bool pending = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view physical = bytes.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!physical.empty() && physical.back() == '\r') physical.remove_suffix(1);
        if (pending && !physical.empty() && (physical[0] == ' ' || physical[0] == '\t')) {
            // A continuation: its first blank goes.
            if (logical.data() != unfolded.data()) unfolded.assign(logical);
            unfolded.append(physical.substr(1));
            logical = unfolded;
            continue;
        }
        if (pending) each(splitContentLine(logical, logicalLine));
        pending = !physical.empty();
        logical = physical;
        logicalLine = number;
    }
    if (pending) each(splitContentLine(logical, logicalLine));
    return number;
}

bool equalsIgnoringCase(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c) != upper[i]) return false;
    }
    return true;
}

std::string_view parameterOf(std::string_view parameters, std::string_view name) {
    while (!parameters.empty()) {
        // Each parameter begins with a semicolon outside quotes.
        parameters.remove_prefix(1);
        std::size_t end = 0;
        bool quoted = false;
        while (end < parameters.size() && (quoted || parameters[end] != ';')) {
            if (parameters[end] == '"') quoted = !quoted;
            ++end;
        }
        const std::string_view parameter = parameters.substr(0, end);
        parameters.remove_prefix(end);
        const std::size_t equals = parameter.find('=');
        if (equals == std::string_view::npos ||
            !equalsIgnoringCase(parameter.substr(0, equals), name))
            continue;
        std::string_view value = parameter.substr(equals + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::string unescapedText(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const char escaped = value[++i];
        text += (escaped == 'n' || escaped == 'N') ? '\n' : escaped;
    }
    return text;
}

}  // namespace tovak::ics
