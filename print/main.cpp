// tovak-print: a refill file made by tovak as a PDF ready to print on
// organiser refill pages.
#include "options.h"
#include "messages.h"
#include "run.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace tovak::print;
    const CommandLine line = parseCommandLine(argc, argv);
    switch (line.request) {
    case Request::help:
        std::fputs(helpText().c_str(), stdout);
        return exitSuccess;
    case Request::version:
        std::fputs(versionText().c_str(), stdout);
        return exitSuccess;
    case Request::usageError:
        sayUsageError(line.error);
        return exitUsage;
    case Request::print:
        break;
    }
    return printRefillFile(line.options);
}
