// The web page in memory: self-contained, the paper size, one drawing per
// side, every character at the centre of its cells, text and names
// escaped. (The browser's print of it is read back in html_test.cpp.)
#include "htmlwriter.h"

#include <gtest/gtest.h>

#include <string>

#include "model.h"
#include "platform/charset.h"
#include "support.h"

namespace tovak::print {
namespace {

using testing::modelOf;
using testing::sjis;

std::string document(const PrintModel& model, const std::string& font = {}) {
    std::string html = htmlHead(model, font);
    PageReader reader = pageReaderOf(model);
    for (const PrintedSide& side : model.sides) appendHtmlSide(model, reader, side, html);
    return html + std::string(htmlTail());
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(HtmlWriter, OneSelfContainedPageWithTheSizeOfThePaper) {
    const std::string refill = "abc\r\n\x0C\r\ndef\r\n\x0C\r\nghi\r\n";
    const struct {
        const char* name;
        PaperSize paper;
        std::optional<PaperSize> sheet;
        const char* pageSize;
        std::size_t sides;
    } cases[] = {
        {"bible", {95, 170}, {}, "@page { size: 269.29pt 481.89pt; margin: 0 }", 3},
        {"m5", {62, 105}, {}, "@page { size: 175.75pt 297.64pt; margin: 0 }", 3},
        {"bible on a4: two sheet sides",
         {95, 170},
         PaperSize{210, 297},
         "@page { size: 595.28pt 841.89pt; margin: 0 }",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ModelSettings settings;
        settings.paper = c.paper;
        settings.sheet = c.sheet;
        const std::string html = document(modelOf(refill, settings));
        EXPECT_TRUE(html.starts_with(
            "<!DOCTYPE html>\n<html lang=\"ja-JP\">\n<head>\n<meta charset=\"utf-8\">\n"));
        EXPECT_TRUE(html.ends_with("</body>\n</html>\n"));
        EXPECT_NE(html.find(c.pageSize), std::string::npos);
        EXPECT_EQ(count(html, "<svg class=\"side\""), c.sides);
        // Nothing to fetch and nothing to run.
        for (const char* outside :
             {"<script", "<link", "<img", "src=", "href", "url(", "@import", "https:"})
            EXPECT_EQ(html.find(outside), std::string::npos) << outside;
        EXPECT_EQ(count(html, "http:"), c.sides);  // the SVG namespace, a name only
    }
}

TEST(HtmlWriter, EachCharacterStandsAtTheCentreOfItsCellsBlanksLeftOut) {
    // Half-cell units: a character in column c taking n cells is at 2c + n.
    const PrintModel model = modelOf(sjis("ab 会c\u3000d") + "\r\n");
    const std::string html = document(model);
    EXPECT_NE(html.find("<text x=\"1 3 8 11 17\" y=\"2.5\">" + std::string("ab会cd") + "</text>"),
              std::string::npos)
        << html;
    // The text group: at the text block's corner, in half-cell units.
    EXPECT_NE(html.find("font-size=\"4\" transform=\"translate(34.02 14.17) scale("),
              std::string::npos);
}

TEST(HtmlWriter, TextTitleAndFontNamesAreEscaped) {
    PrintModel model = modelOf("a<b>&c\r\n");
    model.title = "<diary>&.dat";
    const std::string html = document(model, "Evil\"</style><script>");
    EXPECT_NE(html.find(">a&lt;b&gt;&amp;c</text>"), std::string::npos);
    EXPECT_NE(html.find("<title>&lt;diary&gt;&amp;.dat</title>"), std::string::npos);
    // Names that are not UTF-8 (Shift-JIS bytes from a POSIX command line)
    // keep the page UTF-8.
    model.input = "\x93\xFA\x8B\x4C.dat";  // 日記 in Shift-JIS: three stray bytes and an L
    model.title = model.input;
    const std::string named = document(model, "\x82\x6C\x82\x72 Gothic");  // ＭＳ in Shift-JIS
    EXPECT_EQ(model.input.substr(0, 4), sjis("日記"));
    EXPECT_EQ(sjis("ＭＳ"), "\x82\x6C\x82\x72");
    EXPECT_NE(named.find("<title>\uFFFD\uFFFD\uFFFDL.dat</title>"), std::string::npos)
        << named.substr(0, 300);
    EXPECT_NE(named.find("font-family: \"\uFFFDl\uFFFDr Gothic\", "), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    EXPECT_EQ(count(html, "</style>"), 1u) << html;
    EXPECT_NE(html.find("font-family: \"Evil\\22 \\3c \\2f style\\3e \\3c script\\3e \", \"MS "
                        "Gothic\", \"BIZ UDGothic\", "
                        "\"Osaka-Mono\", \"IPAGothic\", \"Noto Sans Mono CJK JP\", monospace;"),
              std::string::npos)
        << html;
}

}  // namespace
}  // namespace tovak::print
