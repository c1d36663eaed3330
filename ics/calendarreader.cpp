#include "calendarreader.h"

#include <algorithm>
#include <map>

#include "cli/messages.h"
#include "eventtimes.h"
#include "libical.h"

namespace tovak::ics {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// Local times run up to 14 hours from UTC: the occurrences of two days
// either side of the window are followed so that none that reaches it is
// missed, and left out afterwards when they do not.
constexpr int marginDays = 2;

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

// The lines of the file, each without its line end, for the checks before
// parsing and the line numbers of the events.
std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

bool isBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// The checks libical's parser does not make: it takes any text and any
// bytes, and makes what it can of them.
bool looksLikeCalendar(std::string_view bytes, const std::vector<std::string_view>& lines,
                       ReadProblem& problem) {
    if (bytes.empty()) {
        problem = {0, "the file is empty"};
        return false;
    }
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string_view::npos) {
        const auto line =
            static_cast<int>(std::count(bytes.begin(),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(zero), '\n')) +
            1;
        problem = {line, "not an iCalendar file: it holds binary data"};
        return false;
    }
    std::size_t first = 0;
    while (first < lines.size() && isBlank(lines[first])) ++first;
    std::string_view start = first < lines.size() ? lines[first] : std::string_view{};
    if (first == 0 && start.substr(0, byteOrderMark.size()) == byteOrderMark)
        start.remove_prefix(byteOrderMark.size());
    if (!startsWithIgnoringCase(start, "BEGIN:VCALENDAR")) {
        problem = {static_cast<int>(std::min(first, lines.size() - 1)) + 1,
                   "not an iCalendar file: it does not begin with BEGIN:VCALENDAR"};
        return false;
    }
    return true;
}

