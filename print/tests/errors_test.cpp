// Bad input through the real binary: one table of what a user can get
// wrong, each with the exit status and the message naming the file and the
// reason; no partial PDF and no temporary file is ever left behind.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "support.h"
#include "text/utf16.h"

namespace tovak::print {
namespace {

using testing::Environment;
using testing::readFile;
using testing::Result;
using testing::sjis;
using testing::writeFile;
namespace fs = std::filesystem;

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

class Errors : public testing::ScratchTest {
  public:
    // A small, good refill file.
    void writeRefill(const fs::path& name) {
        const std::string rule(58, '-');
        writeFile(work / name, rule + "\r\n" + sjis("1995/04/03(MON) 09:00 新年度キックオフ会議") +
                                   "\r\n" + rule + "\r\n");
    }
    // Files in the directory that tovak-print may have left: temporary ones.
    std::vector<std::string> leftovers() {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(work)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".") && name.find(".pdf.") != std::string::npos)
                names.push_back(name);
        }
        return names;
    }
};

TEST_F(Errors, EachMistakeHasItsStatusAndAMessageNamingTheFileAndTheReason) {
    const std::string noFonts = (work / "no-fonts.conf").string();
    const struct {
        const char* name;
        std::function<void(Errors&)> setUp;
        std::vector<std::string> arguments;
        Environment environment;
        int exitCode;
        std::string message;  // the first line of standard error
        bool rootIgnoresIt = false;
    } cases[] = {
        {"no refill file",
         [](Errors&) {},
         {},
         {},
         1,
         "tovak-print: SCHEDPRT.DAT: No such file or directory"},
        {"a named file that is not there",
         [](Errors&) {},
         {"diary.dat"},
         {},
         1,
         "tovak-print: diary.dat: No such file or directory"},
        {"a directory",
         [](Errors& t) { fs::create_directory(t.work / "SCHEDPRT.DAT"); },
         {},
         {},
         1,
         "tovak-print: SCHEDPRT.DAT: Is a directory"},
        {"an empty file",
         [](Errors& t) { writeFile(t.work / "SCHEDPRT.DAT", ""); },
         {},
         {},
         1,
         "tovak-print: SCHEDPRT.DAT: the file is empty"},
        {"a file of nothing but Ctrl-Z",
         [](Errors& t) { writeFile(t.work / "SCHEDPRT.DAT", "\x1A"); },
         {},
         {},
         1,
         "tovak-print: SCHEDPRT.DAT: the file holds no lines"},
        {"an unreadable file",
         [](Errors& t) {
             t.writeRefill("SCHEDPRT.DAT");
             chmod((t.work / "SCHEDPRT.DAT").c_str(), 0);
         },
         {},
         {},
         1,
         "tovak-print: SCHEDPRT.DAT: Permission denied",
         true},
        {"an unknown paper name",
         [](Errors& t) { t.writeRefill("SCHEDPRT.DAT"); },
         {"--paper=filofax"},
         {},
         2,
         "tovak-print: unknown paper 'filofax'; the names are bible (95 x 170 mm), narrow (80 x "
         "170 mm), "
         "mini6 (80 x 126 mm), m5 (62 x 105 mm), a5 (148 x 210 mm), a6 (105 x 148 mm), a4 (210 x "
         "297 mm), "
         "letter (215.9 x 279.4 mm), or WxH in millimetres (20 to 1500)"},
        {"an unknown option",
         [](Errors& t) { t.writeRefill("SCHEDPRT.DAT"); },
         {"--duplex"},
         {},
         2,
         "tovak-print: unrecognized option '--duplex'"},
        {"margins wider than the page",
         [](Errors& t) { t.writeRefill("SCHEDPRT.DAT"); },
         {"-p", "m5", "-b", "40", "-m", "30"},
         {},
         2,
         "tovak-print: SCHEDPRT.DAT: the margins leave no room for text on a 62 x 105 mm page"},
        {"a page larger than the sheet",
         [](Errors& t) { t.writeRefill("SCHEDPRT.DAT"); },
         {"-p", "a4", "--sheet", "a5"},
         {},
         2,
         "tovak-print: SCHEDPRT.DAT: a 210 x 297 mm page does not fit on a 148 x 210 mm sheet "
         "inside the 4 mm a printer leaves blank at its edges: --sheet names a sheet larger "
         "than the page"},
        {"no Japanese font installed",
         [noFonts](Errors& t) {
             t.writeRefill("SCHEDPRT.DAT");
             writeFile(noFonts, "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
         },
         {},
         {.environment = {{"FONTCONFIG_FILE", noFonts}}},
         1,
         "tovak-print: SCHEDPRT.DAT: no Japanese font is installed (on Debian: apt-get install "
         "fonts-ipafont-gothic)"},
        {"an output directory that does not exist",
         [](Errors& t) { t.writeRefill("SCHEDPRT.DAT"); },
         {"-o", "missing/diary.pdf"},
         {},
         1,
         "tovak-print: missing/diary.pdf: No such file or directory"},
        {"an output name that is a directory",
         [](Errors& t) {
             t.writeRefill("SCHEDPRT.DAT");
             fs::create_directory(t.work / "SCHEDPRT.pdf");
         },
         {},
         {},
         1,
         "tovak-print: SCHEDPRT.pdf: Is a directory"},
        {"an output under a file",
         [](Errors& t) { t.writeRefill("SCHEDPRT.DAT"); },
         {"-o", "SCHEDPRT.DAT/x.pdf"},
         {},
         1,
         "tovak-print: SCHEDPRT.DAT/x.pdf: Not a directory"},
        {"an output directory without write permission",
         [](Errors& t) {
             t.writeRefill("SCHEDPRT.DAT");
             fs::create_directory(t.work / "locked");
             chmod((t.work / "locked").c_str(), 0555);
         },
         {"-o", "locked/diary.pdf"},
         {},
         1,
         "tovak-print: locked/diary.pdf: Permission denied",
         true},
        {"a line too wide to print at any size",
         [](Errors& t) {
             writeFile(t.work / "SCHEDPRT.DAT", std::string(58, '-') + "\r\nshort\r\n" +
                                                    std::string(5000, 'x') + "\r\n" +
                                                    std::string(58, '-') + "\r\n");
         },
         {},
         {},
         1,
         "tovak-print: SCHEDPRT.DAT:3: a line of 5000 columns is too wide to print on a 95 x 170 "
         "mm page (at most "
         "4422 columns fit, at 0.1 pt)"},
        {"SOURCE_DATE_EPOCH that is not a time",
         [](Errors& t) { t.writeRefill("SCHEDPRT.DAT"); },
         {},
         {.environment = {{"SOURCE_DATE_EPOCH", "yesterday"}}},
         2,
         "tovak-print: SOURCE_DATE_EPOCH is not a count of seconds since 1970"},
        {"a write that fails half way (the file size limit)",
         [](Errors& t) {
             t.writeRefill("SCHEDPRT.DAT");
             writeFile(t.work / "SCHEDPRT.pdf", "the last complete PDF");
         },
         {},
         {.fileSizeLimit = 4096},
         1,
         "tovak-print: SCHEDPRT.pdf: File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootIgnoresIt && geteuid() == 0) continue;  // root reads and writes regardless
        fs::remove_all(work);
        fs::create_directory(work);
        c.setUp(*this);
        const bool hadPdf =
            fs::exists(work / "SCHEDPRT.pdf") && fs::is_regular_file(work / "SCHEDPRT.pdf");
        const std::string oldPdf = hadPdf ? readFile(work / "SCHEDPRT.pdf") : "";
        const Result result = print(c.arguments, c.environment);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.message);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
        if (hadPdf) {
            EXPECT_EQ(readFile(work / "SCHEDPRT.pdf"), oldPdf) << "the last PDF was touched";
        } else {
            EXPECT_FALSE(fs::is_regular_file(work / "SCHEDPRT.pdf")) << "a PDF was left";
        }
        if (c.exitCode == 2 && c.message.find(".DAT: ") == std::string::npos) {
            EXPECT_NE(result.err.find("Try 'tovak-print --help' for more information."),
                      std::string::npos);
        }
    }
}

TEST_F(Errors, WarningsStillGiveThePdf) {
    const std::string rule(58, '-');
    const struct {
        const char* name;
        std::string refill;
        std::vector<std::string> arguments;
        std::vector<std::string> warnings;
    } cases[] = {
        {"bytes that are not Shift-JIS",
         rule + "\r\n" + sjis("1995/04/03(MON) 09:00 会議") + "\x82\r\n" + rule +
             "\r\n\x80\x85\x40\r\n" + rule + "\r\n",
         {},
         {"tovak-print: SCHEDPRT.DAT:2: warning: bytes that are not Shift-JIS, printed as the "
          "replacement mark "
          "(2 lines)"}},
        {"lines wider and pages longer than the page at the size asked for",
         rule + "\r\n" + repeated("short\r\n", 20) + rule + "\r\n\x0C\r\nshort\r\n" +
             std::string(30, 'x') + "\r\n" + rule + "\r\n",
         {"--font-size=20"},
         {"tovak-print: SCHEDPRT.DAT:1: warning: this line of 58 columns and 3 more are wider than "
          "the page at "
          "20.0 pt, where 22 columns fit",
          "tovak-print: SCHEDPRT.DAT: warning: page 1 is longer than the page at 20.0 pt, where 18 "
          "lines fit"}},
        {"one line wider than the page at the size asked for",
         rule + "\r\n",
         {"--font-size=20"},
         {"tovak-print: SCHEDPRT.DAT:1: warning: this line of 58 columns is wider than the page at "
          "20.0 pt, where "
          "22 columns fit"}},
        {"a Ctrl-Z before the end",
         rule + "\r\nshort\r\n" + rule + "\r\n\x1A\r\n" + rule + "\r\nlost\r\n",
         {},
         {"tovak-print: SCHEDPRT.DAT:4: warning: a Ctrl-Z (the end of a file in DOS) ends the text "
          "here; the rest "
          "of the file, 68 bytes, was not read"}},
        {"hole marks asked for on a size without a punch layout",
         rule + "\r\nshort\r\n" + rule + "\r\n",
         {"--holes", "-p", "a6"},
         {"tovak-print: SCHEDPRT.DAT: warning: no punch layout is known for 105 x 148 mm pages "
          "(bible, narrow, "
          "mini6, m5 and a5 have one): no hole marks",
          "tovak-print: SCHEDPRT.DAT: the page has room for 83 columns at 6.0 pt: convert with "
          "tovak /H83 to fill it"}},
        {"a Ctrl-Z at the very end, as DOS tools leave it",
         rule + "\r\nshort\r\n" + rule + "\r\n\x1A",
         {},
         {}},
        // No advice on converting it follows: it was not converted.
        {"no page breaks and more lines than a page",
         rule + "\r\n" + repeated("a schedule line\r\n", 60),
         {},
         {"tovak-print: SCHEDPRT.DAT: warning: this does not look like a refill file made by "
          "tovak: it has no page "
          "breaks and 61 lines, more than a page of 52; print the SCHEDPRT.DAT that tovak writes"}},
        {"no rule lines",
         repeated("a line\r\n", 5) + "\x0C\r\n" + repeated("a line\r\n", 5),
         {},
         {"tovak-print: SCHEDPRT.DAT: warning: this does not look like a refill file made by "
          "tovak: it has no rule "
          "lines between days; print the SCHEDPRT.DAT that tovak writes"}},
        {"type below 5 pt: a file made with /H255",
         std::string(255, '-') + "\r\nshort\r\n" + std::string(255, '-') + "\r\n",
         {},
         {"tovak-print: SCHEDPRT.DAT: warning: the type is 1.7 pt (for pages of 52 lines of 255 "
          "columns), too "
          "small to read below 5.0 pt; convert with tovak /H88; a file made with other /H or /L "
          "gives them as "
          "--columns and --lines (this one's lines are 255 columns wide, its longest page 3 "
          "lines)"}},
        {"m5 pages of the converter's default",
         rule + "\r\n" + repeated("a day\r\n" + rule + "\r\n", 22),
         {"--paper=m5"},
         {"tovak-print: SCHEDPRT.DAT: warning: the type is 4.1 pt (for pages of 52 lines of 58 "
          "columns), too small "
          "to read below 5.0 pt; convert with tovak /H51 /L41 or print on larger paper (--paper "
          "mini6)"}},
        {"a UTF-8 file with a character Shift-JIS lacks",
         rule +
             "\r\n1995/04/04(TUE) 10:00 \xE4\xBC\x9A\xE8\xAD\xB0\r\n1995/04/05(WED) "
             "caf\xC3\xA9\r\n" +
             rule + "\r\n",
         {},
         {"tovak-print: SCHEDPRT.DAT:3: warning: a character that Shift-JIS (CP932) lacks prints "
          "as \xE3\x80\x93, "
          "the first on this line"}},
        {"a UTF-16 file with a character Shift-JIS lacks",
         "\xFF\xFE" + utf8ToUtf16(rule + "\r\n1995/04/05(WED) caf\xC3\xA9\r\n" + rule + "\r\n",
                                  Utf16Order::littleEndian),
         {},
         {"tovak-print: SCHEDPRT.DAT:2: warning: a character that Shift-JIS (CP932) lacks prints "
          "as \xE3\x80\x93, the first on this line"}},
        {"days whose schedule line gave no real date, as tovak lays them out",
         rule + "\r\n2027/02/30(TUE) 10:00 past the month's end\r\n" + rule +
             "\r\n2027/12/1 (TUE) 0:00 one-digit day\r\n" + rule +
             "\r\n2027/12/02(THU) 10:00 a real date\r\n" + rule + "\r\n",
         {},
         {"tovak-print: SCHEDPRT.DAT:2: warning: the month has no such day in the schedule line of "
          "this day: it prints where tovak put it",
          "tovak-print: SCHEDPRT.DAT:4: warning: the date is not YYYY/MM/DD in digits in the "
          "schedule line of this day: it prints where tovak put it"}},
        {"a font that is not installed",
         rule + "\r\n",
         {"--font=No Such Font"},
         {"tovak-print: SCHEDPRT.DAT: warning: font 'No Such Font' is not installed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(work / "SCHEDPRT.DAT", c.refill);
        fs::remove(work / "SCHEDPRT.pdf");
        const Result result = print(c.arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(testing::splitLines(result.err, "\n"), c.warnings);
        EXPECT_TRUE(fs::is_regular_file(work / "SCHEDPRT.pdf"));
    }
}

// tovak, stopped with Ctrl-C or on a full disk, leaves its refill file cut
// off: it prints as it stands, with a word to convert again, where no file
// that tovak wrote whole, with any of its options, gets that word.
TEST_F(Errors, AFileCutShortPrintsWithAWordToConvertAgain) {
    const std::string cutShort = "may have been cut short";
    fs::create_directories(work / "sunday");
    writeFile(work / "sunday" / "ZT_SCHED.DAT", "2027/01/03 10:00 the last day a Sunday\r\n");
    writeFile(work / "sunday" / "ZT_EVENT.DAT", "H 01/03'27 " + sjis("記念日") + "\r\n");
    ASSERT_EQ(testing::runIn(work / "sunday", {TOVAK_BINARY, "/S2027/01/01"}).exitCode, 0);
    std::vector<fs::path> whole{work / "sunday" / "SCHEDPRT.DAT"};
    for (const std::vector<std::string>& options : {std::vector<std::string>{"/S1995/04/01"},
                                                    {"/S1995/01/01", "/J"},
                                                    {"/H40", "/L12", "/S1995/04/01"},
                                                    {"/H40", "/L255", "/S1995/04/01"},
                                                    {"/H255", "/L0", "/S1995/04/01"},
                                                    {"/L9", "/S1995/04/01"},
                                                    {"/S2030/01/01"}}) {
        std::string name;
        for (const std::string& option : options) name += option.substr(1, 3);
        whole.push_back(convertExamples(name, options));
    }
    for (const fs::path& refill : whole) {
        SCOPED_TRACE(refill.parent_path().filename().string());
        const Result printed = print({"-o", (work / "whole.html").string(), refill.string()});
        EXPECT_EQ(printed.exitCode, 0);
        EXPECT_EQ(printed.err.find(cutShort), std::string::npos) << printed.err;
    }
    // The examples' file cut in a line, in its closing rule and after a page
    // break: the last line is named, and all that is there is printed.
    const std::string bytes = readFile(whole[1]);
    const std::size_t pageBreak = bytes.find("\x0C\r\n") + 3;
    for (const std::size_t length : {bytes.size() / 2, bytes.size() - 10, pageBreak}) {
        SCOPED_TRACE(length);
        const std::string kept = bytes.substr(0, length);
        writeFile(work / "SCHEDPRT.DAT", kept);
        const Result printed = print({"-v"});
        EXPECT_EQ(printed.exitCode, 0);
        const int lastLine = static_cast<int>(std::count(kept.begin(), kept.end() - 1, '\n')) + 1;
        EXPECT_TRUE(printed.err.starts_with(
            "tovak-print: SCHEDPRT.DAT:" + std::to_string(lastLine) +
            ": warning: the file ends here, in the middle of a page (tovak ends a refill file "
            "with a rule line): it may have been cut short, by an interrupted tovak or a full "
            "disk; convert again with tovak\n"))
            << printed.err;
        EXPECT_TRUE(fs::is_regular_file(work / "SCHEDPRT.pdf"));
    }
}

TEST_F(Errors, TheFileAndThePdfAreFoundAndNamedAsTovakNamesThem) {
    // The default refill file in any letter case; the PDF beside it with
    // its extension replaced.
    writeRefill("schedprt.dat");
    Result result = print({});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::is_regular_file(work / "schedprt.pdf"));
    // A named file in another directory, and one without an extension.
    fs::create_directory(work / "diary");
    writeRefill("diary/April.txt");
    writeRefill("diary/May");
    EXPECT_EQ(print({"diary/April.txt"}).exitCode, 0);
    EXPECT_EQ(print({"diary/May"}).exitCode, 0);
    EXPECT_TRUE(fs::is_regular_file(work / "diary" / "April.pdf"));
    EXPECT_TRUE(fs::is_regular_file(work / "diary" / "May.pdf"));
    // "-o -": the PDF on standard output, no file.
    fs::remove(work / "schedprt.pdf");
    result = print({"-o", "-"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("%PDF-"));
    EXPECT_NE(result.out.find("%%EOF"), std::string::npos);
    EXPECT_FALSE(fs::exists(work / "schedprt.pdf"));
    EXPECT_FALSE(fs::exists(work / "-"));
}

TEST_F(Errors, HelpAndVersionGoToStandardOutput) {
    const Result help = print({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: tovak-print [OPTION]... [FILE]\n"));
    EXPECT_EQ(help.err, "");
    const Result version = print({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "tovak-print (tovak) " TOVAK_VERSION "\n");
}

}  // namespace
}  // namespace tovak::print
