// For the printer's tests: a scratch directory, the real programs run in it
// (tovak-print, tovak, the poppler tools), and what the poppler tools read
// back from a PDF.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cp932text.h"
#include "programrun.h"

namespace tovak::print::testing {

namespace fs = std::filesystem;

using tovak::testing::readFile;
using tovak::testing::runIn;
using tovak::testing::writeFile;
using Result = tovak::testing::RunResult;
using Environment = tovak::testing::RunOptions;

// Shift-JIS (CP932) bytes of UTF-8 text, and back, through the tests' own
// table of code page 932.
using tovak::testing::sjis;
using tovak::testing::utf8;

// Columns of UTF-8 text as the refill file counts them: its Shift-JIS bytes.
inline int columnsOf(const std::string& utf8Text) {
    return static_cast<int>(sjis(utf8Text).size());
}

inline std::vector<std::string> splitLines(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = text.find(end, at);
        if (next == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, next - at));
        at = next + end.size();
    }
    return lines;
}

// The refill file's pages as lines of UTF-8 text, the form-feed lines left
// out (they end pages and are not printed).
inline std::vector<std::vector<std::string>> refillPages(const std::string& sjisBytes) {
    std::vector<std::vector<std::string>> pages(1);
    for (const std::string& line : splitLines(sjisBytes, "\r\n")) {
        if (line == "\x0C") {
            pages.emplace_back();
        } else {
            pages.back().push_back(utf8(line));
        }
    }
    if (pages.back().empty()) pages.pop_back();
    return pages;
}

// How the pages reach the PDF that the poppler tools read: tovak-print's
// own PDF, or its web page printed by headless Chromium.
enum class Route { pdf, browser };

inline std::string routeName(const ::testing::TestParamInfo<Route>& info) {
    return info.param == Route::pdf ? "Pdf" : "Browser";
}

// Chromium as CMake found it on the PATH; empty when it was not.
inline bool haveBrowser() { return !std::string_view(CHROMIUM_PROGRAM).empty(); }
inline constexpr const char* noBrowser =
    "no Chromium on the PATH (Debian: apt-get install chromium): the web page is not printed in a "
    "browser";

// Prints the web page to a PDF in headless Chromium, as Save as PDF in its
// print dialogue would: no header or footer, a fresh profile, nothing
// fetched. Root runs it without its sandbox, which refuses root.
inline Result printInBrowser(const fs::path& html, const fs::path& pdf) {
    const fs::path profile = tovak::testing::makeScratchDirectory();
    std::vector<std::string> command{CHROMIUM_PROGRAM,
                                     "--headless",
                                     "--disable-gpu",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + profile.string(),
                                     "--no-pdf-header-footer",
                                     "--print-to-pdf=" + fs::absolute(pdf).string()};
#ifndef _WIN32
    if (geteuid() == 0) command.emplace_back("--no-sandbox");
#endif
    command.push_back("file://" + fs::absolute(html).string());
    Result result = runIn(profile, command);
    std::error_code ignored;
    fs::remove_all(profile, ignored);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::is_regular_file(pdf)) << result.err;
    return result;
}