// Whether every occurrence of the rule has the time of day of DTSTART: a
// daily or longer rule that sets no hour, minute or second.
bool keepsTimeOfDay(const icalrecurrencetype& recurrence) {
    return recurrence.freq >= ICAL_DAILY_RECURRENCE && recurrence.freq <= ICAL_YEARLY_RECURRENCE &&
           recurrence.by_hour[0] == ICAL_RECURRENCE_ARRAY_MAX &&
           recurrence.by_minute[0] == ICAL_RECURRENCE_ARRAY_MAX &&
           recurrence.by_second[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

struct Event {
    icalcomponent* component = nullptr;
    int line = 0;
};

// The starts of an event's occurrences up to the end of the window: DTSTART,
// its rules' and its RDATEs. False when a rule gives too many.
bool collectStarts(const Event& event, icaltimetype start, const Length& length,
                   const ReadSettings& settings, ZoneLookup& zones,
                   std::vector<icaltimetype>& starts) {
    starts.push_back(start);
    const int reach =
        length.days +
        static_cast<int>(length.seconds / secondsPerDay);  // how far an occurrence runs on
    const icaltimetype windowStart =
        dayLike(start, settings.window.firstDate, -(reach + marginDays));
    const icaltimetype windowEnd = dayLike(start, settings.window.lastDate, marginDays);
    for (icalproperty* rule =
             icalcomponent_get_first_property(event.component, ICAL_RRULE_PROPERTY);
         rule != nullptr;
         rule = icalcomponent_get_next_property(event.component, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
        // A rule that ends before the window gives nothing in it.
        if (!icaltime_is_null_time(recurrence.until) &&
            icaltime_compare(recurrence.until, windowStart) < 0)
            continue;
        RecurIteratorPointer iterator(icalrecur_iterator_new(recurrence, start));
        if (!iterator) continue;  // a rule libical cannot follow gives DTSTART alone
        // A rule without COUNT is taken up where the window begins.
        if (recurrence.count == 0 && icaltime_compare(start, windowStart) < 0)
            icalrecur_iterator_set_start(iterator.get(), windowStart);
        // libical moves an occurrence that falls into a daylight-saving gap
        // (02:30 on the night the clocks go forward) an hour on, and carries
        // that hour on to the next occurrence: the time of DTSTART is put back.
        const bool sameTime = !start.is_date && keepsTimeOfDay(recurrence);
        std::size_t followed = 0;
        for (icaltimetype next = icalrecur_iterator_next(iterator.get());
             !icaltime_is_null_time(next); next = icalrecur_iterator_next(iterator.get())) {
            if (icaltime_compare(next, windowEnd) > 0) break;
            if (++followed > mostOccurrencesOfAnEvent) return false;
            if (sameTime) {
                next.hour = start.hour;
                next.minute = start.minute;
                next.second = start.second;
            }
            starts.push_back(next);
        }
    }
    for (icalproperty* rdate =
             icalcomponent_get_first_property(event.component, ICAL_RDATE_PROPERTY);
         rdate != nullptr;
         rdate = icalcomponent_get_next_property(event.component, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(rdate);
        const icaltimetype time =
            icaltime_is_null_time(value.time) ? value.period.start : value.time;
        if (!icaltime_is_null_time(time))
            starts.push_back(withItsZone(rdate, time, zones, event.line));
    }
    return true;
}

// EXDATEs and the RECURRENCE-IDs of the event's overrides, and repeats.
void removeExcluded(std::vector<icaltimetype>& starts, const std::vector<icaltimetype>& excluded) {
    std::erase_if(starts, [&excluded](const icaltimetype& start) {
        return std::any_of(excluded.begin(), excluded.end(),
                           [&start](const icaltimetype& e) { return names(e, start); });
    });
    std::stable_sort(
        starts.begin(), starts.end(),
        [](const icaltimetype& a, const icaltimetype& b) { return instantOf(a) < instantOf(b); });
    starts.erase(std::unique(starts.begin(), starts.end(),
                             [](const icaltimetype& a, const icaltimetype& b) {
                                 return instantOf(a) == instantOf(b);
                             }),
                 starts.end());
}

std::string textOf(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// Every VEVENT of the parsed file, with the line its BEGIN:VEVENT stands on.
std::vector<Event> eventsOf(icalcomponent* root, const std::vector<std::string_view>& lines) {
    std::vector<int> beginLines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (startsWithIgnoringCase(lines[i], "BEGIN:VEVENT"))
            beginLines.push_back(static_cast<int>(i) + 1);
    std::vector<icalcomponent*> calendars;
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
        calendars.push_back(root);
    } else {
        for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
             c != nullptr; c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
            calendars.push_back(c);
    }
    std::vector<Event> events;
    for (icalcomponent* calendar : calendars) {
        for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            const std::size_t index = events.size();
            events.push_back({e, index < beginLines.size() ? beginLines[index] : 0});
        }
    }
    return events;
}

}  // namespace

bool readCalendar(std::string_view bytes, const ReadSettings& settings,
                  std::vector<Occurrence>& occurrences, ReadTally& tally, ReadProblem& problem) {
    const std::vector<std::string_view> lines = splitLines(bytes);
    if (!looksLikeCalendar(bytes, lines, problem)) return false;
    const std::string text(bytes);
    ComponentPointer root(icalparser_parse_string(text.c_str()));
    if (!root) {
        problem = {static_cast<int>(lines.size()),
                   "the file ends before END:VCALENDAR: it was cut short"};
        return false;
    }
    const std::vector<Event> events = eventsOf(root.get(), lines);
    ZoneLookup zones;
    zones.tally = &tally;

    // The occurrences an override replaces, by the UID of its event.
    std::map<std::string, std::vector<icaltimetype>, std::less<>> overridden;
    for (const Event& event : events) {
        icalproperty* id =
            icalcomponent_get_first_property(event.component, ICAL_RECURRENCEID_PROPERTY);
        const char* uid = icalcomponent_get_uid(event.component);
        if (id == nullptr || uid == nullptr) continue;
        lookInCalendarOf(zones, event.component);
        overridden[uid].push_back(
            withItsZone(id, icalproperty_get_recurrenceid(id), zones, event.line));
    }

    std::vector<Occurrence> found;
    std::vector<icaltimetype> starts;
    std::vector<icaltimetype> excluded;
    for (const Event& event : events) {
        ++tally.events;
        lookInCalendarOf(zones, event.component);
        icalproperty* dtstart =
            icalcomponent_get_first_property(event.component, ICAL_DTSTART_PROPERTY);
        if (dtstart == nullptr || icaltime_is_null_time(icalproperty_get_dtstart(dtstart))) {
            if (tally.withoutStart++ == 0) tally.firstWithoutStartLine = event.line;
            continue;
        }
        if (icalcomponent_get_status(event.component) == ICAL_STATUS_CANCELLED) continue;
        const icaltimetype start =
            withItsZone(dtstart, icalproperty_get_dtstart(dtstart), zones, event.line);
        const Length length = lengthOf(event.component, start, zones, event.line);

        excluded.clear();
        for (icalproperty* exdate =
                 icalcomponent_get_first_property(event.component, ICAL_EXDATE_PROPERTY);
             exdate != nullptr;
             exdate = icalcomponent_get_next_property(event.component, ICAL_EXDATE_PROPERTY))
            excluded.push_back(
                withItsZone(exdate, icalproperty_get_exdate(exdate), zones, event.line));
        const char* uid = icalcomponent_get_uid(event.component);
        const bool isOverride = icalcomponent_get_first_property(
                                    event.component, ICAL_RECURRENCEID_PROPERTY) != nullptr;
        if (!isOverride && uid != nullptr) {
            if (const auto ids = overridden.find(std::string_view(uid)); ids != overridden.end())
                excluded.insert(excluded.end(), ids->second.begin(), ids->second.end());
        }

        starts.clear();
        if (!collectStarts(event, start, length, settings, zones, starts)) {
            problem = {
                event.line,
                "the event \"" +
                    cli::messageText(textOf(icalcomponent_get_summary(event.component))) +
                    "\" repeats more than " + std::to_string(mostOccurrencesOfAnEvent) +
                    " times up to the end of the window: import a shorter one (--from, --to)"};
            return false;
        }
        removeExcluded(starts, excluded);
        const std::string summary = textOf(icalcomponent_get_summary(event.component));
        const std::string location = textOf(icalcomponent_get_location(event.component));
        for (const icaltimetype& each : starts) {
            Occurrence occurrence = occurrenceAt(each, length, settings.shownZone);
            // A zone of the file with nonsense in its rules can give times
            // that are no date at all.
            if (!isPlainDate(occurrence.firstDate) || !isPlainDate(occurrence.lastDate)) continue;
            if (!reachesWindow(occurrence, settings.window)) continue;
            if (found.size() == mostOccurrencesOfAFile) {
                problem = {event.line,
                           "the events give more than " + std::to_string(mostOccurrencesOfAFile) +
                               " occurrences in the window: import a shorter one (--from, --to)"};
                return false;
            }
            occurrence.summary = summary;
            occurrence.location = location;
            occurrence.line = event.line;
            found.push_back(std::move(occurrence));
        }
    }
    occurrences.insert(occurrences.end(), std::make_move_iterator(found.begin()),
                       std::make_move_iterator(found.end()));
    return true;
}

}  // namespace tovak::ics
