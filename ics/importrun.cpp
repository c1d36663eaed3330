// tovak-ics import: the calendar files' occurrences as schedule lines,
// merged into the schedule file (or shown, with --dry-run).
#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "calendarreader.h"
#include "cli/messages.h"
#include "libical.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/system.h"
#include "run.h"
#include "schedulefile.h"
#include "schedulelines.h"
#include "zones.h"

namespace tovak::ics {

namespace {

// The zone times are shown in: --tz, otherwise the local zone (TZ included).
// Null, with the message given, when --tz names none; an unknown local zone
// is UTC, with a warning.
icaltimezone* shownZone(const ImportOptions& options) {
    if (!options.zone.empty()) {
        icaltimezone* zone = zoneByName(options.zone);
        if (zone == nullptr)
            cli::sayUsageError("unknown time zone '" + options.zone +
                               "' for --tz (an IANA name such as Asia/Tokyo)");
        return zone;
    }
    const std::string local = localTimeZoneName();
    if (icaltimezone* zone = zoneByName(local.empty() ? "UTC" : local)) return zone;
    cli::sayWarning(
        "", 0,
        "the local time zone '" + local + "' is not known: times are shown in UTC (give --tz)");
    return icaltimezone_get_utc_timezone();
}

DayWindow windowOf(const ImportOptions& options) {
    const ClockDate today = platformToday();
    const auto year = static_cast<std::int16_t>(today.year);
    return dayWindow(options.fromGiven ? options.from : CalendarDate{year, 1, 1},
                     options.toGiven ? options.to : CalendarDate{year, 12, 31});
}

void warnAboutReading(const std::string& name, const ReadTally& tally) {
    if (tally.withoutStart > 0)
        cli::sayWarning(name, tally.firstWithoutStartLine,
                        std::to_string(tally.withoutStart) +
                            (tally.withoutStart == 1 ? " event" : " events") +
                            " without DTSTART left out (the first one here)");
    for (const UnknownZone& zone : tally.unknownZones)
        cli::sayWarning(name, zone.line,
                        "unknown time zone '" + cli::messageText(zone.tzid) +
                            "': its times are read as floating local times");
}

// The characters that became 〓, with the file and the event of the first
// line that has one: fileStarts holds the index of each file's first
// occurrence.
void warnAboutText(const TextTally& tally, const std::vector<Occurrence>& occurrences,
                   const std::vector<std::size_t>& fileStarts,
                   const std::vector<std::string>& shownNames) {
    if (tally.replaced == 0) return;
    const Occurrence& first = occurrences[tally.firstOccurrence];
    const auto file =
        std::upper_bound(fileStarts.begin(), fileStarts.end(), tally.firstOccurrence) -
        fileStarts.begin() - 1;
    const std::string date =
        writeScheduleLine(tally.firstDate, untimed, {}).substr(0, dateField.length);
    cli::sayWarning(shownNames[static_cast<std::size_t>(file)], first.line,
                    missingCharactersText(tally.replaced) + " (the first on " + date + " in '" +
                        cli::messageText(first.summary) + "')");
}

std::string plural(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Writes the file: the old one kept as .BAK first, the new one put in place
// whole. False, with the message given, when either write fails.
bool writeScheduleFile(const std::string& name, bool existed, const std::string& old,
                       const std::string& bytes) {
    if (existed) {
        const std::string backup = findFileName(backupNameOf(name));
        if (const int error = replaceFile(backup, old); error != 0) {
            cli::sayError(backup, 0, "cannot write the backup: " + systemErrorText(error));
            return false;
        }
    }
    if (const int error = replaceFile(name, bytes); error != 0) {
        cli::sayError(name, 0, "cannot write: " + systemErrorText(error));
        return false;
    }
    return true;
}

}  // namespace

int runImport(const ImportOptions& options, const std::string& output) {
    ReadSettings settings;
    settings.window = windowOf(options);
    settings.shownZone = shownZone(options);
    if (settings.shownZone == nullptr) return cli::exitUsage;

    std::vector<Occurrence> occurrences;
    std::vector<std::size_t> fileStarts;  // the index of each file's first occurrence
    std::vector<std::string> shownNames;
    std::size_t events = 0;
    for (const std::string& file : options.files) {
        std::string bytes;
        if (!readInput(file, bytes)) return cli::exitTrouble;
        const std::string shownName = file == "-" ? "standard input" : file;
        shownNames.push_back(shownName);
        fileStarts.push_back(occurrences.size());
        ReadTally tally;
        ReadProblem problem;
        if (!readCalendar(bytes, settings, occurrences, tally, problem)) {
            cli::sayError(shownName, problem.line, problem.reason);
            return cli::exitTrouble;
        }
        warnAboutReading(shownName, tally);
        events += tally.events;
    }
    if (countDaysInWindow(occurrences, settings.window) > mostScheduleLines) {
        cli::sayError("", 0,
                      "the calendars give more than " + std::to_string(mostScheduleLines) +
                          " schedule lines in the window: import a shorter one (--from, --to)");
        return cli::exitTrouble;
    }
    TextTally text;
    const std::vector<std::string> lines =
        scheduleLines(occurrences, settings.window, options.withLocation, text);
    warnAboutText(text, occurrences, fileStarts, shownNames);

    const std::string name = findFileName(output.empty() ? std::string(scheduleFileName) : output);
    // The old file, to merge into and to keep as the backup.
    std::string old;
    const int error = readWholeFile(name, mostInputBytes, old);
    const bool existed = error == 0;
    if (error != 0 && error != ENOENT) {
        sayReadError(name, error);
        return cli::exitTrouble;
    }
    const MergedFile merged = importedScheduleFile(old, lines, options.replace);

    if (options.dryRun) {
        startConsole();
        for (const std::string& line : lines) {
            if (const int failed = standardOutputLine(line); failed != 0) {
                cli::sayError("standard output", 0, systemErrorText(failed));
                return cli::exitTrouble;
            }
        }
    } else if (!(existed && merged.bytes == old) &&
               !writeScheduleFile(name, existed, old, merged.bytes)) {
        return cli::exitTrouble;
    }
    cli::sayNote("", plural(events, "event", "events") + " read, " +
                         plural(occurrences.size(), "occurrence", "occurrences") + ", " +
                         plural(merged.added, "line", "lines") +
                         (options.dryRun ? " to add, " : " added, ") +
                         std::to_string(merged.alreadyThere) + " already there");
    return cli::exitSuccess;
}

}  // namespace tovak::ics
