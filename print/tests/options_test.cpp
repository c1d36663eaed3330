// The command line: what each option sets, and what is refused.
#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "arguments.h"
#include "numbers.h"
#include "papers.h"
#include "printfiles.h"

namespace tovak::print {
namespace {

CommandLine parse(std::vector<std::string> arguments) {
    testing::Arguments line("tovak-print", std::move(arguments));
    return parseCommandLine(line.argc(), line.argv());
}

TEST(Options, DefaultsPrintSchedprtOnBibleRefillsTwoSided) {
    const CommandLine line = parse({});
    ASSERT_EQ(line.request, Request::print);
    EXPECT_EQ(line.options.input, "");
    EXPECT_EQ(line.options.output, "");
    EXPECT_DOUBLE_EQ(line.options.paper.widthMm, 95);
    EXPECT_DOUBLE_EQ(line.options.paper.heightMm, 170);
    EXPECT_FALSE(line.options.sheet.has_value());
    EXPECT_FALSE(line.options.simplex);
    EXPECT_DOUBLE_EQ(line.options.bindingMm, 12);
    EXPECT_DOUBLE_EQ(line.options.marginMm, 5);
    EXPECT_DOUBLE_EQ(line.options.fontSizePt, 0);
    EXPECT_EQ(line.options.rules, RuleStyle::drawn);
    EXPECT_TRUE(line.options.openPage);
    EXPECT_EQ(line.options.lines, 52);  // the converter's page
    EXPECT_EQ(line.options.columns, 58);
    EXPECT_FALSE(line.options.holes.has_value());  // with --sheet and --grid
    EXPECT_TRUE(line.options.memoLines);
    EXPECT_FALSE(line.options.mono);
}

TEST(Options, ThePageTheLooksAndTheHoles) {
    const CommandLine line =
        parse({"--lines=40", "--columns", "44", "--no-memo-lines", "--mono", "--holes"});
    ASSERT_EQ(line.request, Request::print) << line.error;
    EXPECT_EQ(line.options.lines, 40);
    EXPECT_EQ(line.options.columns, 44);
    EXPECT_FALSE(line.options.memoLines);
    EXPECT_TRUE(line.options.mono);
    EXPECT_EQ(line.options.holes, true);
    // The last of --holes and --no-holes holds.
    EXPECT_EQ(parse({"--holes", "--no-holes"}).options.holes, false);
    EXPECT_EQ(parse({"--no-holes", "--holes"}).options.holes, true);
}

TEST(Options, EveryOptionInLongAndShortForm) {
    const CommandLine line =
        parse({"-o", "out.pdf", "--paper=M5", "-b", "9.5", "--margin", "3", "--simplex", "-s",
               "letter", "--font=VL Gothic", "--font-size=8.5", "--rules=characters", "-g", "-v",
               "--no-open", "diary.dat"});
    ASSERT_EQ(line.request, Request::print) << line.error;
    const PrintOptions& o = line.options;
    EXPECT_EQ(o.output, "out.pdf");
    EXPECT_DOUBLE_EQ(o.paper.widthMm, 62);
    EXPECT_DOUBLE_EQ(o.paper.heightMm, 105);
    EXPECT_DOUBLE_EQ(o.bindingMm, 9.5);
    EXPECT_DOUBLE_EQ(o.marginMm, 3);
    EXPECT_TRUE(o.simplex);
    ASSERT_TRUE(o.sheet.has_value());
    EXPECT_DOUBLE_EQ(o.sheet->widthMm, 215.9);
    EXPECT_DOUBLE_EQ(o.sheet->heightMm, 279.4);
    EXPECT_EQ(o.font, "VL Gothic");
    EXPECT_DOUBLE_EQ(o.fontSizePt, 8.5);
    EXPECT_EQ(o.rules, RuleStyle::characters);
    EXPECT_TRUE(o.grid);
    EXPECT_TRUE(o.verbose);
    EXPECT_FALSE(o.openPage);
    EXPECT_EQ(o.input, "diary.dat");
}

// The list layout's own options, given with another layout, are printed
// without, each with a warning; with the list layout, none.
TEST(Options, TheListsOwnOptionsWithAnotherLayoutAreWarnedOf) {
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> warnings;
    } cases[] = {
        {{"--layout=list", "--write-lines=3", "--no-furniture", "--month-pages"}, {}},
        {{"--layout=week", "--month-pages"}, {}},
        {{"--layout=month", "--write-lines=3"},
         {"--write-lines is for the list layout: the month layout has its own room to write"}},
        {{"--layout=week", "--no-furniture", "--write-lines=0"},
         {"--no-furniture is for the list layout: the week layout keeps its headings"}},
        {{"--layout=month", "--month-pages"},
         {"--month-pages is for the list and week layouts: the month layout is a month's "
          "spread already"}},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.request, Request::print) << c.arguments[0];
        EXPECT_EQ(line.warnings, c.warnings) << c.arguments[0];
    }
}

