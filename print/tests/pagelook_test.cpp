// What a user sees on the printed refill pages, read back from the PDF:
// the same type size for every file made with the same options, writing
// lines down to the bottom margin, hole marks where the refill's holes
// are, red Sundays and holidays and blue Saturdays that stay legible in
// black and white, crop marks clear of the printer's unprinted band, and a
// PDF that is the same bytes on every run.
#include "punchholes.h"
#include "support.h"
#include "text/utf16.h"

namespace tovak::print {
namespace {

using testing::Environment;
using testing::pointsPerMm;
using testing::readFile;
using testing::Result;
using testing::sjis;
using testing::Word;
using testing::writeFile;
namespace fs = std::filesystem;

const fs::path golden =
    fs::path(TOVAK_SOURCE_DIR) / "tests" / "golden" / "examples-S1995-04-01.DAT";

const Word* findWord(const std::vector<Word>& words, const std::string& text) {
    for (const Word& word : words)
        if (word.text == text) return &word;
    return nullptr;
}

using testing::darkRunsDown;
using testing::inkOf;
using testing::Route;

// Each look through both writers: tovak-print's own PDF, and its web page
// printed by headless Chromium.
class PageLook : public testing::ScratchTest, public ::testing::WithParamInterface<Route> {
  protected:
    void SetUp() override {
        testing::ScratchTest::SetUp();
        if (GetParam() == Route::pdf && !TOVAK_PRINT_PDF)
            GTEST_SKIP() << "this build has no PDF writer";
        if (GetParam() == Route::browser && !testing::haveBrowser())
            GTEST_SKIP() << testing::noBrowser;
    }
    void printed(const fs::path& pdf, const std::vector<std::string>& arguments) {
        const Result result = printTo(GetParam(), pdf, arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
};

TEST_P(PageLook, FilesMadeWithTheSameOptionsPrintAtTheSameSize) {
    // A year's diary and a short file of 40 columns: both set for the
    // converter's page of 52 lines of 58 columns. The size is measured from
    // the rule lines printed as characters: half a point for each column.
    const std::string rule(40, '-');
    writeFile(work / "short.DAT", rule + "\r\n" + sjis("1995-04-01(SAT)") + "\r\n" + rule + "\r\n");
    std::vector<double> sizes;
    for (const fs::path& refill : {golden, work / "short.DAT"}) {
        const fs::path pdf = work / (refill.stem().string() + ".pdf");
        printed(pdf, {"--rules=characters", refill.string()});
        const auto words = testing::pdfWords(pdf);
        const Word* widest = words[0].data();
        for (const Word& word : words[0])
            if (word.xMax - word.xMin > widest->xMax - widest->xMin) widest = &word;
        sizes.push_back(2 * (widest->xMax - widest->xMin) /
                        static_cast<double>(widest->text.size()));
    }
    EXPECT_NEAR(sizes[0], 6.9, 0.01);
    EXPECT_NEAR(sizes[1], sizes[0], 0.01);
}

TEST_P(PageLook, WritingLinesRunFromTheFreeMemoHeadingToTheBottomMargin) {
    constexpr int dpi = 254;  // 10 pixels a millimetre
    const fs::path lined = work / "lined.pdf";
    const fs::path blank = work / "blank.pdf";
    printed(lined, {golden.string()});
    printed(blank, {"--no-memo-lines", golden.string()});
    const auto words = testing::pdfWords(lined);
    const Word* heading = findWord(words[0], "《自由MEMO》");
    ASSERT_NE(heading, nullptr);
    const double pitch = 6.9 * 1.25;
    const double bottom = (170 - 5) * pointsPerMm;
    const double scale = dpi / 72.0;
    const int x = static_cast<int>(50 * pointsPerMm * scale);  // within the text block
    const auto below = [&](const testing::Raster& page) {
        return darkRunsDown(page, x, static_cast<int>(heading->yMax * scale) + 2, page.height, 230);
    };
    const std::vector<double> lines = below(testing::pdfRaster(lined, 1, dpi));
    ASSERT_GE(lines.size(), 3U);
    // To a pixel, 0.28 pt.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_NEAR((lines[i] - lines[i - 1]) / scale, pitch, 0.3);
    const double last = lines.back() / scale;
    EXPECT_LE(last, bottom + 0.3);
    EXPECT_GT(last, bottom - pitch);
    EXPECT_TRUE(below(testing::pdfRaster(blank, 1, dpi)).empty());
}

TEST_P(PageLook, HoleMarksStandAtTheHolesOfEachRefillSize) {
    constexpr int dpi = 254;
    const double scale = dpi / 25.4;  // pixels a millimetre
    for (const PaperSize paper :
         {PaperSize{95, 170}, PaperSize{80, 126}, PaperSize{62, 105}, PaperSize{148, 210}}) {
        const std::string size = std::to_string(static_cast<int>(paper.widthMm)) + "x" +
                                 std::to_string(static_cast<int>(paper.heightMm));
        SCOPED_TRACE(size);
        const fs::path pdf = work / (size + ".pdf");
        printed(pdf, {"--holes", "--paper", size, golden.string()});
        const std::vector<double> expected = holeCentresMm(*punchLayoutFor(paper));
        // Odd pages have the binding on the left, even pages on the right.
        for (const int page : {1, 2}) {
            const testing::Raster raster = testing::pdfRaster(pdf, page, dpi);
            const double xMm = page == 1 ? holeInsetMm : paper.widthMm - holeInsetMm;
            const std::vector<double> found = darkRunsDown(
                raster, static_cast<int>(std::lround(xMm * scale)), 0, raster.height, 200);
            ASSERT_EQ(found.size(), expected.size()) << "page " << page;
            for (std::size_t i = 0; i < found.size(); ++i)
                EXPECT_NEAR(found[i] / scale, expected[i], 0.2);
        }
    }
    // Pages by themselves get none unless asked.
    const fs::path plain = work / "plain.pdf";
    printed(plain, {golden.string()});
    const testing::Raster raster = testing::pdfRaster(plain, 1, dpi);
    EXPECT_TRUE(
        darkRunsDown(raster, static_cast<int>(holeInsetMm * scale), 0, raster.height, 200).empty());
}

// The ink of a word: the average colour of its darkest pixels.
TEST_P(PageLook, SundaysAndHolidaysAreRedSaturdaysBlueAndTheRestBlack) {
    constexpr int dpi = 300;
    const double scale = dpi / 72.0;
    const fs::path colour = work / "colour.pdf";
    const fs::path mono = work / "mono.pdf";
    printed(colour, {golden.string()});
    printed(mono, {"--mono", golden.string()});
    enum Ink { black, red, blue };
    const struct {
        int page;
        const char* word;
        Ink ink;
    } cases[] = {
        {1, "1995-04-02(SUN)", red},
        {1, "1995/04/16(SUN)", red},  // an appointment's date line
        {1, "Golf", black},           // its text
        {1, "1995-04-01<SAT>", blue},
        {1, "1995-04-15(SAT)", blue},
        {1, "1995-04-06(THU)", black},
        {1, "新年度", blue},          // an event's name on a Saturday
        {2, "1995-04-29<SAT>", red},  // a national holiday on a Saturday
        {2, "みどりの日", red},
        {2, "1995-05-03<WED>", red},
        {2, "1995-04-20<THU>", black},  // the firm's anniversary: no holiday
    };
    const auto wordsOf = testing::pdfWords(colour);
    for (const int page : {1, 2}) {
        const testing::Raster raster = testing::pdfRaster(colour, page, dpi, true);
        const testing::Raster plain = testing::pdfRaster(mono, page, dpi, true);
        const testing::Raster grey = testing::pdfRaster(colour, page, dpi);
        for (const auto& c : cases) {
            if (c.page != page) continue;
            SCOPED_TRACE(c.word);
            const Word* word = findWord(wordsOf[static_cast<std::size_t>(page - 1)], c.word);
            ASSERT_NE(word, nullptr);
            const auto ink = inkOf(raster, *word, scale);
            switch (c.ink) {
                case red:
                    EXPECT_TRUE(ink.red > ink.green + 80 && ink.red > ink.blue + 80);
                    break;
                case blue:
                    EXPECT_TRUE(ink.blue > ink.red + 60 && ink.blue > ink.green + 40);
                    break;
                case black:
                    EXPECT_TRUE(ink.red < 110 && ink.green < 110 && ink.blue < 110);
                    break;
            }
            EXPECT_LT(
                std::max({ink.red, ink.green, ink.blue}) - std::min({ink.red, ink.green, ink.blue}),
                c.ink == black ? 30 : 255)
                << ink.red << " " << ink.green << " " << ink.blue;
            // --mono: black.
            const auto monoInk = inkOf(plain, *word, scale);
            EXPECT_TRUE(monoInk.red < 110 && monoInk.green < 110 && monoInk.blue < 110);
            // In black and white the coloured type is a dark grey: its
            // strokes come out at least as dark as 45 % grey.
            int darkest = 255;
            for (int y = static_cast<int>(word->yMin * scale);
                 y < static_cast<int>(word->yMax * scale); ++y)
                for (int x = static_cast<int>(word->xMin * scale);
                     x < static_cast<int>(word->xMax * scale); ++x)
                    darkest = std::min(darkest, grey.at(x, y));
            EXPECT_LT(darkest, 140);
        }
    }
}

TEST_P(PageLook, CropMarksAreClearOfTheUnprintedBand) {
    constexpr int dpi = 100;
    const double scale = dpi / 25.4;
    for (const char* sheet : {"a4", "letter"}) {
        for (const char* page : {"bible", "mini6", "m5", "a5"}) {
            // The browser prints one of each sheet (a second each).
            if (GetParam() == Route::browser && std::string_view(page) != "bible") continue;
            SCOPED_TRACE(std::string(page) + " on " + sheet);
            const fs::path pdf = work / (std::string(page) + "-" + sheet + ".pdf");
            printed(pdf, {"--sheet", sheet, "--paper", page, golden.string()});
            const testing::Raster front = testing::pdfRaster(pdf, 1, dpi);
            const int band = static_cast<int>(std::floor(5 * scale)) - 1;
            int inBand = 0;
            for (int y = 0; y < front.height; ++y)
                for (int x = 0; x < front.width; ++x) {
                    const bool edge =
                        x < band || y < band || x >= front.width - band || y >= front.height - band;
                    if (edge && front.at(x, y) < 200) ++inBand;
                }
            EXPECT_EQ(inBand, 0);
        }
    }
}

// tovak-print's own PDF alone: a browser writes its own PDF's title and
// dates.
using OwnPdf = testing::ScratchTest;

TEST_F(OwnPdf, TheTitleNamesTheFileAndItsDaysAndTwoRunsGiveTheSameBytes) {
    if (!TOVAK_PRINT_PDF) GTEST_SKIP() << "this build has no PDF writer";
    const Environment fixed{.environment = {{"SOURCE_DATE_EPOCH", "796694400"}}};
    const fs::path first = work / "first.pdf";
    const fs::path second = work / "second.pdf";
    ASSERT_EQ(print({"-o", first.string(), golden.string()}, fixed).exitCode, 0);
    ASSERT_EQ(print({"-o", second.string(), golden.string()}, fixed).exitCode, 0);
    EXPECT_EQ(readFile(first), readFile(second));
    EXPECT_EQ(testing::pdfInfo(first, "Title"),
              "examples-S1995-04-01.DAT, 1995-04-01 to 1995-05-31");
    EXPECT_NE(testing::pdfInfo(first, "CreationDate").find("1995"), std::string::npos);
    EXPECT_NE(testing::pdfInfo(first, "ModDate").find("1995"), std::string::npos);
    // A file name that is not UTF-8 (日記 in Shift-JIS) gives a title that is.
    writeFile(work / "\x93\xFA\x8B\x4C.DAT", readFile(golden));
    const Result named = print({"-o", "named.pdf", "\x93\xFA\x8B\x4C.DAT"}, fixed);
    ASSERT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(testing::pdfInfo(work / "named.pdf", "Title"),
              "\uFFFD\uFFFD\uFFFDL.DAT, 1995-04-01 to 1995-05-31");
    // The web page has the same title.
    ASSERT_EQ(print({"--format=html", "-o", "page.html", golden.string()}).exitCode, 0);
    EXPECT_NE(readFile(work / "page.html")
                  .find("<title>examples-S1995-04-01.DAT, 1995-04-01 to 1995-05-31</title>"),
              std::string::npos);
    // Standard input in, standard output out (with the leak check's
    // suppressions, as print gives them).
    Environment piping = fixed;
    piping.environment.emplace_back("LSAN_OPTIONS", "suppressions=" TOVAK_PRINT_LEAK_SUPPRESSIONS);
    piping.environment.emplace_back("G_SLICE", "always-malloc");
    const Result piped = testing::runIn(
        work,
        {"sh", "-c", std::string(TOVAK_PRINT_BINARY) + " - < " + golden.string() + " > piped.pdf"},
        piping);
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(testing::pdfInfo(work / "piped.pdf", "Title"), "1995-04-01 to 1995-05-31");
    EXPECT_EQ(testing::pdfPageCount(work / "piped.pdf"), testing::pdfPageCount(first));
    // A pipe by the name the shell gives it, /dev/fd/63 of <(...): the
    // dates alone too.
    const Result byName = testing::runIn(
        work,
        {"bash", "-c",
         std::string(TOVAK_PRINT_BINARY) + " <(cat " + golden.string() + ") > by-name.pdf"},
        piping);
    ASSERT_EQ(byName.exitCode, 0) << byName.err;
    EXPECT_EQ(testing::pdfInfo(work / "by-name.pdf", "Title"), "1995-04-01 to 1995-05-31");
    // The same diary saved in UTF-8, with a byte-order mark or without, and
    // in UTF-16 LE and BE (Notepad's), prints as the Shift-JIS one does,
    // byte for byte.
    for (const char* folder : {"sjis", "utf8", "bom", "le", "be"})
        fs::create_directories(work / folder);
    const std::string bytes = readFile(golden);
    writeFile(work / "sjis" / "SCHEDPRT.DAT", bytes);
    writeFile(work / "utf8" / "SCHEDPRT.DAT", testing::utf8(bytes));
    writeFile(work / "bom" / "SCHEDPRT.DAT", "\xEF\xBB\xBF" + testing::utf8(bytes));
    writeFile(work / "le" / "SCHEDPRT.DAT",
              "\xFF\xFE" + utf8ToUtf16(testing::utf8(bytes), Utf16Order::littleEndian));
    writeFile(work / "be" / "SCHEDPRT.DAT",
              "\xFE\xFF" + utf8ToUtf16(testing::utf8(bytes), Utf16Order::bigEndian));
    for (const char* folder : {"sjis", "utf8", "bom", "le", "be"}) {
        const Result result = print(
            {"-o", std::string(folder) + ".pdf", (work / folder / "SCHEDPRT.DAT").string()}, fixed);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "") << folder;
    }
    EXPECT_EQ(readFile(work / "utf8.pdf"), readFile(work / "sjis.pdf"));
    EXPECT_EQ(readFile(work / "bom.pdf"), readFile(work / "sjis.pdf"));
    EXPECT_EQ(readFile(work / "le.pdf"), readFile(work / "sjis.pdf"));
    EXPECT_EQ(readFile(work / "be.pdf"), readFile(work / "sjis.pdf"));
}

INSTANTIATE_TEST_SUITE_P(Writers, PageLook, ::testing::Values(Route::pdf, Route::browser),
                         testing::routeName);

}  // namespace
}  // namespace tovak::print
