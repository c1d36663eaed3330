#include "inputfile.h"

#include <gtest/gtest.h>

namespace tovak::print {
namespace {

TEST(InputFile, TheOutputNameTakesTheExtensionOfTheFormat) {
    const struct {
        const char* input;
        const char* output;
    } cases[] = {
        {"SCHEDPRT.DAT", "SCHEDPRT.html"},
        {"diary", "diary.html"},
        {"diary.2026.dat", "diary.2026.html"},
        {"old.diaries/diary", "old.diaries/diary.html"},
        {"old.diaries\\diary", "old.diaries\\diary.html"},
        {"..\\examples\\SCHEDPRT.DAT", "..\\examples\\SCHEDPRT.html"},
        {".hidden", ".hidden.html"},
    };
    for (const auto& c : cases) EXPECT_EQ(nameBeside(c.input, ".html"), c.output) << c.input;
}

}  // namespace
}  // namespace tovak::print
