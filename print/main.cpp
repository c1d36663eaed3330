// tovak-print: a refill file made by tovak as a PDF or a web page, ready
// to print on organiser refill pages.
#include <cstdio>
#include <string>

#include "messages.h"
#include "options.h"
#include "plan.h"
#include "platform/console.h"
#include "platform/system.h"
#include "run.h"

namespace {

int runCommandLine(int argc, char** argv) {
    using namespace tovak::print;
    const CommandLine line = parseCommandLine(argc, argv);
    switch (line.request) {
        case Request::help:
        case Request::version: {
            const std::string text =
                line.request == Request::help ? helpText(pdfBuilt) : versionText();
            if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
                sayError("standard output", "cannot be written");
                return exitTrouble;
            }
            return exitSuccess;
        }
        case Request::usageError:
            sayUsageError(line.error);
            return exitUsage;
        case Request::print:
            break;
    }
    return printRefillFile(line.options);
}

}  // namespace

int main(int argc, char** argv) {
    tovak::CommandArguments arguments = tovak::commandArguments(argc, argv);
    const int status = runCommandLine(arguments.count(), arguments.argv());
    tovak::holdOwnConsoleWindow();
    return status;
}
