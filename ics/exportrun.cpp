// tovak-ics export: the schedule file and the event file as one iCalendar
// file, on the standard output or in the file -o names.
#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>

#include "calendarwriter.h"
#include "cli/messages.h"
#include "eventtimes.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/system.h"
#include "run.h"
#include "schedulefile.h"
#include "zones.h"

namespace tovak::ics {

namespace {

// DTSTAMP: SOURCE_DATE_EPOCH when it is set (so that a build or a test gets
// the same bytes every time), otherwise the clock.
std::int64_t stampSeconds() {
    std::string epoch;
    if (!environmentValue("SOURCE_DATE_EPOCH", epoch)) return platformNowSeconds();
    std::int64_t seconds = 0;
    const char* end = epoch.data() + epoch.size();
    const auto [stop, error] = std::from_chars(epoch.data(), end, seconds);
    if (error != std::errc() || stop != end || seconds < 0) {
        cli::sayWarning(
            "", 0,
            "SOURCE_DATE_EPOCH '" + epoch + "' is not a number of seconds: the clock is used");
        return platformNowSeconds();
    }
    return seconds;
}

void warnAboutUtf8(const std::string& name, const FileAsRead& file) {
    if (file.missing > 0)
        cli::sayWarning(
            name, file.firstMissingLine,
            missingCharactersText(file.missing) + ", as tovak reads the file (the first one here)");
}

// The schedule's lines not in the organiser's form, in the words tovak uses
// of them: the first few by name, the rest counted.
void warnAboutSlips(const std::string& name, const FileTally& tally) {
    for (const SlipLine& slip : tally.firstSlips)
        cli::sayWarning(name, slip.line,
                        std::string(lineFormWords(slip.form).english) + " in '" +
                            cli::messageText(slip.start) + "'" +
                            (slip.leftOut ? ": left out" : ""));
    const std::size_t more = tally.slips - tally.firstSlips.size();
    if (more > 0)
        cli::sayWarning(name, 0,
                        "and " + std::to_string(more) + (more == 1 ? " more line" : " more lines") +
                            " not in the organiser's form");
}

void warnAboutFile(const std::string& name, const FileTally& tally) {
    warnAboutSlips(name, tally);
    if (tally.undated > 0)
        cli::sayWarning(name, tally.firstUndatedLine,
                        std::to_string(tally.undated) + (tally.undated == 1 ? " line" : " lines") +
                            " without a real date left out (the first one here)");
    if (tally.replaced > 0)
        cli::sayWarning(
            name, tally.firstReplacedLine,
            std::to_string(tally.replaced) + (tally.replaced == 1 ? " line holds" : " lines hold") +
                " bytes that are not code page 932, shown as U+FFFD (the first one here)");
}

}  // namespace

int runExport(const ExportOptions& options, const std::string& output) {
    ExportSettings settings;
    settings.durationMinutes = options.durationMinutes;
    if (!options.zone.empty()) {
        settings.zone = zoneByName(options.zone);
        if (settings.zone == nullptr) {
            cli::sayUsageError("unknown time zone '" + options.zone +
                               "' for --tz (an IANA name such as Asia/Tokyo)");
            return cli::exitUsage;
        }
        // A Windows name is written as the IANA zone it stands for.
        const char* location = icaltimezone_get_location(settings.zone);
        settings.zoneName = location != nullptr ? location : options.zone;
    }
    settings.stamp = stampSeconds();
    settings.daysOffYear = timeAt(settings.stamp, nullptr).year;

    const std::string scheduleName = findFileName(scheduleFileName);
    const std::string eventName = findFileName(eventFileName);
    // The calendar is written in place of no file it is made from.
    for (const std::string& input : {scheduleName, eventName}) {
        if (output.empty() || output == "-" || !sameFile(output, input)) continue;
        cli::sayError(
            output, 0,
            "the output is " + input +
                ", which is exported: writing it would lose its lines (-o names another)");
        return cli::exitTrouble;
    }
    std::string schedule;
    if (!readInput(scheduleName, schedule)) return cli::exitTrouble;
    // The event file is the organiser's too, but a schedule alone exports.
    std::string events;
    if (const int error = readWholeFile(eventName, mostInputBytes, events);
        error != 0 && error != ENOENT) {
        sayReadError(eventName, error);
        return cli::exitTrouble;
    }

    // A file an editor saved in UTF-8 (or UTF-16) is read as tovak reads it,
    // in code page 932, so that its fields stand where tovak finds them.
    takeUtf16AsUtf8(eventName, events);
    const FileAsRead scheduleRead = fileAsTovakReadsIt(std::move(schedule));
    const FileAsRead eventsRead = fileAsTovakReadsIt(std::move(events));
    warnAboutUtf8(scheduleName, scheduleRead);
    warnAboutUtf8(eventName, eventsRead);

    ExportTally tally;
    const std::string calendar =
        writeCalendar(scheduleRead.bytes, eventsRead.bytes, settings, tally);
    warnAboutFile(scheduleName, tally.schedule);
    warnAboutFile(eventName, tally.eventFile);
    const bool toStandardOutput = output.empty() || output == "-";
    const int error =
        toStandardOutput ? standardOutputBytes(calendar) : replaceFile(output, calendar);
    if (error != 0) {
        std::string reason = "cannot write: " + systemErrorText(error);
        if (!toStandardOutput && isWriteDenied(error)) reason += " (it is kept as it was)";
        cli::sayError(toStandardOutput ? "standard output" : output, 0, reason);
        return cli::exitTrouble;
    }
    return cli::exitSuccess;
}

}  // namespace tovak::ics