class ScratchTest : public tovak::testing::ScratchTest {
  public:
    // tovak-print in the scratch directory. Under the sanitizers its leak
    // check leaves out fontconfig's caches, and GLib allocates each block
    // with malloc, so that the check sees Pango's objects too.
    Result print(const std::vector<std::string>& arguments, Environment environment = {}) {
        // No test opens its page in the browser (Windows would).
        std::vector<std::string> command{TOVAK_PRINT_BINARY, "--no-open"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        environment.environment.emplace_back(
            "LSAN_OPTIONS", "suppressions=" TOVAK_PRINT_LEAK_SUPPRESSIONS ":print_suppressions=0");
        environment.environment.emplace_back("G_SLICE", "always-malloc");
        return runProgram(command, environment);
    }

    // tovak-print's pages as a PDF at `pdf` by the route: the arguments and
    // -o the PDF, or --format=html and -o the web page beside it, printed
    // by the browser. Returns tovak-print's result.
    Result printTo(Route route, const fs::path& pdf, std::vector<std::string> arguments) {
        if (route == Route::pdf) {
            arguments.insert(arguments.begin(), {"-o", pdf.string()});
            return print(arguments);
        }
        fs::path html = pdf;
        html.replace_extension(".html");
        arguments.insert(arguments.begin(), {"--format=html", "-o", html.string()});
        const Result result = print(arguments);
        if (result.exitCode == 0) printInBrowser(html, pdf);
        return result;
    }

    // The bundled examples converted by the real converter with these
    // options, in a directory of their own; returns the refill file's path.
    fs::path convertExamples(const std::string& name, const std::vector<std::string>& options) {
        const fs::path directory = work / name;
        fs::create_directories(directory);
        const fs::path examples = fs::path(TOVAK_SOURCE_DIR) / "examples";
        fs::copy_file(examples / "ZT_SCHED.DAT", directory / "ZT_SCHED.DAT");
        fs::copy_file(examples / "ZT_EVENT.DAT", directory / "ZT_EVENT.DAT");
        std::vector<std::string> command{TOVAK_BINARY};
        command.insert(command.end(), options.begin(), options.end());
        const Result result = runIn(directory, command);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return directory / "SCHEDPRT.DAT";
    }
};

// A test run once for each route to the PDF it reads back, skipped where
// the build has no PDF writer or there is no browser.
class RouteTest : public ScratchTest, public ::testing::WithParamInterface<Route> {
  protected:
    void SetUp() override {
        ScratchTest::SetUp();
        if (GetParam() == Route::pdf && !TOVAK_PRINT_PDF)
            GTEST_SKIP() << "this build has no PDF writer";
        if (GetParam() == Route::browser && !haveBrowser()) GTEST_SKIP() << noBrowser;
    }
    // Where the browser's page sizes and text lines may differ from those
    // asked for: it sizes pages to about a quarter of a millimetre and sets
    // baselines to about a tenth of a point.
    [[nodiscard]] double pageTolerance() const {
        return GetParam() == Route::browser ? 0.75 : 0.01;
    }
    [[nodiscard]] double lineTolerance() const {
        return GetParam() == Route::browser ? 0.15 : 0.01;
    }
};

// ---- Reading a PDF back with the poppler tools ------------------------------

inline std::string pdfInfo(const fs::path& pdf, const std::string& field) {
    const Result info = runIn(".", {PDFINFO_PROGRAM, pdf.string()});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    for (const std::string& line : splitLines(info.out, "\n"))
        if (line.starts_with(field + ":")) {
            const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
            return value == std::string::npos ? "" : line.substr(value);
        }
    return {};
}

inline int pdfPageCount(const fs::path& pdf) { return std::stoi(pdfInfo(pdf, "Pages")); }

// Width and height in points of every page.
inline std::vector<std::pair<double, double>> pdfPageSizes(const fs::path& pdf) {
    const int pages = pdfPageCount(pdf);
    const Result info =
        runIn(".", {PDFINFO_PROGRAM, "-f", "1", "-l", std::to_string(pages), pdf.string()});
    std::vector<std::pair<double, double>> sizes;
    for (const std::string& line : splitLines(info.out, "\n")) {
        const std::size_t at = line.find(" size: ");
        if (!line.starts_with("Page") || at == std::string::npos) continue;
        const std::size_t cross = line.find(" x ", at);
        sizes.emplace_back(std::stod(line.substr(at + 7, cross - at - 7)),
                           std::stod(line.substr(cross + 3)));
    }
    return sizes;
}

struct Word {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
};

inline std::string unescapeXml(std::string text) {
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},    {"&gt;", ">"},
                                                            {"&quot;", "\""}, {"&apos;", "'"},
                                                            {"&#39;", "'"},   {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), plain);
    }
    return text;
}

