// tovak-ics import: the calendar files' occurrences as schedule lines,
// merged into the schedule file (or shown, with --dry-run).
#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "addresses.h"
#include "calendarreader.h"
#include "cli/messages.h"
#include "importstate.h"
#include "libical.h"
#include "platform/charset.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/system.h"
#include "run.h"
#include "schedulefile.h"
#include "schedulelines.h"
#include "schedulesync.h"
#include "text/bytestring.h"
#include "text/utf16.h"
#include "text/utf8.h"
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

// The day before the same day twelve months on (the last of February for
// the 29th of February).
CalendarDate twelveMonthsOn(CalendarDate from) {
    CalendarDate next{static_cast<std::int16_t>(from.year + 1), from.month, from.day};
    if (!isPlainDate(next)) next = {next.year, 3, 1};
    return previousDay(next);
}

std::string isoDate(CalendarDate date) {
    std::string text = writeScheduleLine(date, untimed, {}).substr(0, dateField.length);
    std::replace(text.begin(), text.end(), '/', '-');
    return text;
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
    for (const ReadNote& note : tally.notes) cli::sayWarning(name, note.line, note.text);
}

std::string plural(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// A warning about the first line of several: the file and the line of its
// event, and after the text, its date and summary. fileStarts holds the
// index of each file's first occurrence.
void warnAboutFirst(std::string_view text, std::size_t occurrence, CalendarDate date,
                    const std::vector<Occurrence>& occurrences,
                    const std::vector<std::size_t>& fileStarts,
                    const std::vector<std::string>& shownNames) {
    const Occurrence& first = occurrences[occurrence];
    const auto file =
        std::upper_bound(fileStarts.begin(), fileStarts.end(), occurrence) - fileStarts.begin() - 1;
    const std::string shownDate = writeScheduleLine(date, untimed, {}).substr(0, dateField.length);
    cli::sayWarning(shownNames[static_cast<std::size_t>(file)], first.line,
                    std::string(text) + " (the first on " + shownDate + " in '" +
                        cli::messageText(first.summary) + "')");
}

// The characters that became 〓 and the lines cut to the organiser's
// length, each with the first line that has them.
void warnAboutText(const TextTally& tally, const std::vector<Occurrence>& occurrences,
                   const std::vector<std::size_t>& fileStarts,
                   const std::vector<std::string>& shownNames) {
    if (tally.replaced > 0)
        warnAboutFirst(missingCharactersText(tally.replaced), tally.firstOccurrence,
                       tally.firstDate, occurrences, fileStarts, shownNames);
    if (tally.cut > 0)
        warnAboutFirst(plural(tally.cut, "line", "lines") + " longer than the organiser's " +
                           std::to_string(lineCapacity) + " bytes cut at the end",
                       tally.firstCutOccurrence, tally.firstCutDate, occurrences, fileStarts,
                       shownNames);
}

// Why a file was not written: the system's reason, and for a file that may
// not be written, that it is kept; where it is its folder that may not be
// written (for the new file put in its place, or the lock), the folder.
std::string writeFailure(const std::string& file, int error) {
    if (!isWriteDenied(error)) return "cannot write: " + systemErrorText(error);
    std::string folder;
    if (const int folderError = replacementFolder(file, folder); folderError != 0)
        return "cannot write in its folder " +
               (folder.empty() ? std::string("(the current one)")
                               : cli::quoted(cli::messageText(folder))) +
               ": " + systemErrorText(folderError) + " (it is kept as it was)";
    return "cannot write: " + systemErrorText(error) + " (it is kept as it was)";
}

// The backups before the file is changed: the file as it was becomes .BAK,
// and the .BAK before it .BK2, so that the file as it was before the last
// two imports is always kept. A .BAK that already holds the file as it is
// (an import that stopped after its backup) is left as it is, so that a
// failed import never pushes the older one out. Both take the schedule's
// permissions. False, with the message given, when one cannot be written.
bool keepBackups(const std::string& name, const std::string& old) {
    const std::string backup = findFileName(backupNameOf(name));
    std::string previous;
    const int readError = readWholeFile(backup, mostInputBytes, previous);
    if (readError == 0 && previous == old) return true;
    if (readError != 0 && readError != ENOENT) {
        sayReadError(backup, readError);
        return false;
    }
    if (readError == 0) {
        const std::string older = findFileName(olderBackupNameOf(name));
        if (const int error = replaceFile(older, previous, name); error != 0) {
            cli::sayError(older, 0, writeFailure(older, error));
            return false;
        }
    }
    if (const int error = replaceFile(backup, old, name); error != 0) {
        cli::sayError(backup, 0, writeFailure(backup, error));
        return false;
    }
    return true;
}

// Writes the file: the backups first, then the new one put in place whole.
// False, with the message given, when a write fails.
bool writeScheduleFile(const std::string& name, bool existed, const std::string& old,
                       const std::string& bytes) {
    if (existed && !keepBackups(name, old)) return false;
    if (const int error = replaceFile(name, bytes); error != 0) {
        cli::sayError(name, 0, writeFailure(name, error));
        return false;
    }
    return true;
}

// The files an import writes, asked of before the first is written, so that
// a refusal of any (a read-only backup or state) leaves each of them as it
// was: a backup moved on before it, or a schedule written without its
// state, would lose a generation or the import's own lines. False, with the
// messages given, when one may not be written.
bool importFilesWritable(const std::string& name, const std::string& stateName) {
    const std::string files[] = {name, findFileName(backupNameOf(name)),
                                 findFileName(olderBackupNameOf(name)), stateName};
    return std::ranges::all_of(files, [&name](const std::string& file) {
        const int error = replaceableFile(file);
        if (error == 0) return true;
        cli::sayError(file, 0, writeFailure(file, error));
        if (file != name)
            cli::sayNote(name,
                         "nothing is written: the schedule, its backups and its state are "
                         "as they were");
        return false;
    });
}

// The schedule file is none of the calendars read into it: false, with the
// message given, when it is (by another name or a link, or -o naming one).
bool scheduleIsNoInput(const std::string& name, const std::vector<std::string>& files) {
    const auto input = std::ranges::find_if(
        files, [&name](const std::string& file) { return file != "-" && sameFile(name, file); });
    if (input == files.end()) return true;
    cli::sayError(name, 0,
                  "the output is the calendar '" + cli::messageText(*input) +
                      "' read: writing it would lose the calendar (-o names another)");
    return false;
}

// How long an import waits for another one that has the schedule locked:
// far longer than a merge takes, short of leaving the user wondering.
constexpr int lockWaitSeconds = 30;

bool lockSchedule(const std::string& name, FileLock& lock) {
    int error = lockFile(name, lock, 0);
    if (error == lockBusy) {
        cli::sayNote(name, "another import is writing it: waiting for it (" +
                               std::to_string(lockWaitSeconds) + " s at most)");
        error = lockFile(name, lock, lockWaitSeconds);
    }
    if (error == 0) return true;
    if (error == lockBusy)
        cli::sayError(name, 0,
                      "another import has held the file for " + std::to_string(lockWaitSeconds) +
                          " s: try again when it is done");
    else
        cli::sayError(name, 0, writeFailure(name, error));
    return false;
}

// The state of the earlier imports into the schedule; an empty one where
// there is none, or no schedule (whose lines it would speak of). False, with
// the message given, when it cannot be read.
bool readState(const std::string& name, bool scheduleExists, std::string& bytes,
               ImportState& state) {
    if (!scheduleExists) return true;
    if (const int error = readWholeFile(name, mostStateBytes, bytes); error != 0) {
        if (error == ENOENT) return true;
        if (error == EFBIG) {
            cli::sayError(name, 0,
                          "the file is larger than " + std::to_string(mostStateBytes >> 20) +
                              " MiB, more than the state of any schedule holds");
        } else {
            sayReadError(name, error);
        }
        return false;
    }
    StateProblem problem;
    if (readImportState(bytes, state, problem)) return true;
    cli::sayError(name, problem.line,
                  problem.reason +
                      ": it says which lines the earlier imports wrote (move it away to import as "
                      "into a schedule without one)");
    return false;
}

// The state beside the schedule as it stands, without the lock: what an
// import of an address asks its server with. False, with the message given,
// when it cannot be read.
bool readKnownState(const std::string& output, ImportState& state) {
    const std::string name = findFileName(output.empty() ? std::string(scheduleFileName) : output);
    std::string schedule;
    std::string bytes;
    return readState(findFileName(importStateNameOf(name)),
                     readWholeFile(name, mostInputBytes, schedule) == 0, bytes, state);
}

// The calendar named earlier in the run that this one is: the same file
// (by another name or a link: `*.ics` and a name typed beside it) or the
// same address; null when it is none. Read twice, its lines would all be
// added twice.
const std::string* sameCalendarAs(const std::string& file, const std::vector<std::string>& read) {
    const auto same = [&file](const std::string& earlier) {
        if (isAddress(file) || isAddress(earlier))
            return isAddress(file) && isAddress(earlier) &&
                   calendarIdentityOfAddress(file) == calendarIdentityOfAddress(earlier);
        return file != "-" && earlier != "-" && sameFile(file, earlier);
    };
    const auto found = std::find_if(read.begin(), read.end(), same);
    return found == read.end() ? nullptr : &*found;
}

// The calendar each file is: its index into the identities, one for each
// identity however often it is given.
std::vector<std::size_t> calendarsOf(const std::vector<std::string>& files,
                                     std::vector<std::string>& identities) {
    std::vector<std::size_t> calendars;
    for (const std::string& file : files) {
        const std::string identity =
            isAddress(file) ? calendarIdentityOfAddress(file) : calendarIdentityOfFile(file);
        const auto found = std::find(identities.begin(), identities.end(), identity);
        calendars.push_back(static_cast<std::size_t>(found - identities.begin()));
        if (found == identities.end()) identities.push_back(identity);
    }
    return calendars;
}

// Where the times come out in UTC only because the machine's zone is UTC,
// while a calendar names its own zone.
void noteUtcTimes(const ImportOptions& options, const ReadSettings& settings,
                  const std::vector<std::string>& shownNames,
                  const std::vector<std::string>& namedZones) {
    if (!options.zone.empty() || settings.shownZone != icaltimezone_get_utc_timezone()) return;
    for (std::size_t i = 0; i < namedZones.size(); ++i) {
        if (namedZones[i].empty()) continue;
        const std::string zone = cli::messageText(namedZones[i]);
        std::string text = "the times are shown in UTC, the zone of this machine, while ";
        text += shownNames[i];
        text += " names " + zone;
        text += ": --tz " + zone;
        text += " (or another zone) shows them there";
        cli::sayNote("", text);
        return;
    }
}

// A line of the schedule file's bytes in code page 932, for the standard
// output, and in UTF-8, for a message.
std::string cp932Of(const ScheduleEncoding& encoding, const std::string& line) {
    return encoding.utf8 ? utf8ToCp932(line).text : line;
}

std::string utf8Of(const ScheduleEncoding& encoding, const std::string& line) {
    return cli::messageText(encoding.utf8 ? line : cp932ToUtf8(line).text);
}

// The lines a calendar's earlier imports wrote, in the character set the
// schedule is in now: a schedule saved in another one since (UTF-8 by an
// editor, or turned back into Shift-JIS with iconv) holds the same lines in
// other bytes, and they are still the import's own. The state says which
// set it wrote them in; a state that does not, by its lines' bytes.
constexpr std::string_view writtenAsField = "written-as";

std::string_view charsetName(bool utf8) { return utf8 ? "utf-8" : "cp932"; }

void restateLines(ImportState& state, const ScheduleEncoding& encoding) {
    for (CalendarRecord& calendar : state.calendars) {
        const std::string_view written = fieldOf(calendar, writtenAsField);
        for (ImportedLine& line : calendar.lines) {
            const bool wasUtf8 =
                written.empty() ? looksLikeUtf8(line.line) : written == charsetName(true);
            if (wasUtf8 != encoding.utf8)
                line.line = wasUtf8 ? utf8ToCp932(line.line).text : cp932ToUtf8(line.line).text;
        }
    }
}

// A calendar of the state as a message names it: a file by its name, an
// address by its scheme and host (the rest is kept as a hash alone).
std::string calendarShown(std::string_view identity) {
    if (identity.starts_with(fileIdentityStart))
        return cli::quoted(identity.substr(fileIdentityStart.size()));
    identity.remove_prefix(std::min(identity.size(), addressIdentityStart.size()));
    return "an address on " + std::string(identity.substr(0, identity.rfind("/#")));
}

// What a calendar new to the state shares with the calendar of the state,
// not imported now, that has the most of its events (their UIDs): how many,
// and how many events each has, the state's inside the window only.
struct SharedEvents {
    std::size_t record = 0;  // into the state's calendars
    std::size_t shared = 0;
    std::size_t events = 0;
    std::size_t earlierEvents = 0;
};

SharedEvents sharedEvents(const ImportState& state, const std::vector<std::string>& identities,
                          const std::unordered_set<std::string_view>& events,
                          const DayWindow& window) {
    SharedEvents best{0, 0, events.size(), 0};
    for (std::size_t r = 0; r < state.calendars.size(); ++r) {
        const CalendarRecord& calendar = state.calendars[r];
        if (std::ranges::find(identities, calendar.identity) != identities.end()) continue;
        std::unordered_set<std::string_view> earlier;
        for (const ImportedLine& line : calendar.lines) {
            CalendarDate date;
            if (line.uid.empty() || !readScheduleDate(line.line, date)) continue;
            const DayNumber day = dayNumberOf(date);
            if (day >= window.first && day <= window.last) earlier.insert(line.uid);
        }
        const auto shared = static_cast<std::size_t>(std::ranges::count_if(
            earlier, [&events](std::string_view uid) { return events.contains(uid); }));
        if (shared > best.shared) best = {r, shared, events.size(), earlier.size()};
    }
    return best;
}

// A calendar new to the schedule whose events an earlier import of another
// calendar wrote: most often the same calendar by a new name, a file
// downloaded again ("basic (1).ics"), or the address of a calendar first
// imported as a downloaded file or from an address its service has since
// replaced (a reset secret address), whose lines would all come in a second
// time. An address has no other name to be imported by: when most of its
// events are the earlier calendar's, and most of that one's in the window
// are its, it is taken as that calendar, its record renamed, with a note.
// Otherwise a warning, once for each, with the way to keep one copy.
void followRenamedCalendars(ImportState& state, const std::vector<std::string>& identities,
                            const std::vector<std::string>& calendarNames,
                            const std::vector<NewLine>& newLines, const DayWindow& window) {
    std::vector<std::unordered_set<std::string_view>> events(identities.size());
    for (const NewLine& line : newLines)
        if (!line.line.uid.empty()) events[line.calendar].insert(line.line.uid);
    for (std::size_t c = 0; c < identities.size(); ++c) {
        if (findCalendar(state, identities[c]) != nullptr) continue;
        const SharedEvents found = sharedEvents(state, identities, events[c], window);
        if (found.shared == 0) continue;
        CalendarRecord& earlier = state.calendars[found.record];
        const std::string earlierShown = calendarShown(earlier.identity);
        const bool address = !identities[c].starts_with(fileIdentityStart);
        if (address && found.shared * 2 > found.events && found.shared * 2 > found.earlierEvents) {
            cli::sayNote(calendarNames[c], "its events were imported before, from " + earlierShown +
                                               ": taken as that calendar, now read from here");
            earlier.identity = identities[c];
            continue;
        }
        std::string text = "its events were imported before, from " + earlierShown;
        if (!address && earlier.identity.starts_with(fileIdentityStart))
            text +=
                ": if it is that calendar under a new name, import it by that name, or its "
                "lines come in beside the earlier ones";
        else if (!address)
            text +=
                ": if it is that calendar, import it from there, or its lines come in beside "
                "the earlier ones";
        else
            text +=
                ", too few of them to be that calendar: its lines come in beside the earlier "
                "ones";
        cli::sayWarning(calendarNames[c], 0, text);
    }
}

void noteByHand(const std::string& scheduleName, const ScheduleEncoding& encoding,
                const SyncedSchedule& synced, const std::vector<std::string>& calendarNames) {
    for (const ByHandLine& line : synced.byHand)
        cli::sayNote(
            scheduleName,
            "'" + utf8Of(encoding, line.line) + "', which " + calendarNames[line.calendar] +
                " put there, was changed or deleted by hand: it is left as it is" +
                (line.appChanged ? "; the event changed in the calendar too, and its new line "
                                   "is added"
                                 : ""));
    for (const ReleasedLine& line : synced.released) {
        std::string text = "'" + utf8Of(encoding, line.line) + "' was there before " +
                           calendarNames[line.calendar] + " gave it: it is kept as yours, ";
        text += line.now.empty()
                    ? "though its event is no longer in the calendar (delete it if it was that "
                      "appointment)"
                    : "and the event's new line '" + utf8Of(encoding, line.now) +
                          "' is added beside it (delete yours if it is the same appointment)";
        cli::sayNote(scheduleName, text);
    }
}

// A line of a dry run on the standard output; false, with the message
// given, when it does not take it.
bool showLine(std::string_view line) {
    const int failed = standardOutputLine(line);
    if (failed != 0) cli::sayError("standard output", 0, systemErrorText(failed));
    return failed == 0;
}

// The lines a dry run shows: those of the import, then the moves, the
// changes and the removals it would make.
bool showDryRun(const std::vector<std::string>& lines, const ScheduleEncoding& encoding,
                const SyncedSchedule& synced) {
    startConsole();
    if (!std::all_of(lines.begin(), lines.end(), showLine)) return false;
    return std::all_of(
        synced.changes.begin(), synced.changes.end(), [&encoding](const LineChange& change) {
            std::string shown = change.kind == LineChangeKind::moved     ? "moved: "
                                : change.kind == LineChangeKind::changed ? "changed: "
                                                                         : "removed: ";
            shown += cp932Of(encoding, change.before);
            if (change.kind != LineChangeKind::removed) {
                shown += " -> ";
                shown += cp932Of(encoding, change.after);
            }
            return showLine(shown);
        });
}

// The summary line. unchanged: the addresses whose calendars the server
// said had not changed since the last import, and were not read.
std::string summaryOf(std::size_t events, std::size_t leftOut, std::size_t occurrences,
                      const DayWindow& window, const SyncedSchedule& synced, bool dryRun,
                      std::size_t read, std::size_t unchanged) {
    const std::string notChanged = " not changed since the last import";
    if (read == 0 && unchanged > 0) {
        if (unchanged == 1) return "the calendar has" + notChanged + ": its lines are as they were";
        return "the " + std::to_string(unchanged) + " calendars have" + notChanged +
               ": their lines are as they were";
    }
    std::string text = plural(events, "event", "events") + " read, " +
                       (leftOut > 0 ? std::to_string(leftOut) + " left out, " : std::string()) +
                       plural(occurrences, "occurrence", "occurrences") + " from " +
                       isoDate(window.firstDate) + " to " + isoDate(window.lastDate) + ", " +
                       plural(synced.added, "line", "lines") + (dryRun ? " to add" : " added");
    if (synced.moved + synced.changed + synced.removed > 0)
        text += ", " + std::to_string(synced.moved) + (dryRun ? " to move, " : " moved, ") +
                std::to_string(synced.changed) + (dryRun ? " to change, " : " changed, ") +
                std::to_string(synced.removed) + (dryRun ? " to remove" : " removed");
    text += ", " + std::to_string(synced.alreadyThere) + " already there";
    if (unchanged > 0) text += ", " + plural(unchanged, "calendar", "calendars") + notChanged;
    return text;
}

}  // namespace

