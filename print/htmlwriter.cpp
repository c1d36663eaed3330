#include "htmlwriter.h"

#include <array>
#include <cmath>

#include "cli/messages.h"
#include "diarylayouts.h"
#include "numbers.h"
#include "plan.h"
#include "platform/charset.h"
#include "platform/unicodeforms.h"
#include "printfiles.h"

namespace tovak::print {

namespace {

// A refill page's text is drawn in units of half a cell, so that every
// character's centre (the middle of its one or two cells) is a whole
// number: x = 2 * column + cells.
constexpr double unitsPerCell = 2;

// Lengths in points to a hundredth (about 4 micrometres) unless said
// otherwise, without trailing zeros.
void appendNumber(std::string& out, double value, int decimals = 2) {
    std::string digits = fixedDecimal(value, decimals);
    if (digits.find('.') != std::string::npos) {
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.back() == '.') digits.pop_back();
    }
    out += digits == "-0" ? "0" : digits;
}

constexpr std::string_view hexDigits = "0123456789abcdef";

void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

// A font name as a CSS string: only letters, digits, blanks and hyphens
// stand as they are; anything else (a quote, a backslash, "</style>") as a
// CSS escape.
void appendCssString(std::string& out, std::string_view name) {
    out += '"';
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_' ||
                           byte >= 0x80;
        if (plain) {
            out += c;
        } else {
            out += '\\';
            if (byte >= 0x10) out += hexDigits[byte >> 4];
            out += hexDigits[byte & 0xF];
            out += ' ';
        }
    }
    out += '"';
}

void appendFontList(std::string& out, const std::string& font) {
    if (!font.empty()) {
        appendCssString(out, validUtf8(font));
        out += ", ";
    }
    std::string_view list = htmlFontList;
    while (!list.empty()) {
        const std::size_t comma = list.find(", ");
        appendCssString(out, list.substr(0, comma));
        out += ", ";
        list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 2);
    }
    out += "monospace";
}

// The strokes as paths, one for each run of the same width and grey.
void appendStrokes(std::string& out, const std::vector<Stroke>& strokes) {
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const Stroke& stroke = strokes[i];
        if (i == 0 || !drawnAlike(strokes[i - 1], stroke)) {
            out += "<path stroke-width=\"";
            appendNumber(out, stroke.widthPt);
            if (stroke.grey != 0) {
                const auto level = static_cast<unsigned>(std::lround(stroke.grey * 255));
                out += "\" stroke=\"#";
                for (int channel = 0; channel < 3; ++channel) {
                    out += hexDigits[level >> 4];
                    out += hexDigits[level & 0xF];
                }
            }
            out += "\" d=\"";
        }
        out += 'M';
        appendNumber(out, stroke.from.x);
        out += ' ';
        appendNumber(out, stroke.from.y);
        out += 'L';
        appendNumber(out, stroke.to.x);
        out += ' ';
        appendNumber(out, stroke.to.y);
        if (i + 1 == strokes.size() || !drawnAlike(strokes[i + 1], stroke)) out += "\"/>\n";
    }
}

bool isBlank(std::string_view character) { return character == " " || character == "\u3000"; }

// "#cc0000".
void appendInk(std::string& out, const Ink& ink) {
    out += '#';
    for (const double part : {ink.red, ink.green, ink.blue}) {
        const auto level = static_cast<unsigned>(std::lround(part * 255));
        out += hexDigits[level >> 4];
        out += hexDigits[level & 0xF];
    }
}

// A run of a line's characters, blanks left out, each with the centre of
// its cells; in `ink` unless it is black.
void appendTextRun(std::string& out, const RefillLine& line, std::size_t from, std::size_t to,
                   double y, const Ink& ink) {
    std::string x;
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        const LineChar& c = line.chars[i];
        const std::size_t end =
            i + 1 < line.chars.size() ? line.chars[i + 1].textOffset : line.text.size();
        const std::string_view character =
            std::string_view(line.text).substr(c.textOffset, end - c.textOffset);
        if (isBlank(character)) continue;
        if (!x.empty()) x += ' ';
        x += std::to_string(static_cast<int>(unitsPerCell) * c.column + c.cells);
        appendEscaped(text, character);
    }
    if (text.empty()) return;
    out += "<text x=\"" + x + "\" y=\"";
    appendNumber(out, y);
    if (ink != blackInk) {
        out += "\" fill=\"";
        appendInk(out, ink);
    }
    out += "\">" + text + "</text>\n";
}

// One line of text: its inked heading, then the rest.
void appendTextLine(std::string& out, const TextLine& drawn, double y) {
    const RefillLine& line = *drawn.line;
    std::size_t split = 0;
    while (split < line.chars.size() && line.chars[split].column < drawn.inkColumns) ++split;
    appendTextRun(out, line, 0, split, y, drawn.ink);
    appendTextRun(out, line, split, line.chars.size(), y, blackInk);
}

// The layouts' labels, each at its baseline in its size: classes set the
// anchor against the refill text's centring.
void appendLabels(std::string& out, const std::vector<Label>& labels) {
    for (const Label& label : labels) {
        out += "<text class=\"";
        out += label.anchor == Anchor::start ? "ls" : label.anchor == Anchor::middle ? "lm" : "le";
        out += "\" x=\"";
        appendNumber(out, label.baseline.x);
        out += "\" y=\"";
        appendNumber(out, label.baseline.y);
        out += "\" font-size=\"";
        appendNumber(out, label.sizePt);
        if (label.ink != blackInk) {
            out += "\" fill=\"";
            appendInk(out, label.ink);
        }
        out += "\">";
        appendEscaped(out, label.text);
        out += "</text>\n";
    }
}