inline double attribute(const std::string& line, const std::string& name) {
    const std::size_t at = line.find(name + "=\"");
    return std::stod(line.substr(at + name.size() + 2));
}

// Every word of every page with its box in points (top left origin), as
// pdftotext -bbox reads them; `area` crops to a rectangle of one page.
struct Crop {
    int page = 0;  // 0: all pages
    double x = 0, y = 0, width = 0, height = 0;
};

inline std::vector<std::vector<Word>> pdfWords(const fs::path& pdf, const Crop& area = {}) {
    std::vector<std::string> command{PDFTOTEXT_PROGRAM, "-bbox"};
    if (area.page != 0) {
        const auto integer = [](double v) {
            return std::to_string(static_cast<long>(std::lround(v)));
        };
        command.insert(command.end(),
                       {"-f", std::to_string(area.page), "-l", std::to_string(area.page), "-x",
                        integer(area.x), "-y", integer(area.y), "-W", integer(area.width), "-H",
                        integer(area.height)});
    }
    command.insert(command.end(), {pdf.string(), "-"});
    const Result text = runIn(".", command);
    EXPECT_EQ(text.exitCode, 0) << text.err;
    std::vector<std::vector<Word>> pages;
    for (const std::string& line : splitLines(text.out, "\n")) {
        if (line.find("<page ") != std::string::npos) pages.emplace_back();
        const std::size_t open = line.find("<word ");
        if (open == std::string::npos || pages.empty()) continue;
        Word word{attribute(line, "xMin"),
                  attribute(line, "yMin"),
                  attribute(line, "xMax"),
                  attribute(line, "yMax"),
                  {}};
        const std::size_t from = line.find('>', open) + 1;
        word.text = unescapeXml(line.substr(from, line.rfind("</word>") - from));
        pages.back().push_back(word);
    }
    return pages;
}

// A page's text rebuilt from its words as the refill file has it: words on
// lines one line pitch apart, each at the column its left edge stands in,
// with blanks between (pdftotext sees no blanks, only the gaps they leave).
inline std::vector<std::string> textInCells(const std::vector<Word>& words, double left, double top,
                                            double cellWidth, double linePitch) {
    std::vector<Word> sorted(words);
    std::sort(sorted.begin(), sorted.end(), [](const Word& a, const Word& b) {
        return std::make_pair(std::lround(a.yMin * 10), a.xMin) <
               std::make_pair(std::lround(b.yMin * 10), b.xMin);
    });
    std::vector<std::string> lines;
    std::vector<int> columns;
    for (const Word& word : sorted) {
        const long row = std::lround((word.yMin - top) / linePitch);
        if (row < 0) return {"a word above the first line: " + word.text};
        if (static_cast<std::size_t>(row) >= lines.size()) {
            lines.resize(static_cast<std::size_t>(row) + 1);
            columns.resize(lines.size());
        }
        const int column = static_cast<int>(std::lround((word.xMin - left) / cellWidth));
        std::string& line = lines[static_cast<std::size_t>(row)];
        int& at = columns[static_cast<std::size_t>(row)];
        if (column < at) line += "<overlap>";
        for (; at < column; ++at) line += ' ';
        line += word.text;
        at += columnsOf(word.text);
    }
    return lines;
}

// The refill page as pdftotext can see it: trailing blanks dropped, and
// the ideographic space (which it takes as a gap, like a blank) as two
// blanks.
inline std::vector<std::string> asSeen(std::vector<std::string> lines) {
    for (std::string& line : lines) {
        for (std::size_t at = line.find("\u3000"); at != std::string::npos;
             at = line.find("\u3000", at))
            line.replace(at, 3, "  ");
        line.erase(line.find_last_not_of(' ') + 1);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Font lines of pdffonts: name and whether it is embedded.
inline std::vector<std::pair<std::string, bool>> pdfFonts(const fs::path& pdf) {
    const Result fonts = runIn(".", {PDFFONTS_PROGRAM, pdf.string()});
    EXPECT_EQ(fonts.exitCode, 0) << fonts.err;
    std::vector<std::pair<std::string, bool>> list;
    const std::vector<std::string> lines = splitLines(fonts.out, "\n");
    if (lines.size() < 2) return list;
    // The columns stand where the dashes of the header's second line do.
    const std::string& rule = lines[1];
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < rule.size(); ++i)
        if (rule[i] == '-' && rule[i - 1] == ' ') starts.push_back(i);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() <= starts[3]) continue;
        std::string name = line.substr(0, starts[1]);
        name.erase(name.find_last_not_of(' ') + 1);
        list.emplace_back(name, line.substr(starts[3], 3) == "yes");
    }
    return list;
}

