// tovak-ics: calendars in and out of the organiser's files. import turns the
// events of iCalendar files into schedule lines; export writes the schedule
// and the event file as one iCalendar file for any calendar app.
#include <string>

#include "cli/messages.h"
#include "libical.h"
#include "options.h"
#include "platform/system.h"
#include "run.h"

int main(int argc, char** argv) {
    using namespace tovak;
    using namespace tovak::ics;
    cli::setProgramName("tovak-ics");
    // libical for Windows reads its zones from files: those beside the
    // program, made from tzdata when it was built, wherever it is unpacked.
    if (const std::string zones = zoneFolderBesideProgram(); !zones.empty())
        set_zone_directory(zones.c_str());
    CommandArguments arguments = commandArguments(argc, argv);
    const CommandLine line = parseCommandLine(arguments.count(), arguments.argv());
    switch (line.request) {
        case Request::help:
        case Request::version:
            return cli::showText(line.request == Request::help ? helpText() : versionText());
        case Request::usageError:
            cli::sayUsageError(line.error);
            return cli::exitUsage;
        case Request::importing:
            return runImport(line.import, line.output);
        case Request::exporting:
            return runExport(line.exporting, line.output);
    }
    return cli::exitUsage;
}