TEST(Options, HelpAndVersionWinOverTheRest) {
    EXPECT_EQ(parse({"--paper=a5", "--help"}).request, Request::help);
    EXPECT_EQ(parse({"--version", "x.dat"}).request, Request::version);
    EXPECT_NE(helpText(true).find("Usage: tovak-print [OPTION]... [FILE]"), std::string::npos);
    EXPECT_NE(helpText(true).find("mini6 (80 x 126 mm)"), std::string::npos);
    EXPECT_EQ(versionText(), "tovak-print (tovak) " TOVAK_VERSION "\n");
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--paper=folio"},
         "unknown paper 'folio'; the names are bible (95 x 170 mm), narrow (80 x 170 mm), "},
        {{"--sheet", "a9"}, "unknown paper 'a9'"},
        {{"-p", "95x"}, "unknown paper '95x'"},
        {{"-p", "10x170"}, "unknown paper '10x170'"},
        {{"--binding=-3"}, "invalid binding margin '-3' (millimetres, 0 to 60)"},
        {{"-b", "61"}, "invalid binding margin '61'"},
        {{"--margin=1e1"}, "invalid margin '1e1'"},
        {{"--font-size=0.5"}, "invalid font size '0.5' (points, 1 to 96)"},
        {{"--font-size=big"}, "invalid font size 'big'"},
        {{"--rules=dotted"}, "invalid rule style 'dotted' (drawn or characters)"},
        {{"--lines=0"}, "invalid line count '0' (1 to 255)"},
        {{"--lines=256"}, "invalid line count '256' (1 to 255)"},
        {{"--columns=40.5"}, "invalid column count '40.5' (1 to 255)"},
        {{"--columns="}, "invalid column count '' (1 to 255)"},
        {{"--output="}, "an empty output name"},
        {{"--colour"}, "unrecognized option '--colour'"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"-o"}, "option requires an argument -- 'o'"},
        {{"--paper"}, "option '--paper' requires an argument"},
        {{"a.dat", "b.dat"}, "one refill file at a time; extra operand 'b.dat'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.request, Request::usageError);
        EXPECT_EQ(line.error.rfind(c.error, 0), 0u) << line.error;
    }
}

// A new row of the option table is a new line of --help too.
TEST(Options, TheHelpShowsEveryOption) {
    for (const bool pdfBuilt : {false, true}) {
        const std::string help = helpText(pdfBuilt);
        for (const cli::Option<PrintOptions>& option : optionTable()) {
            EXPECT_NE(help.find("--" + std::string(option.name)), std::string::npos) << option.name;
            if (option.letter != 0) {
                EXPECT_NE(help.find("  -" + std::string(1, option.letter) + ", --" +
                                    std::string(option.name)),
                          std::string::npos)
                    << option.letter;
            }
        }
    }
}

TEST(Options, TheFormatIsAskedForOrTakenFromTheOutputsExtension) {
    const struct {
        std::vector<std::string> arguments;
        bool pdfBuilt;
        Format format;
    } cases[] = {
        {{}, true, Format::pdf},
        {{}, false, Format::html},
        {{"--format=html"}, true, Format::html},
        {{"--format", "pdf"}, false, Format::pdf},  // refused later, with the reason
        {{"-o", "diary.html"}, true, Format::html},
        {{"-o", "Diary.HTM"}, true, Format::html},
        {{"-o", "diary.PDF"}, false, Format::pdf},
        {{"-o", "diary.html", "--format=pdf"}, true, Format::pdf},
        {{"-o", "html"}, true, Format::pdf},
        {{"-o", "-"}, false, Format::html},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.arguments);
        ASSERT_EQ(line.request, Request::print) << line.error;
        EXPECT_EQ(chooseFormat(line.options, c.pdfBuilt), c.format)
            << (c.arguments.empty() ? "" : c.arguments.back())
            << (c.pdfBuilt ? " with" : " without") << " the PDF";
    }
    EXPECT_EQ(parse({"--format=svg"}).error, "invalid format 'svg' (pdf or html)");
    // --help names the formats there are.
    EXPECT_NE(helpText(true).find("--format=FORMAT   'pdf' (default) or 'html'"),
              std::string::npos);
    EXPECT_NE(helpText(false).find("no PDF writer: it was built without Pango and Cairo"),
              std::string::npos);
    EXPECT_EQ(helpText(false).find("'pdf'"), std::string::npos);
}

