// Merging imported lines into an existing schedule file.
#include "schedulefile.h"

#include <gtest/gtest.h>

#include "support.h"
#include "text/utf16.h"

namespace tovak::ics {
namespace {

struct MergeCase {
    const char* name;
    std::string existing;
    std::vector<std::string> newLines;
    std::string merged;
    std::size_t added;
    std::size_t alreadyThere;
};

class Merging : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merging, KeepsEveryExistingLineAndPutsTheNewOnesInDateOrder) {
    const MergeCase& c = GetParam();
    const MergedFile merged = mergeScheduleLines(c.existing, c.newLines);
    EXPECT_EQ(merged.bytes, c.merged);
    EXPECT_EQ(merged.added, c.added);
    EXPECT_EQ(merged.alreadyThere, c.alreadyThere);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Merging,
    ::testing::Values(
        MergeCase{"IntoNothing", "", {"2026/01/02 10:00 a"}, "2026/01/02 10:00 a\r\n", 1, 0},
        // Before the first line of a later date, or of its date and a later
        // time: a line without a time before the day's timed ones.
        MergeCase{"BeforeTheFirstLaterDateOrTime",
                  "2026/01/01 09:00 x\r\n2026/01/02 08:00 y\r\n2026/01/03 07:00 z\r\n",
                  {"2026/01/02       new", "2026/01/02 12:00 noon"},
                  "2026/01/01 09:00 x\r\n2026/01/02       new\r\n2026/01/02 08:00 y\r\n2026/01/02 "
                  "12:00 noon\r\n"
                  "2026/01/03 07:00 z\r\n",
                  2,
                  0},
        // The day's lines typed out of order stay so, and a new line goes
        // before the first of them with a later time: a slip in the time
        // field counts as no time.
        MergeCase{"AmongADaysLinesAsTheyStand",
                  "2026/01/02       all day\r\n2026/01/02 12:00 lunch\r\n"
                  "2026/01/02 09:00 early\r\n2026/01/02 1O:00 slip\r\n",
                  {"2026/01/02       trip", "2026/01/02 11:00 call", "2026/01/02 13:00 late"},
                  "2026/01/02       all day\r\n2026/01/02       trip\r\n2026/01/02 11:00 call\r\n"
                  "2026/01/02 12:00 lunch\r\n2026/01/02 09:00 early\r\n2026/01/02 1O:00 slip\r\n"
                  "2026/01/02 13:00 late\r\n",
                  3,
                  0},
        MergeCase{"AtTheEnd",
                  "2026/01/01 09:00 x\r\n",
                  {"2027/01/01 09:00 y"},
                  "2026/01/01 09:00 x\r\n2027/01/01 09:00 y\r\n",
                  1,
                  0},
        MergeCase{"AtTheStart",
                  "2026/01/05 09:00 x\r\n",
                  {"2026/01/01 09:00 y"},
                  "2026/01/01 09:00 y\r\n2026/01/05 09:00 x\r\n",
                  1,
                  0},
        // A line without a readable date stays between its neighbours and
        // is passed over when the place is looked for.
        MergeCase{
            "PassingLinesWithoutADate",
            "2026/01/01 a\r\nnote without a date\r\n2026/02/30 not a real day\r\n2026/01/09 b\r\n",
            {"2026/01/05 c"},
            "2026/01/01 a\r\nnote without a date\r\n2026/02/30 not a real day\r\n2026/01/05 "
            "c\r\n2026/01/09 b\r\n",
            1,
            0},
        // The same bytes are not added twice; a line there twice takes two.
        MergeCase{"LinesAlreadyThere",
                  "2026/01/01 09:00 same\r\n2026/01/02 09:00 twice\r\n",
                  {"2026/01/01 09:00 same", "2026/01/02 09:00 twice", "2026/01/02 09:00 twice"},
                  "2026/01/01 09:00 same\r\n2026/01/02 09:00 twice\r\n2026/01/02 09:00 twice\r\n",
                  1,
                  2},
        // The file's own line ends stay, and the new lines take its first
        // line's end; a last line without one gets it before a line is put
        // after it; a Ctrl-Z that ends the file stays at its end.
        MergeCase{"OwnLineEndsAndCtrlZ",
                  "2026/01/01 lf\n2026/01/02 cr\r2026/01/03 last\x1A",
                  {"2026/01/02 new", "2026/01/04 after"},
                  "2026/01/01 lf\n2026/01/02 cr\r2026/01/02 new\n2026/01/03 last\n2026/01/04 "
                  "after\n\x1A",
                  2,
                  0},
        MergeCase{"UnsortedFile",
                  "2026/01/05 a\r\n2026/01/03 b\r\n2026/01/07 c\r\n",
                  {"2026/01/06 d"},
                  "2026/01/05 a\r\n2026/01/03 b\r\n2026/01/06 d\r\n2026/01/07 c\r\n",
                  1,
                  0}),
    [](const ::testing::TestParamInfo<MergeCase>& param) { return std::string(param.param.name); });

TEST(Merging, OfTheSameLinesTwiceAddsNothing) {
    const std::vector<std::string> lines{"2026/01/01 09:00 a", "2026/01/01 09:00 a",
                                         "2026/03/01       b"};
    const MergedFile first = mergeScheduleLines("2026/02/01 x\r\n", lines);
    const MergedFile second = mergeScheduleLines(first.bytes, lines);
    EXPECT_EQ(second.bytes, first.bytes);
    EXPECT_EQ(second.added, 0U);
    EXPECT_EQ(second.alreadyThere, 3U);
}

// A schedule file written in UTF-8 (as an editor saves it, and as tovak
// reads it too) takes the new lines in UTF-8, after its byte-order mark: it
// stays one text. A Shift-JIS file, or none, takes them as they are.
TEST(ImportedFile, KeepsTheCharacterSetOfTheFile) {
    using testing::cp932;
    const auto utf16 = [](const std::string& utf8, Utf16Order order) {
        return std::string(utf16Mark(order)) + utf8ToUtf16(utf8, order);
    };
    const std::string mark = "\xEF\xBB\xBF";
    // UTF-8 as far as tovak judges it, then a Shift-JIS line, as a careless
    // editor leaves it: tovak reads it as UTF-8, and the new lines are so.
    std::string judged;
    while (judged.size() <= std::size_t{64} * 1024) judged += "2026/01/03 10:00 新年会\n";
    const std::string mixed = judged + "2026/01/04 10:00 " + cp932("会") + "\n";
    const std::vector<std::string> lines{cp932("2026/01/01 09:00 初詣"),
                                         cp932("2026/01/05       仕事始め")};
    struct Case {
        const char* name;
        std::string existing;
        bool replace;
        std::string file;
        std::size_t added;
        std::size_t alreadyThere;
    };
    const Case cases[] = {
        {"UTF-8 with a mark", mark + "2026/01/03 10:00 新年会\n2026/01/05       仕事始め\n", false,
         mark + "2026/01/01 09:00 初詣\n2026/01/03 10:00 新年会\n2026/01/05       仕事始め\n", 1,
         1},
        {"UTF-8 without one", "2026/01/03 10:00 新年会\n", false,
         "2026/01/01 09:00 初詣\n2026/01/03 10:00 新年会\n2026/01/05       仕事始め\n", 2, 0},
        {"UTF-8 with Shift-JIS past what tovak judges", mixed, false,
         "2026/01/01 09:00 初詣\n" + mixed + "2026/01/05       仕事始め\n", 2, 0},
        {"UTF-8 replaced", mark + "2026/01/03 10:00 新年会\n", true,
         mark + "2026/01/01 09:00 初詣\r\n2026/01/05       仕事始め\r\n", 2, 0},
        {"Shift-JIS", cp932("2026/01/03 10:00 新年会\r\n"), false,
         cp932("2026/01/01 09:00 初詣\r\n2026/01/03 10:00 新年会\r\n2026/01/05       仕事始め\r\n"),
         2, 0},
        {"no file", "", false, cp932("2026/01/01 09:00 初詣\r\n2026/01/05       仕事始め\r\n"), 2,
         0},
        // Notepad's UTF-16: merged as its UTF-8, written back in its order.
        {"UTF-16 LE", utf16("2026/01/03 10:00 新年会\r\n", Utf16Order::littleEndian), false,
         utf16("2026/01/01 09:00 初詣\r\n2026/01/03 10:00 新年会\r\n2026/01/05       仕事始め\r\n",
               Utf16Order::littleEndian),
         2, 0},
        {"UTF-16 BE", utf16("2026/01/05       仕事始め\r\n", Utf16Order::bigEndian), false,
         utf16("2026/01/01 09:00 初詣\r\n2026/01/05       仕事始め\r\n", Utf16Order::bigEndian), 1,
         1},
    };
    for (const Case& c : cases) {
        const MergedFile file = importedScheduleFile(c.existing, lines, c.replace);
        EXPECT_EQ(file.bytes, c.file) << c.name;
        EXPECT_EQ(file.added, c.added) << c.name;
        EXPECT_EQ(file.alreadyThere, c.alreadyThere) << c.name;
    }
}

// Export reads a file an editor saved in UTF-8 as tovak does: in code page
// 932, without the byte-order mark, so that the time field stands in bytes
// 12-17 as tovak finds it.
TEST(ImportedFile, IsReadForExportAsTovakReadsIt) {
    using testing::cp932;
    const std::string shiftJis = cp932("2026/01/05 終日 新年会\r\n");
    FileAsRead file = fileAsTovakReadsIt(shiftJis);
    EXPECT_EQ(file.bytes, shiftJis);
    file = fileAsTovakReadsIt(
        "\xEF\xBB\xBF"
        "2026/01/05 終日 新年会\n2026/01/06 10:00 🎍 仕事始め\n");
    EXPECT_EQ(file.bytes, cp932("2026/01/05 終日 新年会\n2026/01/06 10:00 〓 仕事始め\n"));
    EXPECT_EQ(file.missing, 1U);
    EXPECT_EQ(file.firstMissingLine, 2);
}

TEST(ScheduleFile, BackupNames) {
    EXPECT_EQ(backupNameOf("ZT_SCHED.DAT"), "ZT_SCHED.BAK");
    EXPECT_EQ(backupNameOf("dir.d/zt_sched.dat"), "dir.d/zt_sched.BAK");
    EXPECT_EQ(backupNameOf("dir.d/schedule"), "dir.d/schedule.BAK");
}

TEST(ScheduleFile, ReadsOnlyRealDates) {
    CalendarDate date;
    EXPECT_TRUE(readScheduleDate("2024/02/29 x", date));
    EXPECT_EQ(date, (CalendarDate{2024, 2, 29}));
    EXPECT_TRUE(readScheduleDate("2026-01-05", date));
    EXPECT_FALSE(readScheduleDate("2026/02/29", date));
    EXPECT_FALSE(readScheduleDate("2026/1/5 x", date));
    EXPECT_FALSE(readScheduleDate("0999/01/01", date));
    EXPECT_FALSE(readScheduleDate("2026/01/0", date));
}

}  // namespace
}  // namespace tovak::ics
