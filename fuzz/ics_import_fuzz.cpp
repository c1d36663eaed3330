// tovak-ics import: the input is an iCalendar file. Its occurrences in a
// window of a quarter of the year become schedule lines, which are merged
// into a small schedule file; the lines and the merge are checked, and every
// warning and every occurrence names a line of the file. Run with -timeout=1 and
// -rss_limit_mb=512 (fuzz/run.sh does): no input may take a second or more
// memory than that.
#include <libical/ical.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendarreader.h"
#include "checks.h"
#include "importstate.h"
#include "schedulefile.h"
#include "schedulelines.h"
#include "schedulesync.h"
#include "zones.h"

namespace {

using namespace tovak;
using fuzzing::check;

constexpr std::size_t mostLinesChecked = 5000;
// The re-import is checked on the first lines of every input, up to this
// many (all of a smaller one; two events of every day of the window): each
// line goes through the same steps of the pairing however many there are, and
// its check (two imports, a state written and read back) costs several times
// the lines' own checks per line under the sanitizers.
constexpr std::size_t mostLinesReimported = 200;

constexpr std::string_view existing =
    "2026/01/01 10:00 old\r\nno date here\r\n2026/06/01       middle\r\n\x1A";

// Checks the line and gives its day.
DayNumber checkLine(std::string_view line, const ics::DayWindow& window) {
    check(line.size() >= 17 && line.size() <= 255, "a line of 17 to 255 bytes");
    check(line[4] == '/' && line[7] == '/' && line[10] == ' ', "bytes 1-11 YYYY/MM/DD and a blank");
    CalendarDate date;
    check(readScheduleDate(line, date), "a real date");
    const DayNumber day = dayNumberOf(date);
    check(day >= window.first && day <= window.last, "a date inside the window");
    const std::string_view time = line.substr(11, 6);
    check(time == "      " || (time[2] == ':' && time[5] == ' '),
          "a time field of HH:MM or six blanks");
    for (const char c : line) check(c != '\r' && c != '\n', "no line break inside a line");
    return day;
}

// libical keeps the texts it hands out in a ring of buffers, freed only as
// the ring goes round: freed after every input, so that the mallocs and
// frees of a run match and libFuzzer does not scan the heap for leaks each time.
struct RingFree {
    RingFree() = default;
    RingFree(const RingFree&) = delete;
    RingFree& operator=(const RingFree&) = delete;
    ~RingFree() { icalmemory_free_ring(); }
};

// An import that keeps its state: into a schedule without one it writes what
// the merge writes; the state reads back as it was written (the same state,
// as the same text is); and the same calendar imported again with that state
// changes nothing.
void checkReimport(const std::vector<ics::Occurrence>& occurrences,
                   const std::vector<std::string>& lines,
                   const std::vector<ics::LineOrigin>& origins, const ics::MergedFile& merged,
                   const ics::DayWindow& window) {
    std::vector<ics::NewLine> newLines;
    newLines.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ics::Occurrence& occurrence = occurrences[origins[i].occurrence];
        newLines.push_back(
            {0, {occurrence.uid, occurrence.instance, origins[i].day, false, lines[i]}});
    }
    static const std::vector<std::string> identities{ics::calendarIdentityOfFile("fuzz.ics")};
    const ics::SyncedSchedule first =
        ics::syncSchedule(existing, {}, identities, newLines, window, false);
    check(first.bytes == merged.bytes, "into a schedule without a state, the merge's bytes");
    check(first.added == merged.added && first.alreadyThere == merged.alreadyThere,
          "and its counts");
    const std::string stateText = ics::importStateText(first.state);
    ics::ImportState state;
    ics::StateProblem problem;
    check(ics::readImportState(stateText, state, problem), "the state reads back");
    check(state == first.state, "as it was written");
    const ics::SyncedSchedule second =
        ics::syncSchedule(first.bytes, state, identities, newLines, window, false);
    check(second.bytes == first.bytes, "a second import with its state changes nothing");
    check(second.added + second.moved + second.changed + second.removed == 0 &&
              second.byHand.empty() && second.alreadyThere == lines.size(),
          "and finds every line its own");
    check(second.state == state, "and keeps the same state");
}

}  // namespace

