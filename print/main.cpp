// tovak-print: a refill file made by tovak as a PDF or a web page, ready
// to print on organiser refill pages.
#include "cli/messages.h"
#include "options.h"
#include "plan.h"
#include "platform/console.h"
#include "platform/system.h"
#include "run.h"

namespace {

int runCommandLine(int argc, char** argv) {
    using namespace tovak;
    using namespace tovak::print;
    cli::setProgramName("tovak-print");
    const CommandLine line = parseCommandLine(argc, argv);
    switch (line.request) {
        case Request::help:
        case Request::version:
            return cli::showText(line.request == Request::help ? helpText(pdfBuilt)
                                                               : versionText());
        case Request::usageError:
            cli::sayUsageError(line.error);
            return cli::exitUsage;
        case Request::print:
            break;
    }
    for (const std::string& warning : line.warnings) cli::sayWarning("", 0, warning);
    return printRefillFile(line.options);
}

}  // namespace

int main(int argc, char** argv) {
    tovak::CommandArguments arguments = tovak::commandArguments(argc, argv);
    const int status = runCommandLine(arguments.count(), arguments.argv());
    tovak::holdOwnConsoleWindow();
    return status;
}