void appendRefillPage(std::string& out, const PrintModel& model, PageReader& reader, int page) {
    DrawnPage drawn;
    if (!drawPage(model, reader, page, drawn)) return;
    const RefillDrawing& drawing = drawn.drawing;
    for (const std::vector<Stroke>* strokes : strokeLayers(drawing)) appendStrokes(out, *strokes);
    appendLabels(out, drawing.labels);
    if (drawing.text.empty()) return;
    const double unit = model.grid.cellWidthPt / unitsPerCell;
    out += "<g class=\"text\" font-size=\"";
    appendNumber(out, model.grid.fontSizePt / unit);
    out += "\" transform=\"translate(";
    appendNumber(out, drawing.origin.x);
    out += ' ';
    appendNumber(out, drawing.origin.y);
    // The scale to a millionth: its error grows with the column.
    out += ") scale(";
    appendNumber(out, unit, 6);
    out += ")\">\n";
    for (const TextLine& line : drawing.text)
        appendTextLine(out, line,
                       (line.topPt - drawing.origin.y + model.grid.linePitchPt / 2) / unit);
    out += "</g>\n";
}

void appendViewBox(std::string& out, double widthPt, double heightPt) {
    out += "viewBox=\"0 0 ";
    appendNumber(out, widthPt);
    out += ' ';
    appendNumber(out, heightPt);
    out += '"';
}

}  // namespace

std::string htmlHead(const PrintModel& model, const std::string& font) {
    const PrintedSide& first = model.sides.front();
    std::string head =
        "<!DOCTYPE html>\n<html lang=\"ja-JP\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"generator\" content=\"tovak-print " TOVAK_VERSION "\">\n<title>";
    appendEscaped(head, validUtf8(model.title));
    // Every side of paper is the same size: the refill page, or the sheet.
    std::string width;
    appendNumber(width, first.widthPt);
    width += "pt";
    std::string height;
    appendNumber(height, first.heightPt);
    height += "pt";
    head += "</title>\n<style>\n@page { size: " + width + " " + height +
            "; margin: 0 }\n"
            "html, body { margin: 0; padding: 0 }\n"
            "svg.side { display: block; width: " +
            width + "; height: " + height +
            "; break-after: page; background: #fff }\n"
            "svg.side:last-child { break-after: auto }\n"
            "@media screen { body { background: #888 } svg.side { margin: 1em auto } }\n"
            // Black strokes by inheritance, so that a path's own stroke
            // (the grey of the cells) wins over it.
            "svg.side { stroke: #000 }\n"
            "path { fill: none }\n"
            "text { stroke: none; font-family: ";
    appendFontList(head, font);
    head +=
        "; text-anchor: middle; dominant-baseline: central; white-space: pre "
        "}\n"
        "text.ls, text.lm, text.le { dominant-baseline: alphabetic }\n"
        "text.ls { text-anchor: start } text.lm { text-anchor: middle } "
        "text.le { text-anchor: end }\n"
        "</style>\n</head>\n<body>\n";
    return head;
}

void appendHtmlSide(const PrintModel& model, PageReader& reader, const PrintedSide& side,
                    std::string& out) {
    out += "<svg class=\"side\" xmlns=\"http://www.w3.org/2000/svg\" ";
    appendViewBox(out, side.widthPt, side.heightPt);
    out += ">\n";
    appendStrokes(out, side.marks);
    const bool alone = !model.sheet;
    for (const PlacedRefill& placed : side.pages) {
        if (alone) {
            appendRefillPage(out, model, reader, placed.page);
            continue;
        }
        // A page on a sheet: moved and turned into its slot, and clipped to
        // its trim by a drawing of its own size.
        const PageTransform& t = placed.transform;
        out += "<g transform=\"matrix(";
        const std::array<double, 6> matrix{t.a, t.b, t.c, t.d, t.e, t.f};
        for (std::size_t i = 0; i < matrix.size(); ++i) {
            if (i > 0) out += ' ';
            appendNumber(out, matrix[i]);
        }
        out += ")\"><svg width=\"";
        appendNumber(out, model.frame.widthPt);
        out += "\" height=\"";
        appendNumber(out, model.frame.heightPt);
        out += "\">\n";
        appendRefillPage(out, model, reader, placed.page);
        out += "</svg></g>\n";
    }
    out += "</svg>\n";
}

std::string_view htmlTail() { return "</body>\n</html>\n"; }

int writeHtml(const PrintModel& model, const std::string& font, const std::string& output) {
    OutputStream out;
    if (!openOutput(output, out)) return cli::exitTrouble;
    // A side at a time, so that the page is never held whole.
    std::string text = htmlHead(model, font);
    PageReader reader = pageReaderOf(model);
    for (const PrintedSide& side : model.sides) {
        appendHtmlSide(model, reader, side, text);
        writeOutput(out, text);
        text.clear();
        if (outputFailed(out)) break;  // a full disk: said by the finish, now
    }
    writeOutput(out, htmlTail());
    if (!pagesWereRead(model, reader)) return cli::exitTrouble;
    return finishOutput(out) ? cli::exitSuccess : cli::exitTrouble;
}

}  // namespace tovak::print
