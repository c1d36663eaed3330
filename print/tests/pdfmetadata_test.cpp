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
    EXPECT_EQ(documentTitle("C:\\organiser\\SCHEDPRT.DAT", "1995-04-01", "1995-04-01"),
              "SCHEDPRT.DAT, 1995-04-01");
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
