// The examples printed in every size and read back with the poppler tools,
// from tovak-print's PDF and from its web page printed by a browser: the
// pages, their size, the text of each page cell for cell, the fonts, the
// binding side, the continuation lines, the rules and the page check.
#include "support.h"

namespace tovak::print {
namespace {

using testing::columnsOf;
using testing::pointsPerMm;
using testing::readFile;
using testing::refillPages;
using testing::Result;
using testing::Word;
namespace fs = std::filesystem;

using Pages = std::vector<std::vector<std::string>>;

const fs::path golden =
    fs::path(TOVAK_SOURCE_DIR) / "tests" / "golden" / "examples-S1995-04-01.DAT";

bool isRule(const std::string& text) {
    return !text.empty() && (text.find_first_not_of('-') == std::string::npos ||
                             text.find_first_not_of('=') == std::string::npos);
}

int widest(const Pages& pages) {
    int columns = 0;
    for (const auto& page : pages)
        for (const std::string& line : page) columns = std::max(columns, columnsOf(line));
    return columns;
}

std::size_t longest(const Pages& pages) {
    std::size_t lines = 0;
    for (const auto& page : pages) lines = std::max(lines, page.size());
    return lines;
}

// The cell width and line pitch of a page set in characters: the widest
// word is a rule line, as wide as its columns; lines are as far apart as
// its two nearest baselines.
struct Cells {
    double width = 0;
    double pitch = 0;
};

Cells measureCells(const std::vector<Word>& words) {
    Cells cells;
    const Word* rule = &words.front();
    for (const Word& word : words)
        if (word.xMax - word.xMin > rule->xMax - rule->xMin) rule = &word;
    cells.width = (rule->xMax - rule->xMin) / columnsOf(rule->text);
    cells.pitch = 1e9;
    for (const Word& a : words)
        for (const Word& b : words)
            if (b.yMin - a.yMin > 0.5) cells.pitch = std::min(cells.pitch, b.yMin - a.yMin);
    return cells;
}

double leftmost(const std::vector<Word>& words) {
    double x = 1e9;
    for (const Word& word : words) x = std::min(x, word.xMin);
    return x;
}

double topmost(const std::vector<Word>& words) {
    double y = 1e9;
    for (const Word& word : words) y = std::min(y, word.yMin);
    return y;
}

using testing::Route;

class ReadBack : public testing::RouteTest {};

TEST_P(ReadBack, EverySizeGivesTheRefillPagesCellForCell) {
    const fs::path narrow = convertExamples("narrow", {"/H40", "/L20", "/S1995/04/01"});
    // Refill leaves as sold (bible, narrow, mini6, m5); ISO 216 (A4, A5, A6);
    // US Letter, 8.5 x 11 inches.
    const struct {
        const char* name;
        std::vector<std::string> options;
        double widthMm, heightMm;
        fs::path refill;
        double bindingMm = 12, marginMm = 5;
        bool simplex = false;
        double fontSizePt =
            0;  // given with --font-size; 0: chosen, and measured from the rule lines
        bool proportional = false;  // glyphs narrower than their cells, centred in them
        bool inBrowser =
            false;  // printed from the web page too (each case takes the browser a second)
        int pageColumns = 58;  // the page the size is set for: --columns and --lines
        int pageLines = 52;
    } cases[] = {
        {"bible, the default", {}, 95, 170, golden, 12, 5, false, 0, false, true},
        {"narrow", {"--paper=narrow"}, 80, 170, golden},
        {"mini6", {"--paper=mini6"}, 80, 126, golden},
        {"m5", {"--paper=m5"}, 62, 105, golden, 12, 5, false, 0, false, true},
        {"a5", {"--paper=a5"}, 148, 210, golden, 12, 5, false, 0, false, true},
        {"a6", {"--paper=a6"}, 105, 148, golden},
        {"a4", {"--paper=a4"}, 210, 297, golden},
        {"letter", {"--paper=letter"}, 215.9, 279.4, golden},
        {"a size in millimetres, other margins",
         {"-p", "100x160", "-b", "8", "-m", "3.5"},
         100,
         160,
         golden,
         8,
         3.5,
         false,
         0,
         false,
         true},
        {"40 columns, 20 lines, one-sided on m5",
         {"-p", "m5", "--simplex", "--columns=40", "--lines=20"},
         62,
         105,
         narrow,
         12,
         5,
         true,
         0,
         false,
         true,
         40,
         20},
        {"40 columns, 20 lines on narrow",
         {"-p", "narrow", "--columns=40", "--lines=20"},
         80,
         170,
         narrow,
         12,
         5,
         false,
         0,
         false,
         false,
         40,
         20},
        {"a proportional font still in cells",
         {"--font=IPAPGothic", "--font-size=7.6"},
         95,
         170,
         golden,
         12,
         5,
         false,
         7.6,
         true,
         true},
    };
    for (const auto& c : cases) {
        if (GetParam() == Route::browser && !c.inBrowser) continue;
        SCOPED_TRACE(c.name);
        const Pages pages = refillPages(readFile(c.refill));
        const fs::path pdf = work / (std::string(c.name) + ".pdf");
        // The furniture in the margins is read back by a test of its own.
        std::vector<std::string> arguments{"--rules=characters", "--no-furniture"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(c.refill.string());
        const Result result = printTo(GetParam(), pdf, arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // 58 columns on m5 pages come out below 5 pt.
        // Pages with room for more columns say which /H fills them.
        std::string said;
        for (const std::string& line : testing::splitLines(result.err, "\n"))
            if (line.find("the page has room for ") == std::string::npos) said += line + "\n";
        if (std::string(c.name) == "m5") {
            EXPECT_NE(said.find("too small to read"), std::string::npos) << result.err;
        } else {
            EXPECT_EQ(said, "");
        }

        ASSERT_EQ(testing::pdfPageCount(pdf), static_cast<int>(pages.size()));
        const double width = c.widthMm * pointsPerMm;
        const double height = c.heightMm * pointsPerMm;
        for (const auto& [w, h] : testing::pdfPageSizes(pdf)) {
            EXPECT_NEAR(w, width, pageTolerance());
            EXPECT_NEAR(h, height, pageTolerance());
        }
        const auto fonts = testing::pdfFonts(pdf);
        EXPECT_FALSE(fonts.empty());
        for (const auto& [name, embedded] : fonts)
            EXPECT_TRUE(embedded) << name << " is not embedded";

        const auto words = testing::pdfWords(pdf);
        ASSERT_EQ(words.size(), pages.size());
        const bool chosen = c.fontSizePt == 0;
        // Where a word starts: at its cell's edge, or within half a cell of
        // it when the glyph is centred in the cell.
        const Cells cells = measureCells(words[0]);
        const int columns = std::max(widest(pages), c.pageColumns);
        const int pageLines = std::max(static_cast<int>(longest(pages)), c.pageLines);
        const double binding = c.bindingMm * pointsPerMm;
        const double margin = c.marginMm * pointsPerMm;

        // The size: the largest step of a tenth of a point at which a page
        // of --lines lines of --columns columns fits, or the widest line and
        // the longest page where larger (a cell is half the size).
        // Positions in the PDF are good to about a hundredth of a point.
        const double size = chosen ? std::round(20 * cells.width) / 10 : c.fontSizePt;
        if (chosen) {
            EXPECT_NEAR(2 * cells.width, size, 0.005);
        }
        const double cellWidth = size / 2;
        const double pitch = cells.pitch;
        const double tolerance = c.proportional ? cellWidth / 2 : 0.02;
        const double blockWidth = columns * cellWidth;
        // A size given with --font-size need only hold the file's own pages.
        const double blockHeight =
            static_cast<double>(chosen ? pageLines : static_cast<int>(longest(pages))) * pitch;
        const double printableWidth = width - binding - margin;
        const double printableHeight = height - 2 * margin;
        EXPECT_LE(blockWidth, printableWidth);
        EXPECT_LE(blockHeight,
                  printableHeight + 0.02 + static_cast<double>(longest(pages)) * lineTolerance());
        const double larger = (size + 0.1) / size;
        if (chosen) {
            EXPECT_TRUE(blockWidth * larger > printableWidth ||
                        blockHeight * larger > printableHeight);
        }

        std::vector<double> continuations;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(::testing::Message() << "page " << p + 1);
            // The binding side: left on odd pages, right on even ones; the
            // block stands against it.
            const bool onRight = !c.simplex && p % 2 == 1;
            const double left = onRight ? width - binding - blockWidth : binding;
            EXPECT_NEAR(leftmost(words[p]), left, tolerance);
            const double top = topmost(words[p]);
            // Every word starts on a cell's edge (to 0.03 pt: the PDF's text
            // positions in thousandths of the size add up along a line).
            if (!c.proportional) {
                for (const Word& word : words[p]) {
                    const double offset = word.xMin - left;
                    EXPECT_NEAR(offset, std::round(offset / cellWidth) * cellWidth,
                                std::max(tolerance, 0.03))
                        << word.text;
                }
            }
            std::vector<std::string> seen =
                testing::textInCells(words[p], left, top, cellWidth, pitch);
            std::vector<std::string> expected = testing::asSeen(pages[p]);
            if (c.proportional && GetParam() == Route::browser) {
                // The browser's PDF sets each glyph by itself, and pdftotext
                // then takes a narrow glyph centred in two cells (a full-width
                // colon) for a word a column further on: the text of each
                // line is compared without its blanks, its place above.
                for (std::vector<std::string>* lines : {&seen, &expected})
                    for (std::string& line : *lines) {
                        for (std::size_t at; (at = line.find("<overlap>")) != std::string::npos;)
                            line.erase(at, 9);
                        std::erase(line, ' ');
                    }
            }
            EXPECT_EQ(seen.size(), expected.size());
            for (std::size_t row = 0; row < std::min(seen.size(), expected.size()); ++row)
                EXPECT_EQ(seen[row], expected[row]) << "line " << row + 1;
            for (std::size_t row = 0; row < pages[p].size(); ++row) {
                const std::string& line = pages[p][row];
                if (!line.starts_with(std::string(22, ' ')) || line.size() == 22 || line[22] == ' ')
                    continue;
                double x = 1e9;
                for (const Word& word : words[p])
                    if (std::abs(word.yMin - (top + static_cast<double>(row) * pitch)) < 0.5)
                        x = std::min(x, word.xMin);
                continuations.push_back(x - left);
            }
        }
        // Continuation lines start in column 23 at one x on every page,
        // whatever the text before them.
        ASSERT_FALSE(continuations.empty());
        for (const double x : continuations) EXPECT_NEAR(x, 22 * cellWidth, tolerance);
    }
}

// Dark pixels in runs down one column of a raster, between two rows.
int inkRuns(const testing::Raster& raster, int x, int fromY, int toY) {
    int runs = 0;
    bool inInk = false;
    for (int y = fromY; y < toY; ++y) {
        const bool ink = raster.at(x, y) < 192;
        if (ink && !inInk) ++runs;
        inInk = ink;
    }
    return runs;
}

TEST_P(ReadBack, RuleLinesAreDrawnAsSingleAndDoubleRulesAndTheTextStaysPut) {
    const fs::path drawn = work / "drawn.pdf";
    const fs::path characters = work / "characters.pdf";
    ASSERT_EQ(printTo(GetParam(), drawn, {"--no-furniture", golden.string()}).exitCode, 0);
    ASSERT_EQ(
        printTo(GetParam(), characters, {"--no-furniture", "--rules=characters", golden.string()})
            .exitCode,
        0);
    const auto drawnWords = testing::pdfWords(drawn);
    const auto characterWords = testing::pdfWords(characters);
    ASSERT_EQ(drawnWords.size(), characterWords.size());
    for (std::size_t p = 0; p < drawnWords.size(); ++p) {
        SCOPED_TRACE(::testing::Message() << "page " << p + 1);
        std::vector<Word> expected;
        for (const Word& w : characterWords[p])
            if (!isRule(w.text)) expected.push_back(w);
        std::vector<Word> seen = drawnWords[p];
        const auto inReadingOrder = [](const Word& a, const Word& b) {
            return std::make_pair(std::lround(a.yMin), a.xMin) <
                   std::make_pair(std::lround(b.yMin), b.xMin);
        };
        std::sort(expected.begin(), expected.end(), inReadingOrder);
        std::sort(seen.begin(), seen.end(), inReadingOrder);
        ASSERT_EQ(seen.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(seen[i].text, expected[i].text);
            EXPECT_NEAR(seen[i].xMin, expected[i].xMin, 0.01) << expected[i].text;
            EXPECT_NEAR(seen[i].yMin, expected[i].yMin, 0.01) << expected[i].text;
        }
    }

    const Pages pages = refillPages(readFile(golden));
    const Cells cells = measureCells(characterWords[0]);
    constexpr int dpi = 300;
    const double pixelsPerPoint = dpi / 72.0;
    const testing::Raster page = testing::pdfRaster(drawn, 1, dpi);
    const double left = 12 * pointsPerMm;
    const double right = left + widest(pages) * cells.width;
    const double top = 5 * pointsPerMm;  // the text block starts below the top margin
    const auto px = [&](double points) {
        return static_cast<int>(std::lround(points * pixelsPerPoint));
    };
    int singles = 0;
    int doubles = 0;
    for (std::size_t row = 0; row < pages[0].size(); ++row) {
        const std::string& line = pages[0][row];
        if (!isRule(line)) continue;
        SCOPED_TRACE(::testing::Message() << "line " << row + 1);
        const int fromY = px(top + static_cast<double>(row) * cells.pitch) + 1;
        const int toY = px(top + static_cast<double>(row + 1) * cells.pitch) - 1;
        const int strokes = line[0] == '=' ? 2 : 1;
        (strokes == 1 ? singles : doubles)++;
        for (double x = left + 1; x < right - 1; x += (right - left) / 7)
            EXPECT_EQ(inkRuns(page, px(x), fromY, toY), strokes) << "at x " << x;
        EXPECT_EQ(inkRuns(page, px(left - 2), fromY, toY), 0);
        EXPECT_EQ(inkRuns(page, px(right + 2), fromY, toY), 0);
    }
    EXPECT_GT(singles, 10);
    EXPECT_EQ(doubles, 3);
}

TEST_P(ReadBack, ThePageCheckDrawsTheOutlineAndOneLinePerCellEdge) {
    const fs::path pdf = work / "grid.pdf";
    ASSERT_EQ(printTo(GetParam(), pdf, {"--grid", "--rules=characters", golden.string()}).exitCode,
              0);
    const Pages pages = refillPages(readFile(golden));
    const Cells cells = measureCells(testing::pdfWords(pdf)[0]);
    constexpr int dpi = 300;
    const double pixelsPerPoint = dpi / 72.0;
    // Page 4 holds 9 lines; the grid goes on over the free rows below them.
    const testing::Raster page = testing::pdfRaster(pdf, 4, dpi);
    const double width = 95 * pointsPerMm;
    const double blockWidth = widest(pages) * cells.width;
    const double left = width - 12 * pointsPerMm - blockWidth;  // an even page
    const int y =
        static_cast<int>(std::lround((5 * pointsPerMm + 30.5 * cells.pitch) * pixelsPerPoint));
    int lines = 0;
    bool inLine = false;
    int darkest = 255;
    for (int x = static_cast<int>((left - 2) * pixelsPerPoint);
         x < (left + blockWidth + 2) * pixelsPerPoint; ++x) {
        const bool marked = page.at(x, y) < 245;
        if (marked && !inLine) ++lines;
        inLine = marked;
        darkest = std::min(darkest, page.at(x, y));
    }
    EXPECT_EQ(lines, widest(pages) + 1);
    // In light grey, to write over: a black hairline would come out darker.
    EXPECT_GT(darkest, 150);
    // The outline on the trim, all round: within the outermost pixels.
    const auto darkestNear = [&](int x0, int y0, int dx, int dy) {
        int value = 255;
        for (int i = 0; i < 3; ++i) value = std::min(value, page.at(x0 + i * dx, y0 + i * dy));
        return value;
    };
    // (The browser's page may be up to a quarter point narrower or shorter
    // than asked, its size in whole 1/300 inches; the outline, 0.3 pt wide,
    // then falls off that edge.)
    const auto shown = [&](double pixels, double mm) {
        return pixels >= mm * pointsPerMm * pixelsPerPoint - 0.5;
    };
    EXPECT_LT(darkestNear(0, page.height / 2, 1, 0), 128);
    if (shown(page.width, 95)) {
        EXPECT_LT(darkestNear(page.width - 1, page.height / 2, -1, 0), 128);
    }
    EXPECT_LT(darkestNear(page.width / 2, 0, 0, 1), 128);
    if (shown(page.height, 170)) {
        EXPECT_LT(darkestNear(page.width / 2, page.height - 1, 0, -1), 128);
    }
    // And nothing of it without --grid.
    const fs::path plain = work / "plain.pdf";
    ASSERT_EQ(printTo(GetParam(), plain, {"--rules=characters", golden.string()}).exitCode, 0);
    const testing::Raster clean = testing::pdfRaster(plain, 4, dpi);
    for (int x = 0; x < clean.width; ++x) EXPECT_EQ(clean.at(x, y), 255) << x;
}

INSTANTIATE_TEST_SUITE_P(Writers, ReadBack, ::testing::Values(Route::pdf, Route::browser),
                         testing::routeName);

}  // namespace
}  // namespace tovak::print
