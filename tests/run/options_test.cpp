#include "run/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tovak {
namespace {

struct Outcome {
    int lineWidth;
    int pageLength;
    std::optional<CalendarDate> start;
};

TEST(ParseOptions, AcceptsGoodArgumentsAndRefusesBadOnes) {
    struct Case { const char* arguments; std::optional<Outcome> outcome; };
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
        {"/H40\t/L12", Outcome{40, 12, std::nullopt}},     // a tab separates too
    };
    for (const Case& c : cases) {
        const auto settings = parseOptions(c.arguments);
        ASSERT_EQ(settings.has_value(), c.outcome.has_value()) << c.arguments;
        if (!settings) continue;
        EXPECT_EQ(settings->lineWidth, c.outcome->lineWidth) << c.arguments;
        EXPECT_EQ(settings->pageLength, c.outcome->pageLength) << c.arguments;
        if (c.outcome->start) {
            EXPECT_EQ(settings->startState, StartState::Given) << c.arguments;
            EXPECT_EQ(settings->startDate, *c.outcome->start) << c.arguments;
        } else {
            EXPECT_EQ(settings->startState, StartState::Unset) << c.arguments;
        }
    }
}

// /J takes no value, and may come as a fourth argument besides the three.
TEST(ParseOptions, TheLawHolidaysOption) {
    struct Case { const char* arguments; bool accepted; bool law; };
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

TEST(InfoRequest, HelpAndVersionInTheirSpellingsOnly) {
    struct Case { const char* arguments; InfoRequest request; };
    const std::vector<Case> cases = {
        {"", InfoRequest::None},
        {"--help", InfoRequest::Help},
        {"-h", InfoRequest::Help},
        {"/?", InfoRequest::Help},
        {"--version", InfoRequest::Version},
        {"/H40 --help", InfoRequest::Help},       // whatever the others are
        {"/x /y /z /w -h", InfoRequest::Help},
        {"--version --help", InfoRequest::Version},  // the first one counts
        {"-h --version", InfoRequest::Help},
        {"-H", InfoRequest::None},                // a bad option, not help
        {"/h", InfoRequest::None},
        {"--HELP", InfoRequest::None},
        {"--help=x", InfoRequest::None},
        {"-v", InfoRequest::None},
        {"/?x", InfoRequest::None},
    };
    for (const Case& c : cases) EXPECT_EQ(infoRequest(c.arguments), c.request) << c.arguments;
}

TEST(SplitArguments, AnyByteUpToBlankSeparates) {
    const std::string tail = std::string("  /H40\x01/L12\r\n") + "\x82\xA0x";
    EXPECT_EQ(splitArguments(tail), (std::vector<std::string_view>{"/H40", "/L12", "\x82\xA0x"}));
}

}  // namespace
}  // namespace tovak
