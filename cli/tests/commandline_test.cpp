// The kit's parse on a small table: what reaches the program's settings,
// the operands, and the messages of every kind of bad option.
#include "cli/commandline.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "arguments.h"

namespace tovak::cli {
namespace {

// The handlers in the table write here. Recording each call in taken lets a test check the order
// of the options and where a failed parse stopped, which the values alone would not show.
struct Line {
    std::string output;
    bool grid = false;
    bool verbose = false;
    std::vector<std::string> taken;  // the options in the order they were taken
};

// Separate bits: a parse given one of them does not know the row marked with the other, while the
// helper's default of ~0u covers both.
constexpr unsigned first = 1;
constexpr unsigned second = 2;

// A handler returns an empty string to accept its option; any other text ends the parse and
// becomes its error. Row order shows in the ambiguity message, which lists '--no-open' before
// '--no-holes'.
constexpr std::array<Option<Line>, 5> table{{
    {"output", 'o', Argument::required,
     [](std::string_view text, Line& line) -> std::string {
         // Refusing before the assignments leaves both output and taken as they were.
         if (text.empty()) return "an empty output name";
         line.output = text;
         line.taken.emplace_back("output");
         return {};
     }},
    {"grid", 'g', Argument::none,
     [](std::string_view, Line& line) -> std::string {
         line.grid = true;
         line.taken.emplace_back("grid");
         return {};
     }},
    {"verbose", 'v', Argument::none,
     [](std::string_view, Line& line) -> std::string {
         line.verbose = true;
         line.taken.emplace_back("verbose");
         return {};
     }},
    {"no-open", 0, Argument::none,
     [](std::string_view, Line& line) -> std::string {
         // The full name is recorded even when the option was abbreviated, so --no-o shows up as
         // no-open.
         line.taken.emplace_back("no-open");
         return {};
     },
     first},
    {"no-holes", 0, Argument::none,
     [](std::string_view, Line& line) -> std::string {
         line.taken.emplace_back("no-holes");
         return {};
     },
     second},
}};

struct Result {
    Parsed parsed;
    Line line;
};

// With the default Standard no letter asks for help, so -h is an invalid option unless a test sets
// helpLetter.
Result parse(std::vector<std::string> arguments, const Standard& standard = {},
             unsigned command = ~0u) {
    tovak::testing::Arguments line("program", std::move(arguments));
    Result result;
    // The handlers fill result.line during the call, so options taken before an error stay visible
    // in it.
    result.parsed =
        parseOptions<Line>(line.argc(), line.argv(), table, result.line, standard, command);
    return result;
}

TEST(CommandLine, TakesLongAndShortOptionsAndOperandsInAnyOrder) {
    // --no-o is enough because --no-holes already differs at the o. The -- makes -c an operand,
    // though no row has that letter.
    const Result result = parse({"a", "--output=x.pdf", "-gv", "b", "--no-o", "--", "-c"});
    ASSERT_EQ(result.parsed.error, "");
    EXPECT_EQ(result.parsed.asked, Asked::run);
    EXPECT_EQ(result.line.output, "x.pdf");
    EXPECT_EQ(result.line.taken,
              (std::vector<std::string>{"output", "grid", "verbose", "no-open"}));
    EXPECT_EQ(result.parsed.operands, (std::vector<std::string>{"a", "b", "-c"}));
    EXPECT_EQ(parse({"-ox"}).line.output, "x");
    EXPECT_EQ(parse({"-o", "-"}).line.output, "-");
    EXPECT_EQ(parse({"--output", "y"}).line.output, "y");
    EXPECT_EQ(parse({"-"}).parsed.operands, (std::vector<std::string>{"-"}));
}

// Each parse starts afresh: a second one sees its own arguments alone.
TEST(CommandLine, ParsesAgainFromTheStart) {
    // Stops at its second argument with grid already set, so anything carried over would show in
    // the next parse.
    EXPECT_EQ(parse({"-g", "--bogus"}).parsed.error, "unrecognized option '--bogus'");
    const Result again = parse({"-v", "file"});
    EXPECT_EQ(again.parsed.error, "");
    EXPECT_FALSE(again.line.grid);
    EXPECT_EQ(again.parsed.operands, (std::vector<std::string>{"file"}));
}

TEST(CommandLine, HelpAndVersionEndTheParse) {
    EXPECT_EQ(parse({"-g", "--help", "--bogus"}).parsed.asked, Asked::help);
    EXPECT_EQ(parse({"--version", "-x"}).parsed.asked, Asked::version);
    EXPECT_EQ(parse({"-h"}, {.helpLetter = 'h', .command = {}}).parsed.asked, Asked::help);
    EXPECT_EQ(parse({"-h"}).parsed.error, "invalid option -- 'h'");
    // The error comes first, so --help is never reached and asked stays at run: asked alone does
    // not tell a good parse from a failed one.
    EXPECT_EQ(parse({"--bogus", "--help"}).parsed.asked, Asked::run);
}

TEST(CommandLine, SaysWhatIsWrongInTheGnuWords) {
    // An abbreviated option is reported by its full name, --out as '--output', but an ambiguous
    // one as typed.
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--colour"}, "unrecognized option '--colour'"},
        {{"--colour=red"}, "unrecognized option '--colour=red'"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"-gx"}, "invalid option -- 'x'"},
        {{"-o"}, "option requires an argument -- 'o'"},
        {{"--output"}, "option '--output' requires an argument"},
        {{"--out"}, "option '--output' requires an argument"},
        {{"--grid=yes"}, "option '--grid' takes no argument"},
        {{"--no-o=1"}, "option '--no-open' takes no argument"},
        {{"--no"}, "option '--no' is ambiguous; possibilities: '--no-open' '--no-holes'"},
        {{"--output="}, "an empty output name"},  // the program's own check
        {{"-g", "-o", "", "-v"}, "an empty output name"},
    };
    for (const auto& c : cases) {
        const Result result = parse(c.arguments);
        // The arguments are printed because every case fails at this same line.
        EXPECT_EQ(result.parsed.error, c.error) << ::testing::PrintToString(c.arguments);
    }
    // The parse ends at the first error: nothing after it is taken.
    EXPECT_EQ(parse({"-g", "-o", "", "-v"}).line.taken, (std::vector<std::string>{"grid"}));
}

// A program of commands: each knows its own rows, and the messages say which
// command refused an option.
TEST(CommandLine, KnowsTheRowsOfTheCommandGiven) {
    // The name only appears in messages; the mask passed beside it decides which rows are known,
    // so the two must agree.
    const Standard firstCommand{.command = "first"};
    EXPECT_EQ(parse({"--no-open"}, firstCommand, first).parsed.error, "");
    EXPECT_EQ(parse({"--no-holes"}, firstCommand, first).parsed.error,
              "unrecognized option '--no-holes' for first");
    EXPECT_EQ(parse({"-x"}, firstCommand, first).parsed.error, "invalid option -- 'x' for first");
    // Under the mask second, --no can only mean --no-holes.
    EXPECT_EQ(parse({"--no"}, {.command = "second"}, second).line.taken,
              (std::vector<std::string>{"no-holes"}));  // no longer ambiguous
}

}  // namespace
}  // namespace tovak::cli