// ASan keeps 256 MB of freed memory poisoned to catch a use after free,
// which with its redzones and shadow takes some 400 MB of the 512 a run
// allows; the largest inputs free some 15 MB each, and 64 MB keeps every
// free of an input and of the few before it poisoned. ASAN_OPTIONS still
// overrides it.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=64"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RingFree ring;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The window is a quarter of the year, the first for an input of even
    // length and the last for one of odd length: together they hold the
    // year's start and end and the clocks going forward (March) and back
    // (October, November) in America and Europe, and an input's occurrences,
    // lines and merges cost a quarter of what a year's do. A hundredth of the
    // import's budget of rule steps, so that a rule that exhausts it ends well
    // within the second each input may take here. The settings are made once:
    // libical keeps the zones of its database for the life of the process,
    // so the zone is looked up once.
    static icaltimezone* const tokyo = ics::zoneByName("Asia/Tokyo");
    static const ics::ReadSettings quarters[] = {
        {ics::dayWindow({2026, 1, 1}, {2026, 3, 31}), tokyo, ics::mostRuleSteps / 100},
        {ics::dayWindow({2026, 10, 1}, {2026, 12, 31}), tokyo, ics::mostRuleSteps / 100}};
    const ics::ReadSettings& settings = quarters[size % 2];
    std::vector<ics::Occurrence> occurrences;
    ics::ReadTally tally;
    ics::ReadProblem problem;
    if (!ics::readCalendar(bytes, settings, occurrences, tally, problem)) {
        check(occurrences.empty(), "nothing read from a file that could not be read");
        check(!problem.reason.empty(), "a reason for a file that could not be read");
        return 0;
    }
    const auto lastLine = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    for (const ics::ReadNote& note : tally.notes)
        check(note.line > 0 && note.line <= lastLine, "every warning names a line of the file");
    for (const ics::UnknownZone& zone : tally.unknownZones)
        check(zone.line > 0 && zone.line <= lastLine,
              "every unknown zone names a line of the file");
    for (const ics::Occurrence& occurrence : occurrences)
        check(occurrence.line > 0 && occurrence.line <= lastLine,
              "every occurrence names its event's line");
    check(tally.leftOut <= tally.events, "no more events left out than read");
    // The lines are checked where they are few enough to check in the second
    // an input may take under the sanitizers: an occurrence of years gives a
    // line for every day of the window, and a million lines are allowed.
    if (ics::countDaysInWindow(occurrences, settings.window) > mostLinesChecked) return 0;
    ics::TextTally text;
    std::vector<ics::LineOrigin> origins;
    const std::vector<std::string> lines = ics::scheduleLines(
        occurrences, settings.window, ics::LineSettings{true, true}, text, origins);
    if (text.replaced > 0) {
        check(text.firstOccurrence < occurrences.size(),
              "the first line with a 〓 names an occurrence");
        check(occurrences[text.firstOccurrence].line > 0, "and its event's line");
    }
    DayNumber previous = settings.window.first;
    for (const std::string& line : lines) {
        const DayNumber day = checkLine(line, settings.window);
        check(day >= previous, "the lines in date order");
        previous = day;
    }
    const ics::MergedFile merged = ics::mergeScheduleLines(existing, lines);
    check(merged.added + merged.alreadyThere == lines.size(), "every line added or already there");
    check(merged.bytes.ends_with("\x1A"), "the Ctrl-Z stays at the end");
    // The existing lines, each whole and in their order.
    std::size_t at = 0;
    for (const FileLine& line : splitLines(existing).lines) {
        at = merged.bytes.find(line.whole, at);
        check(at != std::string::npos, "every existing line kept in its order");
        at += line.whole.size();
    }
    const ics::MergedFile again = ics::mergeScheduleLines(merged.bytes, lines);
    check(again.added == 0 && again.bytes == merged.bytes, "a second merge adds nothing");
    if (lines.size() <= mostLinesReimported) {
        checkReimport(occurrences, lines, origins, merged, settings.window);
    } else {
        // The first lines alone, as a calendar of their occurrences would give them.
        const std::vector<std::string> first(lines.begin(), lines.begin() + mostLinesReimported);
        checkReimport(occurrences, first, origins, ics::mergeScheduleLines(existing, first),
                      settings.window);
    }
    return 0;
}
