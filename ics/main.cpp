// tovak-ics: calendars in and out of the organiser's files. import turns the
// events of iCalendar files into schedule lines; export writes the schedule
// and the event file as one iCalendar file for any calendar app.
#include <string>

#include "messages.h"
#include "options.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/system.h"
#include "run.h"

int main(int argc, char** argv) {
    using namespace tovak::ics;
    tovak::CommandArguments arguments = tovak::commandArguments(argc, argv);
    const CommandLine line = parseCommandLine(arguments.count(), arguments.argv());
    switch (line.request) {
        case Request::help:
        case Request::version: {
            const std::string text = line.request == Request::help ? helpText() : versionText();
            if (const int error = tovak::standardOutputBytes(text); error != 0) {
                sayError("standard output", 0, "cannot write: " + tovak::systemErrorText(error));
                return exitTrouble;
            }
            return exitSuccess;
        }
        case Request::usageError:
            sayUsageError(line.error);
            return exitUsage;
        case Request::importing:
            return runImport(line.import, line.output);
        case Request::exporting:
            return runExport(line.exporting, line.output);
    }
    return exitUsage;
}
