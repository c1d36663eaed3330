// The refill file into pages, lines and cells.
#include "refillpages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/charset.h"
#include "support.h"

namespace tovak::print {
namespace {

using testing::sjis;

// A file in memory, scanned, and its pages read again as they are drawn.
struct Read {
    RefillDocument document;
    std::vector<RefillPage> pages;
};

class RefillPages : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(canDecodeCp932()); }
    static Read read(const std::string& bytes) {
        Read read;
        read.document = scanRefillBytes(bytes);
        PageReader reader;
        reader.bytes = bytes;
        for (std::size_t page = 0; page < read.document.pages.size(); ++page) {
            read.pages.emplace_back();
            EXPECT_TRUE(
                readRefillPage(reader, read.document, static_cast<int>(page), read.pages.back()));
        }
        return read;
    }
};

std::vector<std::string> texts(const RefillPage& page) {
    std::vector<std::string> lines;
    for (const RefillLine& line : page.lines) lines.push_back(line.text);
    return lines;
}

TEST_F(RefillPages, AFormFeedLineEndsAPageAndIsNotPrinted) {
    const std::string rule(58, '-');
    const std::string memo = sjis("《自由MEMO》");
    const Read file = read(rule + "\r\nday one\r\n" + rule + "\r\n" + memo + "\r\n\x0C\r\n" + rule +
                           "\r\nday two\r\n" + rule + "\r\n");
    ASSERT_EQ(file.pages.size(), 2u);
    EXPECT_EQ(texts(file.pages[0]),
              (std::vector<std::string>{rule, "day one", rule, "《自由MEMO》"}));
    EXPECT_TRUE(file.pages[0].lines[3].memoHeading);
    EXPECT_EQ(texts(file.pages[1]), (std::vector<std::string>{rule, "day two", rule}));
    EXPECT_EQ(file.pages[1].lines[1].fileLine, 7);
    EXPECT_EQ(file.document.badLines, 0);
    EXPECT_EQ(file.document.ruleLines, 4);
    EXPECT_EQ(widestLine(file.document), 58);
    EXPECT_EQ(longestPage(file.document), 4);
}