// A grey-level rendering (0 black, 255 white) of one page or a part of it,
// at `dpi`, as pdftoppm makes it.
struct Raster {
    int width = 0;
    int height = 0;
    std::string pixels;
    [[nodiscard]] int at(int x, int y) const {
        return static_cast<unsigned char>(
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)]);
    }
};

// The same in colour: red, green and blue of each pixel.
struct Pixel {
    int red, green, blue;
};

inline Raster pdfRaster(const fs::path& pdf, int page, int dpi, bool colour = false) {
    std::vector<std::string> command{
        PDFTOPPM_PROGRAM,     "-r", std::to_string(dpi),  "-f",
        std::to_string(page), "-l", std::to_string(page), pdf.string()};
    if (!colour) command.insert(command.begin() + 1, "-gray");
    const Result image = runIn(".", command);
    EXPECT_EQ(image.exitCode, 0) << image.err;
    Raster raster;
    std::istringstream header(image.out);
    std::string magic;
    int maximum = 0;
    header >> magic >> raster.width >> raster.height >> maximum;
    EXPECT_EQ(magic, colour ? "P6" : "P5");
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    raster.pixels = image.out.substr(start);
    EXPECT_EQ(raster.pixels.size(), static_cast<std::size_t>(raster.width) *
                                        static_cast<std::size_t>(raster.height) *
                                        (colour ? 3U : 1U));
    return raster;
}

// A pixel of a colour raster.
inline Pixel pixelAt(const Raster& raster, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.width) +
                            static_cast<std::size_t>(x)) *
                           3;
    return {static_cast<unsigned char>(raster.pixels[at]),
            static_cast<unsigned char>(raster.pixels[at + 1]),
            static_cast<unsigned char>(raster.pixels[at + 2])};
}

// The mean colour of a word's inked pixels (those darker than a light
// grey), or white where it has none.
inline Pixel inkOf(const Raster& raster, const Word& word, double scale) {
    long red = 0, green = 0, blue = 0, count = 0;
    for (int y = static_cast<int>(word.yMin * scale); y < static_cast<int>(word.yMax * scale); ++y)
        for (int x = static_cast<int>(word.xMin * scale); x < static_cast<int>(word.xMax * scale);
             ++x) {
            const Pixel p = pixelAt(raster, x, y);
            if (p.red + p.green + p.blue > 3 * 160) continue;
            red += p.red;
            green += p.green;
            blue += p.blue;
            ++count;
        }
    if (count == 0) return {255, 255, 255};
    return {static_cast<int>(red / count), static_cast<int>(green / count),
            static_cast<int>(blue / count)};
}

// Runs of pixels darker than `level` down one column, as their middles in
// pixels.
inline std::vector<double> darkRunsDown(const Raster& raster, int x, int fromY, int toY,
                                        int level) {
    std::vector<double> middles;
    int start = -1;
    for (int y = fromY; y <= toY; ++y) {
        const bool dark = y < toY && raster.at(x, y) < level;
        if (dark && start < 0) start = y;
        if (!dark && start >= 0) {
            middles.push_back((start + y - 1) / 2.0);
            start = -1;
        }
    }
    return middles;
}

constexpr double pointsPerMm = 72.0 / 25.4;

}  // namespace tovak::print::testing
