// The command line of tovak-ics: what each command takes, and the words of
// what is refused.
#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "arguments.h"

namespace tovak::ics {
namespace {

CommandLine parse(std::vector<std::string> arguments) {
    testing::Arguments line("tovak-ics", std::move(arguments));
    return parseCommandLine(line.argc(), line.argv());
}

TEST(IcsOptions, ImportTakesItsOptionsAndFilesInAnyOrder) {
    const CommandLine line =
        parse({"import", "a.ics", "--from=2026-03-01", "--to", "2026-03-31", "-", "--tz",
               "Asia/Tokyo", "--location", "--replace", "--dry-run", "-oout.dat", "--", "-b.ics"});
    ASSERT_EQ(line.request, Request::importing) << line.error;
    EXPECT_EQ(line.import.files, (std::vector<std::string>{"a.ics", "-", "-b.ics"}));
    EXPECT_TRUE(line.import.fromGiven && line.import.toGiven);
    EXPECT_EQ(line.import.from.month, 3);
    EXPECT_EQ(line.import.to.day, 31);
    EXPECT_EQ(line.import.zone, "Asia/Tokyo");
    EXPECT_TRUE(line.import.withLocation && line.import.replace && line.import.dryRun);
    EXPECT_EQ(line.output, "out.dat");
}

TEST(IcsOptions, ExportTakesItsOwn) {
    const CommandLine line = parse({"export", "--duration=90", "--tz=UTC", "--output", "x.ics"});
    ASSERT_EQ(line.request, Request::exporting) << line.error;
    EXPECT_EQ(line.exporting.durationMinutes, 90);
    EXPECT_EQ(line.exporting.zone, "UTC");
    EXPECT_EQ(line.output, "x.ics");
    EXPECT_EQ(parse({"export", "-o", "-"}).output, "-");
}

TEST(IcsOptions, HelpAndVersionBeforeOrAfterTheCommand) {
    EXPECT_EQ(parse({"--help"}).request, Request::help);
    EXPECT_EQ(parse({"-h"}).request, Request::help);
    EXPECT_EQ(parse({"--version"}).request, Request::version);
    EXPECT_EQ(parse({"import", "-h", "--bogus"}).request, Request::help);
    EXPECT_EQ(parse({"export", "--version"}).request, Request::version);
}

TEST(IcsOptions, BadCommandLinesSayWhatIsWrong) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{}, "no command: import or export"},
        {{"print"}, "unknown command 'print': import or export"},
        {{"--bogus"}, "unknown command '--bogus': import or export"},
        {{"import"}, "import needs a calendar file (- for the standard input)"},
        {{"import", "--from", "2026-02-30", "a.ics"},
         "invalid date '2026-02-30' for --from (YYYY-MM-DD)"},
        {{"import", "--to=26-01-01", "a.ics"}, "invalid date '26-01-01' for --to (YYYY-MM-DD)"},
        {{"import", "--from=2026-03-01", "--to=2026-02-01", "a.ics"}, "--to is before --from"},
        {{"import", "--tz=", "a.ics"}, "an empty zone name for --tz"},
        {{"import", "--duration", "30", "a.ics"}, "unrecognized option '--duration' for import"},
        {{"import", "--location=yes", "a.ics"}, "option '--location' takes no argument"},
        {{"import", "-o", "-", "a.ics"},
         "import writes a schedule file, not the standard output (--dry-run shows the lines)"},
        {{"import", "a.ics", "-o"}, "option requires an argument -- 'o'"},
        {{"import", "a.ics", "--from"}, "option '--from' requires an argument"},
        {{"import", "-x", "a.ics"}, "invalid option -- 'x' for import"},
        {{"import", "--t=UTC", "a.ics"},
         "option '--t' is ambiguous; possibilities: '--to' '--tz' '--timeout'"},
        {{"import", "--timeout=0", "https://a.example/b.ics"},
         "invalid timeout '0' (seconds, 1 to 3600)"},
        {{"import", "--timeout", "2m", "https://a.example/b.ics"},
         "invalid timeout '2m' (seconds, 1 to 3600)"},
        {{"import", "--user=", "https://a.example/b.ics"}, "an empty user name for --user"},
        {{"import", "--cacert=", "https://a.example/b.ics"}, "an empty file name for --cacert"},
        {{"export", "--user", "anna"}, "unrecognized option '--user' for export"},
        {{"export", "a.ics"}, "export reads no file: 'a.ics'"},
        {{"export", "--duration=0"}, "invalid duration '0' (minutes, 1 to 20160)"},
        {{"export", "--duration=20161"}, "invalid duration '20161' (minutes, 1 to 20160)"},
        {{"export", "--replace"}, "unrecognized option '--replace' for export"},
        {{"export", "--tz"}, "option '--tz' requires an argument"},
        {{"export", "--output="}, "an empty output name"},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.request, Request::usageError) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(line.error, c.error) << ::testing::PrintToString(c.arguments);
    }
}

// A new row of the option table is a new line of --help too.
TEST(IcsOptions, TheHelpShowsEveryOption) {
    const std::string help = helpText();
    for (const cli::Option<CommandLine>& option : optionTable()) {
        EXPECT_NE(help.find("--" + std::string(option.name) + " "), std::string::npos)
            << option.name;
        if (option.letter != 0) {
            EXPECT_NE(help.find("  -" + std::string(1, option.letter) + ", --" +
                                std::string(option.name)),
                      std::string::npos)
                << option.letter;
        }
    }
}

}  // namespace
}  // namespace tovak::ics