TEST(Options, TheOutputIsNamedBesideTheRefillFile) {
    const struct {
        const char* input;
        const char* extension;
        const char* output;
    } cases[] = {
        {"SCHEDPRT.DAT", ".pdf", "SCHEDPRT.pdf"},
        {"diary/April.txt", ".html", "diary/April.html"},
        {"diary/May", ".html", "diary/May.html"},
        {"old.diaries/May", ".pdf", "old.diaries/May.pdf"},
        {".hidden", ".pdf", ".hidden.pdf"},
        {"\u4E88\u5B9A\u8868.DAT", ".html", "\u4E88\u5B9A\u8868.html"},  // 予定表
#ifdef _WIN32
        // Windows' separators and drives; names are UTF-8 there, so the
        // backslash that ends 表's or ソ's Shift-JIS bytes is never one.
        {"D:\\organiser\\SCHEDPRT.DAT", ".html", "D:\\organiser\\SCHEDPRT.html"},
        {"D:\\organiser.1995\\SCHEDPRT", ".html", "D:\\organiser.1995\\SCHEDPRT.html"},
        {"D:.diary", ".html", "D:.diary.html"},
        {"\u5341\u6708\\\u30BD\u30D5\u30C8", ".pdf", "\u5341\u6708\\\u30BD\u30D5\u30C8.pdf"},
#else
        // A backslash is a letter of a POSIX name, as in 予定表 in Shift-JIS.
        {"\x97\x5C\x92\xE8\x95\x5C.DAT", ".html", "\x97\x5C\x92\xE8\x95\x5C.html"},
        {"a.b\\c", ".pdf", "a.pdf"},
#endif
    };
    for (const auto& c : cases) EXPECT_EQ(nameBeside(c.input, c.extension), c.output) << c.input;
}

// Numbers as the options write them: digits with at most one point.
TEST(Numbers, DecimalsAsOptionsWriteThem) {
    EXPECT_EQ(parseDecimal("12"), 12.0);
    EXPECT_EQ(parseDecimal("7.5"), 7.5);
    EXPECT_EQ(parseDecimal(".5"), 0.5);
    EXPECT_EQ(parseDecimal("5."), 5.0);
    EXPECT_EQ(parseDecimal("215.9"), 215.9);
    for (const char* bad :
         {"", ".", "-3", "+3", "1e1", "inf", "nan", "1.2.3", "0x10", " 5", "5 ", "1234567890123"})
        EXPECT_EQ(parseDecimal(bad), std::nullopt) << bad;
}

TEST(Papers, NamesInAnyCaseAndSizesInMillimetres) {
    const struct {
        const char* text;
        double width;
        double height;
    } cases[] = {
        {"bible", 95, 170},  {"NARROW", 80, 170},
        {"Mini6", 80, 126},  {"m5", 62, 105},
        {"a5", 148, 210},    {"A6", 105, 148},
        {"a4", 210, 297},    {"Letter", 215.9, 279.4},
        {"95x170", 95, 170}, {"80.5X126.25", 80.5, 126.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<PaperSize> size = parsePaper(c.text);
        ASSERT_TRUE(size.has_value());
        EXPECT_DOUBLE_EQ(size->widthMm, c.width);
        EXPECT_DOUBLE_EQ(size->heightMm, c.height);
    }
    for (const char* bad : {"", "x", "95", "95x", "x170", "95x170x3", "95 x 170", "-95x170",
                            "19x170", "95x1501", "b1ble"})
        EXPECT_FALSE(parsePaper(bad).has_value()) << bad;
}

}  // namespace
}  // namespace tovak::print
