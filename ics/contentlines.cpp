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

}  // namespace tovak::ics
