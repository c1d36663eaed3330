// The PDF's title and dates.
#include "pdfmetadata.h"

#include <gtest/gtest.h>

namespace tovak::print {
namespace {

TEST(PdfMetadata, TheTitleIsTheFileNameAndItsDaysNeverAPath) {
    EXPECT_EQ(documentTitle("/home/user/organiser/SCHEDPRT.DAT", "1995-04-01", "1995-06-30"),
              "SCHEDPRT.DAT, 1995-04-01 to 1995-06-30");
    EXPECT_EQ(documentTitle("SCHEDPRT.DAT", "1995-04-01", "1995-04-01"),
              "SCHEDPRT.DAT, 1995-04-01");
    EXPECT_EQ(documentTitle("-", "1995-04-01", "1995-06-30"), "1995-04-01 to 1995-06-30");
    EXPECT_EQ(documentTitle("notes.txt", "", ""), "notes.txt");
    // A pipe read once by the name the system gives it names no file; one
    // of the user's naming does, and a file read twice under /dev too.
    for (const char* name : {"/dev/fd/63", "/dev/stdin", "/proc/self/fd/0"})
        EXPECT_EQ(documentTitle(name, "2027-01-01", "2027-03-15", true), "2027-01-01 to 2027-03-15")
            << name;
    EXPECT_EQ(documentTitle("diary.fifo", "2027-01-01", "2027-03-15", true),
              "diary.fifo, 2027-01-01 to 2027-03-15");
    EXPECT_EQ(documentTitle("/dev/shm/SCHEDPRT.DAT", "2027-01-01", "2027-01-01"),
              "SCHEDPRT.DAT, 2027-01-01");
#ifdef _WIN32
    // Windows' separators and drives; names are UTF-8 there, so the
    // backslash that ends 表's Shift-JIS bytes is never taken for one.
    EXPECT_EQ(documentTitle("C:\\organiser\\SCHEDPRT.DAT", "1995-04-01", "1995-04-01"),
              "SCHEDPRT.DAT, 1995-04-01");
    EXPECT_EQ(documentTitle("D:\u4E88\u5B9A\u8868.DAT", "", ""), "\u4E88\u5B9A\u8868.DAT");
    EXPECT_EQ(documentTitle("\u5341\u6708/\u30BD\u30D5\u30C8.DAT", "", ""),
              "\u30BD\u30D5\u30C8.DAT");
#else
    // A backslash is a letter of a POSIX name, as in 予定表 in Shift-JIS.
    EXPECT_EQ(documentTitle("old/\x97\x5C\x92\xE8\x95\x5C.DAT", "", ""),
              "\x97\x5C\x92\xE8\x95\x5C.DAT");  // 予定表.DAT
#endif
}

TEST(PdfMetadata, SourceDateEpochGivesTheDate) {
    EXPECT_EQ(pdfDate("0"), "1970-01-01T00:00:00Z");
    EXPECT_EQ(pdfDate("796694400"), "1995-04-01T00:00:00Z");
    EXPECT_EQ(pdfDate("1709251199"), "2024-02-29T23:59:59Z");
    EXPECT_EQ(pdfDate("253402300799"), "9999-12-31T23:59:59Z");
    EXPECT_FALSE(pdfDate("253402300800").has_value());  // no year 10000
    for (const char* bad : {"", "-1", "12a", " 5", "1e9"})
        EXPECT_FALSE(pdfDate(bad).has_value()) << bad;
    const std::optional<std::string> now = pdfDate(nullptr);
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(now->size(), 20U);
}

}  // namespace
}  // namespace tovak::print