TEST_F(RefillPages, TheEndsOfTheFile) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::vector<std::string>> pages;
    } cases[] = {
        {"a form feed at the end leaves no empty page", "a\r\n\x0C\r\n", {{"a"}}},
        {"two form feeds give an empty page between",
         "a\r\n\x0C\r\n\x0C\r\nb\r\n",
         {{"a"}, {}, {"b"}}},
        {"a last line without its line end", "a\r\nb", {{"a", "b"}}},
        {"lone LF and CR end lines too", "a\nb\rc\r\n\r\nd", {{"a", "b", "c", "", "d"}}},
        {"a Ctrl-Z ends the file", "a\r\nb\r\n\x1A junk\r\n", {{"a", "b"}}},
        {"a form feed inside a line is a blank",
         "a\x0C"
         "b\r\n\x0C\r\n",
         {{"a b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Read file = read(c.bytes);
        ASSERT_EQ(file.pages.size(), c.pages.size());
        for (std::size_t i = 0; i < c.pages.size(); ++i)
            EXPECT_EQ(texts(file.pages[i]), c.pages[i]);
    }
}

// tovak closes its last day with a rule as wide as its others; a file that
// ends otherwise was cut short, and its last line is named.
TEST_F(RefillPages, AFileThatDoesNotEndWithTheClosingRuleWasCutShort) {
    const std::string rule(58, '-');
    const std::string day = "1995/04/03(MON) 09:00 meeting";
    const std::string memo = sjis("《自由MEMO》");
    const struct {
        const char* name;
        std::string bytes;
        int cutShortLine;
    } cases[] = {
        {"ended by a single rule", rule + "\r\n" + day + "\r\n" + rule + "\r\n", 0},
        {"ended by a double rule, after a Sunday",
         rule + "\r\n" + day + "\r\n" + std::string(58, '=') + "\r\n", 0},
        {"a file of no days: its one rule", rule + "\r\n", 0},
        {"the closing rule's line end lost: nothing printed is missing",
         rule + "\r\n" + day + "\r\n" + rule, 0},
        {"a Ctrl-Z after the closing rule", rule + "\r\n" + day + "\r\n" + rule + "\r\n\x1A", 0},
        {"cut in a day's line", rule + "\r\n" + day.substr(0, 20), 2},
        {"cut after a day's line", rule + "\r\n" + day + "\r\n", 2},
        {"cut between the CR and the LF", rule + "\r\n" + day + "\r", 2},
        {"cut in the closing rule", rule + "\r\n" + day + "\r\n" + rule.substr(0, 50), 3},
        {"cut after a page's free-memo heading",
         rule + "\r\n" + day + "\r\n" + rule + "\r\n" + memo + "\r\n", 4},
        {"cut after a page break",
         rule + "\r\n" + day + "\r\n" + rule + "\r\n" + memo + "\r\n\x0C\r\n", 5},
        {"a Ctrl-Z in the middle of a day", rule + "\r\n" + day + "\r\n\x1A" + rule + "\r\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scanRefillBytes(c.bytes).cutShortLine, c.cutShortLine);
    }
}

TEST_F(RefillPages, EachCharacterHasItsColumnAndCells) {
    // A continuation line: 22 blanks, then double-byte and half-width text
    // (half-width katakana take one column, as their single byte does).
    const std::string line =
        std::string(22, ' ') + sjis("でに人数分") + "ab" + sjis("ｶﾅ") + sjis("＝");
    const Read file = read(line + "\r\n");
    const RefillLine& read = file.pages.at(0).lines.at(0);
    EXPECT_EQ(read.text, std::string(22, ' ') + "でに人数分abｶﾅ＝");
    EXPECT_EQ(read.columns, 22 + 10 + 2 + 2 + 2);
    ASSERT_EQ(read.chars.size(), 22u + 5 + 2 + 2 + 1);
    EXPECT_EQ(read.chars[22].column, 22);
    EXPECT_EQ(read.chars[22].cells, 2);
    EXPECT_EQ(read.chars[22].textOffset, 22u);
    EXPECT_EQ(read.chars[23].column, 24);
    EXPECT_EQ(read.chars[23].textOffset, 25u);
    EXPECT_EQ(read.chars[27].column, 32);  // 'a'
    EXPECT_EQ(read.chars[27].cells, 1);
    EXPECT_EQ(read.chars[29].column, 34);  // ｶ
    EXPECT_EQ(read.chars[29].cells, 1);
    EXPECT_EQ(read.chars[31].column, 36);  // ＝
    EXPECT_EQ(read.kind, LineKind::text);
}

TEST_F(RefillPages, RuleLinesAreLinesOfOnlyDashesOrOnlyEquals) {
    const Read file = read(std::string(58, '-') + "\r\n" + std::string(40, '=') +
                           "\r\n-=-\r\n\r\n" + std::string(22, ' ') + "---\r\n");
    const auto& lines = file.pages.at(0).lines;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].kind, LineKind::singleRule);
    EXPECT_EQ(lines[1].kind, LineKind::doubleRule);
    EXPECT_EQ(lines[2].kind, LineKind::text);
    EXPECT_EQ(lines[3].kind, LineKind::text);
    EXPECT_EQ(lines[4].kind, LineKind::text);
}

TEST_F(RefillPages, BytesThatAreNotShiftJisKeepTheirColumnsAndAreCounted) {
    const std::string mark = std::string(replacementCharacterUtf8);
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
        int columns;
    } cases[] = {
        {"a lead byte at the end of the line", "ab\x82", "ab" + mark, 3},
        {"a lead byte before a byte that cannot follow it", "\x82 ", mark + " ", 2},
        {"bytes no character starts with", "\x80\xA0\xFD\xFE\xFF", mark + mark + mark + mark + mark,
         5},
        {"a pair with no character in the code page", "\x85\x40x", mark + "x", 3},
    };
    int lineNumber = 0;
    std::string file = "fine\r\n";
    for (const auto& c : cases) file += c.bytes + "\r\n";
    const Read read = RefillPages::read(file);
    EXPECT_EQ(read.document.firstBadLine, 2);
    EXPECT_EQ(read.document.badLines, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RefillLine& line = read.pages.at(0).lines.at(static_cast<std::size_t>(++lineNumber));
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.columns, c.columns);
    }
}

