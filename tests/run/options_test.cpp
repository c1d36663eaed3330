#include "run/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support.h"

namespace tovak {
namespace {

struct Outcome {
    int lineWidth;
    int pageLength;
    std::optional<CalendarDate> start;
};

TEST(ParseOptions, AcceptsGoodArgumentsAndRefusesBadOnes) {
    struct Case {
        const char* arguments;
        std::optional<Outcome> outcome;
    };
    const CalendarDate april1{1995, 4, 1};
    const std::vector<Case> cases = {
        {"", Outcome{58, 52, std::nullopt}},
        {"   ", Outcome{58, 52, std::nullopt}},
        {"/H40", Outcome{40, 52, std::nullopt}},
        {"/H39", std::nullopt},
        {"/h255", Outcome{255, 52, std::nullopt}},
        {"/H256", std::nullopt},
        {"/H300", std::nullopt},  // not quietly 44
        {"/H-1", std::nullopt},   // not quietly 255
        {"/H$28", Outcome{40, 52, std::nullopt}},
        {"/H", std::nullopt},
        {"/H 40", std::nullopt},  // "/H" alone, then a second bad argument
        {"/H40x", std::nullopt},
        {"/L0", Outcome{58, 0, std::nullopt}},
        {"/l255", Outcome{58, 255, std::nullopt}},
        {"/L256", std::nullopt},
        {"/L-1", std::nullopt},
        {"/L12 /H40", Outcome{40, 12, std::nullopt}},
        {"/H40 /H60", Outcome{60, 52, std::nullopt}},  // a later option replaces an earlier one
        {"/S1995/04/01", Outcome{58, 52, april1}},
        {"/s1995-04-01", Outcome{58, 52, april1}},
        {"/S1995/04/01xyz", Outcome{58, 52, april1}},
        {"/S1995/04/1", Outcome{58, 52, april1}},
        {"/S95/04/01", std::nullopt},
        {"/S1995/4/1x", std::nullopt},
        {"/S1995/04", std::nullopt},
        {"/S1995/13/01", std::nullopt},
        {"/S1995/02/29", std::nullopt},
        {"/S1996/02/29", Outcome{58, 52, CalendarDate{1996, 2, 29}}},
        {"/S1995/04/31", std::nullopt},
        {"/S0999/01/01", std::nullopt},
        {"/S1995/00/10", std::nullopt},
        {"/S1995/04/00", std::nullopt},
        {"/S1995/04/01 /S1996/01/02", Outcome{58, 52, CalendarDate{1996, 1, 2}}},
        {"/x", std::nullopt},
        {"H40", std::nullopt},
        {"/", std::nullopt},
        {"/H40 /L12 /S1995/04/01", Outcome{40, 12, april1}},
        {"/H40 /L12 /S1995/04/01 /H41", std::nullopt},  // a fourth argument
        {"/H40\t/L12", Outcome{40, 12, std::nullopt}},  // a tab separates too
    };
    for (const Case& c : cases) {
        const auto settings = parseOptions(c.arguments);
        ASSERT_EQ(settings.has_value(), c.outcome.has_value()) << c.arguments;
        if (!settings) continue;
        EXPECT_EQ(settings->lineWidth, c.outcome->lineWidth) << c.arguments;
        EXPECT_EQ(settings->pageLength, c.outcome->pageLength) << c.arguments;
        if (c.outcome->start) {
            EXPECT_EQ(settings->startState, StartState::given) << c.arguments;
            EXPECT_EQ(settings->startDate, *c.outcome->start) << c.arguments;
        } else {
            EXPECT_EQ(settings->startState, StartState::unset) << c.arguments;
        }
    }
}

// /J takes no value, and may come as a fourth argument besides the three.
TEST(ParseOptions, TheLawHolidaysOption) {
    struct Case {
        const char* arguments;
        bool accepted;
        bool law;
    };
    const std::vector<Case> cases = {
        {"", true, false},
        {"/J", true, true},
        {"/j", true, true},
        {"/J /J", true, true},
        {"/H40 /L12 /S1995/04/01 /J", true, true},
        {"/J /H40 /L12 /S1995/04/01", true, true},
        {"/J1", false, false},
        {"/Jx", false, false},
        {"/H40 /L12 /S1995/04/01 /J /J", false, false},  // a fifth argument
        {"/H40 /L12 /S1995/04/01 /H41", false, false},   // a fourth that is not /J
    };
    for (const Case& c : cases) {
        const auto settings = parseOptions(c.arguments);
        ASSERT_EQ(settings.has_value(), c.accepted) << c.arguments;
        if (settings) {
            EXPECT_EQ(settings->lawHolidays, c.law) << c.arguments;
        }
    }
}

// The line after the usage text names the argument and says what is wrong
// with it.
TEST(ParseOptions, TheRefusalNamesTheArgumentAndTheReason) {
    struct Case {
        const char* arguments;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"-J", "-J：オプションは/で始まります"},
        {"H40", "H40：オプションは/で始まります"},
        {"/x", "/x：知らないオプションです（使えるのは/H、/L、/S、/J）"},
        {"/", "/：知らないオプションです（使えるのは/H、/L、/S、/J）"},
        {"/J1", "/J1：/Jのあとには何も付けません"},
        {"/H", "/H：数がありません"},
        {"/H 40", "/H：数がありません"},
        {"/H40x", "/H40x：数ではありません（10進、または$と16進）"},
        {"/L$", "/L$：数ではありません（10進、または$と16進）"},
        {"/H39", "/H39：範囲外です（40～255）"},
        {"/H300", "/H300：範囲外です（40～255）"},
        {"/H-1", "/H-1：範囲外です（40～255）"},
        {"/L256", "/L256：範囲外です（0～255）"},
        {"/S", "/S：年（3～6文字目）がありません"},
        {"/S95/04/01", "/S95/04/01：年（3～6文字目）が数ではありません"},
        {"/S1995/4/1x", "/S1995/4/1x：月（8～9文字目）が数ではありません"},
        {"/S1995/04", "/S1995/04：日（11～12文字目）がありません"},
        {"/S1995/04/x1", "/S1995/04/x1：日（11～12文字目）が数ではありません"},
        {"/S0999/01/01", "/S0999/01/01：年が範囲外です（1000～9999）"},
        {"/S1995/13/01", "/S1995/13/01：月が範囲外です（1～12）"},
        {"/S1995/00/10", "/S1995/00/10：月が範囲外です（1～12）"},
        {"/S2026/02/30", "/S2026/02/30：日が範囲外です（2026年2月は1～28）"},
        {"/S2024/02/30", "/S2024/02/30：日が範囲外です（2024年2月は1～29）"},
        {"/S1995/04/00", "/S1995/04/00：日が範囲外です（1995年4月は1～30）"},
        // The first bad argument is named.
        {"/H40 /x /L300", "/x：知らないオプションです（使えるのは/H、/L、/S、/J）"},
        // Too many is told first, at the one too many.
        {"/x /y /z /w", "/w：オプションが多すぎます（3個まで、ほかに/J）"},
        {"/H40 /L12 /S1995/04/01 /H41", "/H41：オプションが多すぎます（3個まで、ほかに/J）"},
        {"/J /H40 /L12 /S1995/04/01 /H41", "/H41：オプションが多すぎます（3個まで、ほかに/J）"},
        {"/H40 /L12 /S1995/04/01 /J /J", "/J：/Jが2回あります（ほかのオプションは3個まで）"},
        {"/J /j /H40 /L12 /S1995/04/01",
         "/S1995/04/01：オプションが多すぎます（3個まで、ほかに/J）"},
    };
    for (const Case& c : cases) {
        std::string refusal;
        EXPECT_FALSE(parseOptions(c.arguments, &refusal).has_value()) << c.arguments;
        EXPECT_EQ(testing::utf8(refusal), c.line) << c.arguments;
    }
    std::string refusal = "untouched";
    EXPECT_TRUE(parseOptions("/H40 /J", &refusal).has_value());
    EXPECT_EQ(refusal, "untouched");
}

TEST(InfoRequest, HelpAndVersionInTheirSpellingsOnly) {
    struct Case {
        const char* arguments;
        InfoRequest request;
    };
    const std::vector<Case> cases = {
        {"", InfoRequest::none},
        {"--help", InfoRequest::help},
        {"-h", InfoRequest::help},
        {"/?", InfoRequest::help},
        {"--version", InfoRequest::version},
        {"/H40 --help", InfoRequest::help},  // whatever the others are
        {"/x /y /z /w -h", InfoRequest::help},
        {"--version --help", InfoRequest::version},  // the first one counts
        {"-h --version", InfoRequest::help},
        {"-H", InfoRequest::none},  // a bad option, not help
        {"/h", InfoRequest::none},
        {"--HELP", InfoRequest::none},
        {"--help=x", InfoRequest::none},
        {"-v", InfoRequest::none},
        {"/?x", InfoRequest::none},
    };
    for (const Case& c : cases) EXPECT_EQ(infoRequest(c.arguments), c.request) << c.arguments;
}

TEST(SplitArguments, AnyByteUpToBlankSeparates) {
    const std::string tail = std::string("  /H40\x01/L12\r\n") + "\x82\xA0x";
    EXPECT_EQ(splitArguments(tail), (std::vector<std::string_view>{"/H40", "/L12", "\x82\xA0x"}));
}

}  // namespace
}  // namespace tovak
