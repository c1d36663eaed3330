// The web page through the real binary, in a build with or without the PDF
// writer: how it is asked for and named, that it is written whole or not at
// all, and what a build without the PDF writer says.
#include <string>

#include "support.h"

namespace tovak::print {
namespace {

using testing::readFile;
using testing::Result;
using testing::writeFile;
namespace fs = std::filesystem;

class WebPage : public testing::ScratchTest {
  public:
    void writeRefill(const fs::path& name) {
        const std::string rule(58, '-');
        writeFile(work / name, rule + "\r\n" + testing::sjis("1995/04/03(MON) 09:00 会議") +
                                   "\r\n" + rule + "\r\n");
    }
};

TEST_F(WebPage, AskedForByFormatOrByNameAndWrittenBesideTheFile) {
    writeRefill("schedprt.dat");
    const struct {
        std::vector<std::string> arguments;
        const char* written;
    } cases[] = {
        {{"--format=html"}, "schedprt.html"},
        {{"-o", "diary.html"}, "diary.html"},
        {{"-o", "Diary.HTM"}, "Diary.HTM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const Result result = print(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        const std::string html = readFile(work / c.written);
        EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n")) << c.written;
        EXPECT_NE(html.find(">1995/04/03(MON)09:00会議</text>"), std::string::npos);
        fs::remove(work / c.written);
    }
    // On standard output, and -v says where it went.
    const Result out = print({"--format=html", "-o", "-", "-v"});
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_TRUE(out.out.starts_with("<!DOCTYPE html>\n"));
    EXPECT_TRUE(out.out.ends_with("</html>\n"));
    EXPECT_EQ(out.err,
              "tovak-print: schedprt.dat: 1 page of 95 x 170 mm, the browser's font (MS Gothic "
              "first), 6.9 pt, "
              "58 columns and 52 lines a page; written to -\n");
    EXPECT_FALSE(fs::exists(work / "schedprt.html"));
}

TEST_F(WebPage, AWriteThatFailsLeavesTheLastPageAsItWas) {
    // Many pages, so that the page outgrows the file size limit.
    std::string refill;
    for (int page = 0; page < 40; ++page)
        refill += std::string(58, '=') + "\r\n" + std::string(58, 'x') + "\r\n\x0C\r\n";
    refill += std::string(58, '-') + "\r\n";
    writeFile(work / "SCHEDPRT.DAT", refill);
    writeFile(work / "SCHEDPRT.html", "the last complete page");
    testing::Environment limit;
    limit.fileSizeLimit = 16384;
    const Result result = print({"--format=html"}, limit);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "tovak-print: SCHEDPRT.html: File too large\n");
    EXPECT_EQ(readFile(work / "SCHEDPRT.html"), "the last complete page");
    for (const auto& entry : fs::directory_iterator(work))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    // Outputs that cannot be made, as for the PDF.
    fs::create_directory(work / "diary.html");
    for (const auto& [name, reason] : {std::pair{"missing/diary.html", "No such file or directory"},
                                       std::pair{"diary.html", "Is a directory"}}) {
        const Result refused = print({"-o", name});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.err, "tovak-print: " + std::string(name) + ": " + reason + "\n");
    }
}

TEST_F(WebPage, ABuildWithoutThePdfWriterSaysSo) {
    writeRefill("SCHEDPRT.DAT");
    const Result help = print({"--help"});
    const Result pdf = print({"--format=pdf"});
    const Result named = print({"-o", "diary.pdf"});
    if (TOVAK_PRINT_PDF) {
        EXPECT_NE(help.out.find("'pdf' (default) or 'html'"), std::string::npos);
        EXPECT_EQ(pdf.exitCode, 0) << pdf.err;
        EXPECT_EQ(named.exitCode, 0) << named.err;
        return;
    }
    EXPECT_NE(help.out.find("this build has\n                        no PDF writer"),
              std::string::npos);
    for (const Result& refused : {pdf, named}) {
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(
            refused.err,
            "tovak-print: this tovak-print writes HTML only: it was built without Pango and Cairo\n"
            "Try 'tovak-print --help' for more information.\n");
    }
    EXPECT_FALSE(fs::exists(work / "diary.pdf"));
    // Without --format or a name, the web page.
    EXPECT_EQ(print({}).exitCode, 0);
    EXPECT_TRUE(fs::is_regular_file(work / "SCHEDPRT.html"));
}

}  // namespace
}  // namespace tovak::print