bool importWindowOf(const ImportOptions& options, CalendarDate today, DayWindow& window) {
    const CalendarDate monthStart{today.year, today.month, 1};
    const CalendarDate from = options.fromGiven ? options.from : monthStart;
    const CalendarDate to = options.toGiven ? options.to : twelveMonthsOn(from);
    if (dayNumberOf(to) < dayNumberOf(from)) return false;
    window = dayWindow(from, to);
    return true;
}

int runImport(const ImportOptions& options, const std::string& output) {
    ReadSettings settings;
    const ClockDate clock = platformToday();
    const CalendarDate today{static_cast<std::int16_t>(clock.year),
                             static_cast<std::int16_t>(clock.month),
                             static_cast<std::int16_t>(clock.day)};
    if (!importWindowOf(options, today, settings.window)) {
        cli::sayUsageError(
            "--to is before the first day of this month, where the window begins "
            "without --from");
        return cli::exitUsage;
    }
    settings.shownZone = shownZone(options);
    if (settings.shownZone == nullptr) return cli::exitUsage;

    // The validators of the addresses' last copies come from the state as
    // it stands before the downloads, which are not made under the lock (it
    // is read again under it below).
    ImportState known;
    if (std::any_of(options.files.begin(), options.files.end(), isAddress) &&
        !readKnownState(output, known))
        return cli::exitTrouble;

    std::vector<Occurrence> occurrences;
    std::vector<std::size_t> fileStarts;  // the index of each file's first occurrence
    std::vector<std::string> shownNames;
    std::vector<std::string> namedZones;
    std::size_t events = 0;
    std::size_t leftOut = 0;
    // The calendars read: an address whose calendar has not changed since
    // the last import is left out, and its lines stay as they are.
    std::vector<std::string> files;
    std::vector<std::pair<std::string, CopyValidators>> fetched;  // by identity
    std::size_t unchanged = 0;
    const std::string reading = readingOf(options, settings.window);
    for (const std::string& file : options.files) {
        if (const std::string* first = sameCalendarAs(file, files)) {
            cli::sayNote(isAddress(file) ? shownAddress(file) : file,
                         "the same calendar as " +
                             (isAddress(*first) ? shownAddress(*first) : *first) + ", read once");
            continue;
        }
        std::string bytes;
        const bool address = isAddress(file);
        if (address) {
            const std::string identity = calendarIdentityOfAddress(file);
            CopyValidators copy;
            const Fetched read = readAddress(
                file, options, validatorsOf(known, identity, reading, options), bytes, copy);
            if (read == Fetched::failed) return cli::exitTrouble;
            if (read == Fetched::unchanged) {
                ++unchanged;
                continue;
            }
            fetched.emplace_back(identity, copy);
        } else if (!readInput(file, bytes)) {
            return cli::exitTrouble;
        }
        files.push_back(file);
        const std::string shownName = address       ? shownAddress(file)
                                      : file == "-" ? "standard input"
                                                    : file;
        shownNames.push_back(shownName);
        fileStarts.push_back(occurrences.size());
        ReadTally tally;
        ReadProblem problem;
        if (!readCalendar(bytes, settings, occurrences, tally, problem)) {
            cli::sayError(shownName, problem.line, problem.reason);
            return cli::exitTrouble;
        }
        warnAboutReading(shownName, tally);
        namedZones.push_back(tally.namedZone);
        events += tally.events;
        leftOut += tally.leftOut;
    }
    noteUtcTimes(options, settings, shownNames, namedZones);
    if (countDaysInWindow(occurrences, settings.window) > mostScheduleLines) {
        cli::sayError("", 0,
                      "the calendars give more than " + std::to_string(mostScheduleLines) +
                          " schedule lines in the window: import a shorter one (--from, --to)");
        return cli::exitTrouble;
    }
    TextTally text;
    std::vector<LineOrigin> origins;
    const std::vector<std::string> lines =
        scheduleLines(occurrences, settings.window,
                      LineSettings{options.withLocation, options.withEndTimes}, text, origins);
    warnAboutText(text, occurrences, fileStarts, shownNames);

    const std::string name = findFileName(output.empty() ? std::string(scheduleFileName) : output);
    if (!options.dryRun && !scheduleIsNoInput(name, options.files)) return cli::exitTrouble;
    if (!options.dryRun && options.replace && lines.empty() && !options.allowEmpty) {
        cli::sayError(name, 0,
                      "the calendars give no line in the window: --replace would leave the file "
                      "empty (--allow-empty empties it)");
        return cli::exitTrouble;
    }
    // Read, merged and written back, with its state, by one import at a time.
    FileLock lock;
    if (!options.dryRun && !lockSchedule(name, lock)) return cli::exitTrouble;
    // The old file, to merge into and to keep as the backup.
    std::string old;
    const int error = readWholeFile(name, mostInputBytes, old);
    const bool existed = error == 0;
    if (error != 0 && error != ENOENT) {
        sayReadError(name, error);
        return cli::exitTrouble;
    }
    const std::string stateName = findFileName(importStateNameOf(name));
    std::string oldState;
    ImportState state;
    if (!readState(stateName, existed, oldState, state)) return cli::exitTrouble;
    // The state as this build writes what was read (none: no calendar), so
    // that an import that changes nothing writes no state, nor one of a
    // version before that says the same.
    const std::string stateAsRead = importStateText(state);

    // Each line with the calendar, the event and the day it stands for.
    std::vector<std::string> identities;
    const std::vector<std::size_t> calendarOfFile = calendarsOf(files, identities);
    std::vector<std::string> calendarNames(identities.size());
    for (std::size_t f = files.size(); f-- > 0;) calendarNames[calendarOfFile[f]] = shownNames[f];
    // A schedule in UTF-16 is merged as the same text in UTF-8, and written
    // back in its own order.
    const Utf16Order utf16 = utf16OrderOf(old);
    const std::string asUtf8 = utf16 == Utf16Order::none ? old : utf8OfWholeFile(old);
    const ScheduleEncoding encoding = scheduleEncodingOf(asUtf8);
    restateLines(state, encoding);
    std::vector<NewLine> newLines;
    newLines.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Occurrence& occurrence = occurrences[origins[i].occurrence];
        const auto file = static_cast<std::size_t>(
            std::upper_bound(fileStarts.begin(), fileStarts.end(), origins[i].occurrence) -
            fileStarts.begin() - 1);
        newLines.push_back({calendarOfFile[file],
                            {occurrence.uid, occurrence.instance, origins[i].day, false,
                             lineAsWritten(encoding, lines[i])}});
    }
    followRenamedCalendars(state, identities, calendarNames, newLines, settings.window);
    SyncedSchedule synced =
        syncSchedule(std::string_view(asUtf8).substr(encoding.byteOrderMark.size()), state,
                     identities, newLines, settings.window, options.replace);
    if (utf16 == Utf16Order::none) {
        synced.bytes.insert(0, encoding.byteOrderMark);
    } else {
        synced.bytes = std::string(utf16Mark(utf16)) + utf8ToUtf16(synced.bytes, utf16);
    }
    noteByHand(name, encoding, synced, calendarNames);
    for (std::size_t c = 0; c < identities.size(); ++c) {
        if (!options.replace && readOtherwiseBefore(state, identities[c], reading))
            cli::sayNote(calendarNames[c],
                         "imported before with another window, --tz, --location or --end-times: "
                         "its lines change with the settings as well as with the calendar");
        keepReading(synced.state, identities[c], reading);
        if (CalendarRecord* calendar = findCalendar(synced.state, identities[c]))
            setField(*calendar, writtenAsField, charsetName(encoding.utf8));
    }
    for (const auto& [identity, copy] : fetched) keepValidators(synced.state, identity, copy);
    const std::string newState = importStateText(synced.state);

    if (options.dryRun) {
        if (!showDryRun(lines, encoding, synced)) return cli::exitTrouble;
    } else {
        // No schedule, and no line for it: none is made.
        const bool scheduleChanges = existed ? synced.bytes != old : !synced.bytes.empty();
        const bool stateChanges = newState != stateAsRead;
        if ((scheduleChanges || stateChanges) && !importFilesWritable(name, stateName))
            return cli::exitTrouble;
        // The schedule first: a state that ran ahead of it would keep the
        // lines it names from being written again.
        if (scheduleChanges && !writeScheduleFile(name, existed, old, synced.bytes))
            return cli::exitTrouble;
        if (stateChanges) {
            if (const int failed = replaceFile(stateName, newState, name); failed != 0) {
                cli::sayError(stateName, 0,
                              writeFailure(stateName, failed) +
                                  " (the schedule is written: the next import takes the lines that "
                                  "are there as its own)");
                return cli::exitTrouble;
            }
        }
    }
    cli::sayNote("", summaryOf(events, leftOut, occurrences.size(), settings.window, synced,
                               options.dryRun, files.size(), unchanged));
    return cli::exitSuccess;
}

}  // namespace tovak::ics