// A file saved in UTF-8, with its byte-order mark or without, is read as the
// converter reads its inputs: the same pages and lines as the Shift-JIS
// file, over many chunks of the conversion too (the pages of a long file
// straddle them), and the characters Shift-JIS lacks counted from the line
// of the first.
TEST_F(RefillPages, AUtf8FileGivesThePagesOfItsShiftJisText) {
    const std::string rule(58, '-');
    std::string text;
    for (int page = 0; page < 3000; ++page)
        text += rule + "\r\n1995-04-29<SAT> *+*+* みどりの日\r\n" + rule +
                "\r\n1995/04/30(SUN) 10:00 花見　上野公園\r\n" + rule +
                "\r\n《自由MEMO》\r\n\x0C\r\n";
    const Read shiftJis = read(sjis(text));
    ASSERT_EQ(shiftJis.pages.size(), 3000U);
    for (const std::string& utf8 : {text, "\xEF\xBB\xBF" + text}) {
        const Read converted = read(utf8);
        EXPECT_TRUE(converted.document.utf8.utf8);
        EXPECT_EQ(converted.document.utf8.replaced, 0U);
        ASSERT_EQ(converted.pages.size(), shiftJis.pages.size());
        for (std::size_t page = 0; page < shiftJis.pages.size(); ++page)
            ASSERT_EQ(texts(converted.pages[page]), texts(shiftJis.pages[page])) << page;
        EXPECT_EQ(converted.document.lastDate, "1995-04-30");
    }
    const Read missing =
        read(rule + "\r\n1995/04/04(TUE) caf\xC3\xA9 \xF0\x9F\x8D\xB0\r\n\xC3\xA9\r\n");
    EXPECT_EQ(missing.document.utf8.firstReplacedLine, 2);
    EXPECT_EQ(missing.document.utf8.replaced, 3U);
    EXPECT_EQ(texts(missing.pages.at(0)).at(2), "\xE3\x80\x93");  // 〓
    // The conversion stops at a Ctrl-Z; what follows is still told.
    const Read cut =
        read(rule + "\r\n1995-04-29<SAT> *+*+* みどりの日\r\n\x1A\r\n" + rule + "\r\nlost\r\n");
    EXPECT_TRUE(cut.document.utf8.utf8);
    EXPECT_EQ(cut.document.ctrlZLine, 3);
    EXPECT_EQ(cut.document.unreadBytes, rule.size() + 10);
}

// A UTF-8 file whose first read (256 KiB) is ASCII pages: read as UTF-8
// from its first byte beyond ASCII, on the first pass and on every page's.
TEST_F(RefillPages, AUtf8FileAfterAsciiPagesPastTheFirstRead) {
    const std::string rule(58, '-');
    std::string ascii;
    while (ascii.size() < std::size_t{300} * 1024)
        ascii += rule + "\r\n1995/04/29(SAT) 10:00 meeting\r\n\x0C\r\n";
    const std::string text =
        rule + "\r\n1995/04/30(SUN) 10:00 花見　上野公園\r\n" + rule + "\r\n《自由MEMO》\r\n";
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("tovak-print-utf8-" + std::to_string(std::random_device{}()) + ".DAT");
    std::ofstream(path, std::ios::binary) << ascii + text;
    RefillDocument document;
    ASSERT_EQ(scanRefillFile(path.string(), document), 0);
    const Read shiftJis = read(sjis(ascii + text));
    EXPECT_TRUE(document.utf8.utf8);
    EXPECT_EQ(document.utf8.replaced, 0U);
    EXPECT_EQ(document.lastDate, "1995-04-30");
    ASSERT_EQ(document.pages.size(), shiftJis.pages.size());
    PageReader reader;
    reader.name = path.string();
    for (std::size_t page = 0; page < document.pages.size(); ++page) {
        RefillPage drawn;
        ASSERT_TRUE(readRefillPage(reader, document, static_cast<int>(page), drawn));
        ASSERT_EQ(texts(drawn), texts(shiftJis.pages[page])) << page;
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace
}  // namespace tovak::print
