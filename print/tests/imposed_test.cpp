// Refill pages imposed on office sheets, read back from the PDF and from
// the web page printed by a browser: cutting the printed stack and laying
// the piles one on the other gives the pages in the file's order, each back
// behind its front and the right way up.
#include "support.h"

namespace tovak::print {
namespace {

using testing::pointsPerMm;
using testing::Result;
using testing::sjis;
using testing::Word;
namespace fs = std::filesystem;

// A refill file of `count` pages, each with its number on its first and its
// last line.
std::string numberedPages(int count) {
    const std::string rule(58, '-');
    std::string file;
    for (int page = 1; page <= count; ++page) {
        const std::string number = (page < 10 ? "p0" : "p") + std::to_string(page);
        file += rule + "\r\n" + number + " " + sjis("先頭") + "\r\n";
        for (int line = 0; line < 6; ++line) file += sjis("1995/04/03(MON) 09:00 会議") + "\r\n";
        file += number + "-end\r\n" + rule + "\r\n";
        if (page < count) file += "\x0C\r\n";
    }
    return file;
}

using testing::Route;

class Imposed : public testing::RouteTest {};

struct Found {
    int page = 0;  // from 1
    double x = 0;  // the centre of its number on its first line
    double y = 0;
    double endX = 0;  // the centre of its number on its last line
    double endY = 0;
};

// The pages on one side of a sheet, by the numbers on them.
std::vector<Found> pagesOnSide(const std::vector<Word>& words) {
    std::map<int, Found> found;
    for (const Word& word : words) {
        if (word.text.size() < 3 || word.text[0] != 'p' ||
            !std::isdigit(static_cast<unsigned char>(word.text[1])))
            continue;
        const int page = std::stoi(word.text.substr(1, 2));
        Found& f = found[page];
        f.page = page;
        (word.text.ends_with("-end") ? f.endX : f.x) = (word.xMin + word.xMax) / 2;
        (word.text.ends_with("-end") ? f.endY : f.y) = (word.yMin + word.yMax) / 2;
    }
    std::vector<Found> list;
    for (const auto& [page, f] : found) list.push_back(f);
    return list;
}

TEST_P(Imposed, CuttingThePrintedStackGivesThePagesInOrder) {
    // Slot grids worked out by hand: ISO 216 A4 is 210 x 297 mm, US Letter
    // 215.9 x 279.4 mm; 4 mm is kept clear along each edge.
    const struct {
        const char* name;
        std::vector<std::string> options;
        double sheetWidth, sheetHeight;  // mm
        int across, down;
        double slotWidth, slotHeight;  // mm, as the slot lies on the sheet
        double left, top;
        bool turned, twoSided;
        int sides;
    } cases[] = {
        // 14 pages are 7 leaves: 2 sheets of 6 slots.
        {"m5 on a4",
         {"-p", "m5", "--sheet", "a4"},
         210,
         297,
         3,
         2,
         62,
         105,
         12,
         43.5,
         false,
         true,
         4},
        // 3 slots, turned: 3 sheets.
        {"bible on a4", {"--sheet=a4"}, 210, 297, 1, 3, 170, 95, 20, 6, true, true, 6},
        // One-sided: 14 leaves of one page on 2 slots, 7 sheets.
        {"bible on letter, one-sided",
         {"--sheet=letter", "--simplex"},
         215.9,
         279.4,
         2,
         1,
         95,
         170,
         12.95,
         54.7,
         false,
         false,
         7},
    };
    constexpr int pageCount = 14;
    testing::writeFile(work / "SCHEDPRT.DAT", numberedPages(pageCount));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path pdf = work / "sheets.pdf";
        const Result result = printTo(GetParam(), pdf, c.options);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        ASSERT_EQ(testing::pdfPageCount(pdf), c.sides);
        for (const auto& [w, h] : testing::pdfPageSizes(pdf)) {
            EXPECT_NEAR(w, c.sheetWidth * pointsPerMm, pageTolerance());
            EXPECT_NEAR(h, c.sheetHeight * pointsPerMm, pageTolerance());
        }
        const auto sides = testing::pdfWords(pdf);
        ASSERT_EQ(static_cast<int>(sides.size()), c.sides);

        // Each page's leaf and side: sheet, slot as seen from the sheet's
        // front (a back is turned over about the long edge), back or front.
        std::map<std::tuple<int, int, int>, int> where;
        const int perSheet = c.twoSided ? 2 : 1;
        const double sheetWidth = c.sheetWidth * pointsPerMm;
        const double slotWidth = c.slotWidth * pointsPerMm;
        const double slotHeight = c.slotHeight * pointsPerMm;
        for (int s = 0; s < c.sides; ++s) {
            const bool back = c.twoSided && s % 2 == 1;
            for (const Found& f : pagesOnSide(sides[static_cast<std::size_t>(s)])) {
                SCOPED_TRACE(::testing::Message() << "page " << f.page << " on side " << s + 1);
                const double x = back ? sheetWidth - f.x : f.x;
                const double column = std::floor((x - c.left * pointsPerMm) / slotWidth);
                const double row = std::floor((f.y - c.top * pointsPerMm) / slotHeight);
                ASSERT_TRUE(column >= 0 && column < c.across && row >= 0 && row < c.down);
                const int slot = static_cast<int>(row) * c.across + static_cast<int>(column);
                const auto key = std::make_tuple(s / perSheet, slot, back ? 1 : 0);
                EXPECT_EQ(where.count(key), 0u);
                where[key] = f.page;
                // The right way up: the first line above the last, or, turned,
                // to the left of it on a front and to the right on a back.
                if (!c.turned) {
                    EXPECT_LT(f.y, f.endY);
                } else if (back) {
                    EXPECT_GT(f.x, f.endX);
                } else {
                    EXPECT_LT(f.x, f.endX);
                }
                // Odd pages on fronts, even pages on backs.
                if (c.twoSided) {
                    EXPECT_EQ(f.page % 2 == 0, back);
                }
            }
        }
        std::vector<int> order;
        for (int slot = 0; slot < c.across * c.down; ++slot)
            for (int sheet = 0; sheet < c.sides / perSheet; ++sheet)
                for (int back = 0; back < perSheet; ++back) {
                    const auto found = where.find(std::make_tuple(sheet, slot, back));
                    if (found != where.end()) order.push_back(found->second);
                }
        std::vector<int> expected(pageCount);
        for (int i = 0; i < pageCount; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
        EXPECT_EQ(order, expected);
    }
}

TEST_P(Imposed, CropMarksStandOnTheCutLinesOfTheFrontsOutsideThePages) {
    testing::writeFile(work / "SCHEDPRT.DAT", numberedPages(4));
    ASSERT_EQ(printTo(GetParam(), work / "sheets.pdf", {"-p", "m5", "--sheet", "a4"}).exitCode, 0);
    constexpr int dpi = 150;
    const double pixelsPerMm = dpi / 25.4;
    const auto px = [&](double mm) { return static_cast<int>(std::lround(mm * pixelsPerMm)); };
    const testing::Raster front = testing::pdfRaster(work / "sheets.pdf", 1, dpi);
    const testing::Raster back = testing::pdfRaster(work / "sheets.pdf", 2, dpi);
    const auto inkNear = [&](const testing::Raster& side, double xMm, double yMm) {
        int darkest = 255;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                darkest = std::min(darkest, side.at(px(xMm) + dx, px(yMm) + dy));
        return darkest < 160;
    };
    // The m5 grid on a4: columns cut at 12, 74, 136 and 198 mm, rows at
    // 43.5, 148.5 and 253.5 mm; marks 1 to 6 mm outside the block.
    for (const double x : {12.0, 74.0, 136.0, 198.0}) {
        EXPECT_TRUE(inkNear(front, x, 40)) << x;
        EXPECT_TRUE(inkNear(front, x, 257)) << x;
        EXPECT_FALSE(inkNear(front, x + 3, 40)) << x;
        EXPECT_FALSE(inkNear(back, x, 40)) << x;
    }
    for (const double y : {43.5, 148.5, 253.5}) {
        EXPECT_TRUE(inkNear(front, 8, y)) << y;
        EXPECT_TRUE(inkNear(front, 202, y)) << y;
        EXPECT_FALSE(inkNear(front, 8, y + 3)) << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, Imposed, ::testing::Values(Route::pdf, Route::browser),
                         testing::routeName);

}  // namespace
}  // namespace tovak::print
