/*
 * Reads the bytes of an iCalendar file into event and time zone records and has them expanded into
 * occurrences. After a first look at whether the bytes are a calendar at all, content lines go one
 * by one to a reader that keeps a stack of open components; the innermost one decides what a
 * property means, and the closing of one files the finished record. Zones are rebuilt as text and
 * parsed by libical, with limits on their rules because expanding them costs time. The reader must
 * be finished after the last line and before its records are used. The caller's occurrences grow
 * only if every stage succeeds, while the tally may already have changed when one fails.
 */
#include "calendarreader.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

#include "cli/messages.h"
#include "contentlines.h"
#include "eventrecords.h"
#include "eventtimes.h"
#include "libical.h"
#include "platform/asciicase.h"

namespace tovak::ics {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// A VTIMEZONE's observances with a rule, in the whole file: every zone in
// use is expanded by libical from its first observance on.
constexpr int mostZoneRules = 200;
// And the COUNT of one: a change a year for a thousand years.
constexpr int mostZoneRuleCount = 1000;

// An empty line counts as blank. The carriage return is included because lines are cut at '\n'
// alone.
bool isBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// The checks before reading: the bytes are text and begin as a calendar.
bool looksLikeCalendar(std::string_view bytes, ReadProblem& problem) {
    if (bytes.empty()) {
        problem = {0, "the file is empty"};
        return false;
    }
    // Google Calendar's export comes as a zip of one .ics file a calendar.
    if (bytes.starts_with(std::string_view("PK\x03\x04", 4))) {
        problem = {0,
                   "not an iCalendar file: it is a zip archive (unpack it, then import the "
                   ".ics files in it)"};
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
    // Blank lines before the first real one are passed over but counted, so the problem names the
    // line as an editor shows it.
    int number = 1;
    std::string_view rest = bytes;
    if (rest.starts_with(byteOrderMark)) rest.remove_prefix(byteOrderMark.size());
    for (;;) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // The last line is judged even when blank. Going on without a newline would remove npos +
        // 1 bytes, which is 0, and the loop would not end.
        if (!isBlank(line) || end == std::string_view::npos) {
            std::string_view start = line;
            // The carriage return goes first, so that spaces standing before it can be trimmed
            // too.
            if (!start.empty() && start.back() == '\r') start.remove_suffix(1);
            while (!start.empty() && (start.back() == ' ' || start.back() == '\t'))
                start.remove_suffix(1);
            if (equalsIgnoringCase(start, "BEGIN:VCALENDAR")) return true;
            problem = {number, "not an iCalendar file: it does not begin with BEGIN:VCALENDAR"};
            return false;
        }
        rest.remove_prefix(end + 1);
        ++number;
    }
}

// The kind of an open component as the reader treats it, by its name and by where it stands.
// "other" stands for whatever is not read, such as an alarm: its properties are skipped.
enum class Part { calendar, event, timezone, observance, other };

struct Open {
    std::string name;  // upper case
    Part part;
};

std::string upper(std::string_view text) {
    std::string result(text.size(), '\0');
    std::transform(text.begin(), text.end(), result.begin(), asciiUpper);
    return result;
}

// The line loop: components opened and closed, the properties of each event
// and the text of each VTIMEZONE kept.
class LineReader {
  public:
    // Observances with an endless rule are followed from earliestRuleYear on.
    LineReader(FileRecords& file, ReadTally& tally, int earliestRuleYear)
        : file_(file), tally_(tally), earliestRuleYear_(earliestRuleYear) {}

    void take(const ContentLine& line);
    // False, with the problem, when a component is still open at the end or
    // a VTIMEZONE could not be taken.
    bool finish(int lastLine, ReadProblem& problem);

  private:
    void begin(const ContentLine& line);
    void end(const ContentLine& line);
    void eventProperty(const ContentLine& line);
    void zoneProperty(const ContentLine& line);
    void finishObservance();
    void finishEvent();
    void finishZone();
    TimeValue timeValue(const ContentLine& line, std::string_view text);
    int zoneIndex(std::string_view tzid);
    void note(int line, std::string text) { tally_.notes.push_back({line, std::move(text)}); }
    // Looks through the whole stack, not just at its innermost entry.
    bool inside(Part part) const {
        return std::any_of(open_.begin(), open_.end(),
                           [part](const Open& o) { return o.part == part; });
    }

    FileRecords& file_;
    ReadTally& tally_;
    // The innermost open component is at the back. Components that are not read are kept here too,
    // so that their END lines find a match.
    std::vector<Open> open_;
    // One record is enough, as a VEVENT inside another event is opened as "other" and does not
    // touch it.
    EventRecord event_;
    bool eventOk_ = true;   // its DTSTART readable
    std::string zoneText_;  // the VTIMEZONE being read, unfolded
    int earliestRuleYear_;
    std::size_t observanceYear_ =
        std::string::npos;  // where its DTSTART's year stands in zoneText_
    // Set when a rule of the open observance has neither COUNT nor UNTIL.
    bool observanceEndless_ = false;
    std::string zoneTzid_;
    int zoneLine_ = 0;
    int zoneRules_ = 0;  // observances with a rule, in the file
    // Once set it stays set: later zones are not built, later rules not checked, and finish fails
    // with zoneProblem_, which therefore holds the first problem.
    bool zoneBad_ = false;
    ReadProblem zoneProblem_;
    // Finds the place of a name in file_.tzids. std::less<> lets a string_view be looked up
    // without making a string of it.
    std::map<std::string, int, std::less<>> tzidIndex_;
};

void LineReader::begin(const ContentLine& line) {
    const std::string name = upper(line.value);
    const Part top = open_.empty() ? Part::other : open_.back().part;
    const bool atTop = open_.empty();
    Part part = Part::other;
    if (name == "VCALENDAR") {
        if (inside(Part::calendar)) {
            note(line.line,
                 "a VCALENDAR inside a VCALENDAR: its events are read as the outer one's");
        } else {
            file_.calendars.push_back({noZone, line.line});
        }
        part = atTop || top == Part::calendar ? Part::calendar : Part::other;
    } else if (name == "VEVENT" && (atTop || top == Part::calendar)) {
        if (atTop) {
            note(line.line, "an event outside any VCALENDAR: read all the same");
            // An event needs a calendar to belong to, so one is made up if the file has had none
            // yet. The index taken below is then 0 or more; an event after a closed calendar is
            // given to that last one.
            if (file_.calendars.empty()) file_.calendars.push_back({noZone, line.line});
        }
        part = Part::event;
        // The record still holds what the event before left in it, or was moved from, so it starts
        // afresh.
        event_ = EventRecord{};
        event_.line = line.line;
        event_.calendar = static_cast<int>(file_.calendars.size()) - 1;
        eventOk_ = true;
    } else if (name == "VTIMEZONE" && (atTop || top == Part::calendar)) {
        part = Part::timezone;
        zoneText_.clear();
        zoneTzid_.clear();
        zoneLine_ = line.line;
        if (file_.calendars.empty()) file_.calendars.push_back({noZone, line.line});
    } else if ((name == "STANDARD" || name == "DAYLIGHT") && top == Part::timezone) {
        part = Part::observance;
        // These two belong to one observance; left standing, they would let the next one rewrite a
        // year at the wrong place.
        observanceYear_ = std::string::npos;
        observanceEndless_ = false;
    }
    // The zone's text is put together again from the parts that are kept, with names in upper
    // case. Other components inside a VTIMEZONE do not get into it.
    if (part == Part::timezone || part == Part::observance)
        zoneText_.append("BEGIN:").append(name).append("\r\n");
    open_.push_back({name, part});
}

void LineReader::end(const ContentLine& line) {
    const std::string name = upper(line.value);
    // The search runs from the innermost component outward, so an END closes the nearest one of
    // its name.
    const auto found = std::find_if(open_.rbegin(), open_.rend(),
                                    [&name](const Open& o) { return o.name == name; });
    if (found == open_.rend()) return;  // an END without its BEGIN
    // Everything opened inside it ends with it.
    const auto depth = static_cast<std::size_t>(open_.rend() - found) - 1;
    // depth is the index of the matching entry. With VCALENDAR, VEVENT and VALARM open, END:VEVENT
    // gives 1, and the alarm and the event are both popped.
    while (open_.size() > depth) {
        const Open closing = open_.back();
        open_.pop_back();
        // The order matters: the observance's year is set right first, then the END line is added,
        // and finishZone comes last because it parses the completed text.
        if (closing.part == Part::observance) finishObservance();
        if (closing.part == Part::timezone || closing.part == Part::observance)
            zoneText_.append("END:").append(closing.name).append("\r\n");
        if (closing.part == Part::event) finishEvent();
        if (closing.part == Part::timezone) finishZone();
    }
}

namespace {

// A value that is missing or already a date is not at midnight in this sense.
bool atMidnight(const TimeValue& value) {
    return value.given() && !value.isDate && value.hour == 0 && value.minute == 0 &&
           value.second == 0;
}

void makeDate(TimeValue& value) {
    if (!atMidnight(value)) return;
    // The zone is dropped with the time, as a date is the same day everywhere.
    value.isDate = true;
    value.utc = false;
    value.zone = noZone;
}

// Outlook and Exchange write an all-day event as times from midnight to
// midnight, marked X-MICROSOFT-CDO-ALLDAYEVENT:TRUE, and show it as all-day:
// so it is read, its midnights taken as dates, the end the day after its
// last as for any all-day event. One that does not start and end at
// midnight is read as its times.
void readMarkedAllDay(EventRecord& event) {
    // An event without a DURATION passes. One with hours, minutes or seconds in it does not, and
    // the event keeps its times.
    const bool wholeDays =
        !event.hasDuration ||
        (event.duration.hours == 0 && event.duration.minutes == 0 && event.duration.seconds == 0);
    if (!event.markedAllDay || !atMidnight(event.start) || !wholeDays ||
        (event.end.given() && !atMidnight(event.end)))
        return;
    makeDate(event.start);
    makeDate(event.end);
    makeDate(event.recurrenceId);
    if (!event.repeats) return;
    // The listed dates must change along with the start: an EXDATE left as a time would no longer
    // be of the same kind as the occurrence it takes out.
    for (TimeValue& value : event.repeats->dates) makeDate(value);
    for (TimeValue& value : event.repeats->excluded) makeDate(value);
}

}  // namespace

void LineReader::finishEvent() {
    ++tally_.events;
    readMarkedAllDay(event_);
    // Events are filed in the order in which they close, and just those with a readable start.
    if (event_.start.given()) {
        file_.events.push_back(std::move(event_));
        return;
    }
    ++tally_.leftOut;
    // eventOk_ is false when an unreadable DTSTART was already noted, so this counts the events
    // that had none. The old count is compared with 0 before it is raised, which keeps the line of
    // the first.
    if (eventOk_ && tally_.withoutStart++ == 0) tally_.firstWithoutStartLine = event_.line;
}

// The same name gives the same number each time, the first name 0, the next new one 1. It stands
// for the name alone: whether the file defines that zone is not asked here.
int LineReader::zoneIndex(std::string_view tzid) {
    if (const auto known = tzidIndex_.find(tzid); known != tzidIndex_.end()) return known->second;
    const int index = static_cast<int>(file_.tzids.size());
    file_.tzids.emplace_back(tzid);
    tzidIndex_.emplace(std::string(tzid), index);
    return index;
}

TimeValue LineReader::timeValue(const ContentLine& line, std::string_view text) {
    TimeValue value;
    value.line = line.line;
    icaltimetype time;
    const ValueForm form = readTimeValue(text, time);
    // Just the line is set at this point; callers find out with given().
    if (form == ValueForm::unreadable) return value;
    value.set(time);
    const std::string_view tzid = parameterOf(line.parameters, "TZID");
    // TZID is passed over for a date and for a time that came with a zone of its own, as one
    // written in UTC does.
    if (!tzid.empty() && !time.is_date && time.zone == nullptr) value.zone = zoneIndex(tzid);
    if (form == ValueForm::lenient)
        note(line.line, "the " + upper(line.name) + " '" + cli::messageText(text) +
                            "' is not written as RFC 5545 writes it: read as " +
                            icaltime_as_ical_string(time));
    return value;
}

// Each value of a list (EXDATE, RDATE), split at the commas.
template <typename Each>
void forEachListed(std::string_view values, Each each) {
    // "a,b" gives two pieces, "a,,b" an empty one in the middle, but "a," only "a", since nothing
    // is left after the comma. The pieces are views into the values and live no longer than these.
    while (!values.empty()) {
        const std::size_t comma = values.find(',');
        each(values.substr(0, comma));
        if (comma == std::string_view::npos) break;
        values.remove_prefix(comma + 1);
    }
}

std::string cutText(std::string text) {
    if (text.size() <= mostTextBytes) return text;
    // Steps back while the first byte to be dropped is a UTF-8 continuation byte (10xxxxxx), so a
    // character lying across the limit goes as a whole and the text may end up to three bytes
    // short of it in well-formed UTF-8.
    std::size_t cut = mostTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text;
}

std::int64_t utcSeconds(std::string_view text) {
    icaltimetype time;
    if (readTimeValue(text, time) == ValueForm::unreadable) return notGiven;
    // Any zone is cleared, so the clock time is counted as UTC.
    time.zone = nullptr;
    return static_cast<std::int64_t>(icaltime_as_timet(time));
}

// When a property comes twice, the first usable value stands for the start, end, duration,
// recurrence id, UID, summary and location. SEQUENCE, STATUS, the two stamps and the all-day mark
// take the later one, and rules and listed dates add up.
void LineReader::eventProperty(const ContentLine& line) {
    const std::string name = upper(line.name);
    if (name == "DTSTART") {
        if (event_.start.given()) return;
        event_.start = timeValue(line, line.value);
        if (!event_.start.given()) {
            eventOk_ = false;
            note(line.line, "the DTSTART '" + cli::messageText(line.value) +
                                "' is not a date: the event is left out");
        }
    } else if (name == "DTEND") {
        if (!event_.end.given()) event_.end = timeValue(line, line.value);
    } else if (name == "DURATION") {
        // libical wants a string ending in a zero byte, which a view into the file does not have.
        const std::string text(line.value);
        const icaldurationtype duration = icaldurationtype_from_string(text.c_str());
        if (!icaldurationtype_is_bad_duration(duration) && !event_.hasDuration) {
            event_.duration = duration;
            event_.hasDuration = true;
        }
    } else if (name == "RECURRENCE-ID") {
        if (event_.recurrenceId.given()) return;
        event_.recurrenceId = timeValue(line, line.value);
        event_.thisAndFuture =
            equalsIgnoringCase(parameterOf(line.parameters, "RANGE"), "THISANDFUTURE");
    } else if (name == "RRULE") {
        event_.repeating().rules.push_back({std::string(line.value), line.line});
    } else if (name == "RDATE") {
        const bool period = equalsIgnoringCase(parameterOf(line.parameters, "VALUE"), "PERIOD");
        forEachListed(line.value, [&](std::string_view each) {
            const std::size_t slash = each.find('/');
            // A slash makes a period even if VALUE=PERIOD is missing. 20240301T090000Z/PT1H is cut
            // at the slash into a start and, because of the P, a duration; a second half beginning
            // with a digit is read as an end time.
            if (period || slash != std::string_view::npos) {
                PeriodValue value;
                value.start = timeValue(line, each.substr(0, slash));
                const std::string_view second =
                    slash == std::string_view::npos ? std::string_view{} : each.substr(slash + 1);
                if (!second.empty() && (second[0] == 'P' || second[0] == '+' || second[0] == '-')) {
                    value.duration = icaldurationtype_from_string(std::string(second).c_str());
                } else {
                    value.end = timeValue(line, second);
                }
                // The start alone decides whether a period is kept; a missing or unreadable end
                // does not drop it.
                if (value.start.given()) event_.repeating().periods.push_back(value);
            } else if (const TimeValue value = timeValue(line, each); value.given()) {
                event_.repeating().dates.push_back(value);
            }
        });
    } else if (name == "EXDATE") {
        forEachListed(line.value, [&](std::string_view each) {
            if (const TimeValue value = timeValue(line, each); value.given())
                event_.repeating().excluded.push_back(value);
        });
    } else if (name == "UID") {
        if (event_.uid.empty()) event_.uid = line.value;
    } else if (name == "SEQUENCE") {
        long sequence = 0;
        const auto read =
            std::from_chars(line.value.data(), line.value.data() + line.value.size(), sequence);
        // Digits at the front are enough, so "3x" gives 3. Text without a number, or a number too
        // large for long, leaves the sequence as it was.
        if (read.ec == std::errc{}) event_.sequence = sequence;
    } else if (name == "LAST-MODIFIED") {
        event_.lastModified = utcSeconds(line.value);
    } else if (name == "DTSTAMP") {
        event_.stamp = utcSeconds(line.value);
    } else if (name == "STATUS") {
        event_.cancelled = equalsIgnoringCase(line.value, "CANCELLED");
    } else if (name == "X-MICROSOFT-CDO-ALLDAYEVENT") {
        event_.markedAllDay = equalsIgnoringCase(line.value, "TRUE");
    } else if (name == "SUMMARY") {
        // Unescaped before it is cut, so the cut cannot fall between a backslash and the character
        // it belongs to.
        if (event_.summary.empty()) event_.summary = cutText(unescapedText(line.value));
    } else if (name == "LOCATION") {
        if (event_.location.empty()) event_.location = cutText(unescapedText(line.value));
    }
}

void LineReader::zoneProperty(const ContentLine& line) {
    const std::string name = upper(line.name);
    // The innermost component is asked for, so a TZID line within STANDARD or DAYLIGHT does not
    // name the zone.
    if (name == "TZID" && open_.back().part == Part::timezone && zoneTzid_.empty())
        zoneTzid_ = line.value;
    if (name == "RRULE" && open_.back().part == Part::observance && !zoneBad_) {
        const icalrecurrencetype rule =
            icalrecurrencetype_from_string(std::string(line.value).c_str());
        // libical fills the unused places of by_month with ICAL_RECURRENCE_ARRAY_MAX, so finding
        // it at index 1 means that one month at most is listed.
        const bool yearly =
            rule.freq == ICAL_YEARLY_RECURRENCE && rule.by_month[1] == ICAL_RECURRENCE_ARRAY_MAX;
        if (!yearly) {
            zoneBad_ = true;
            zoneProblem_ = {
                line.line,
                "the VTIMEZONE '" + cli::messageText(zoneTzid_) +
                    "' changes its clocks by a rule other than once a year in one month ('" +
                    cli::messageText(line.value) + "'): no time zone does"};
        } else if (rule.count > mostZoneRuleCount) {
            zoneBad_ = true;
            zoneProblem_ = {line.line, "the VTIMEZONE '" + cli::messageText(zoneTzid_) +
                                           "' counts more than " +
                                           std::to_string(mostZoneRuleCount) +
                                           " changes of its clocks in one rule ('" +
                                           cli::messageText(line.value) + "')"};
        } else if (++zoneRules_ > mostZoneRules) {
            // The count runs on over all zones of the file, so many small zones reach the limit as
            // one large one does.
            zoneBad_ = true;
            zoneProblem_ = {line.line, "the VTIMEZONEs hold more than " +
                                           std::to_string(mostZoneRules) +
                                           " rules: no calendar needs so many"};
        }
        // No COUNT and no UNTIL: the rule goes on for ever.
        if (rule.count == 0 && icaltime_is_null_time(rule.until)) observanceEndless_ = true;
    }
    zoneText_.append(line.name);
    zoneText_.append(line.parameters);
    zoneText_ += ':';
    // Taken after the colon and before the value is added, so it points at the value's first byte.
    // Eight bytes, the length of a date, ensure that the four of the year are there.
    if (name == "DTSTART" && open_.back().part == Part::observance && line.value.size() >= 8)
        observanceYear_ = zoneText_.size();
    zoneText_.append(line.value);
    zoneText_ += "\r\n";
}

// Outlook starts the rules of its zones in 1601, and libical expands a zone's
// changes from the start of each rule: an endless rule begun before the
// earliest year is taken up in that year (on the same day and time; a leap
// year, for a start on 29 February), which changes nothing from then on.
void LineReader::finishObservance() {
    // Rules with a COUNT or UNTIL are left alone; a later start would shift the end of one with a
    // COUNT.
    if (!observanceEndless_ || observanceYear_ == std::string::npos) return;
    int year = 0;
    for (std::size_t i = observanceYear_; i < observanceYear_ + 4; ++i) {
        const char c = zoneText_[i];
        if (c < '0' || c > '9') return;
        year = year * 10 + (c - '0');
    }
    if (year >= earliestRuleYear_) return;
    const std::string earliest = std::to_string(earliestRuleYear_);
    // With 1972 as the earliest year, 16010101T020000 becomes 19720101T020000. Four characters
    // replace four, so the text keeps its length.
    if (earliest.size() == 4) zoneText_.replace(observanceYear_, 4, earliest);
}

// The components or properties of a kind, gathered before any is looked
// at: libical walks each component's children with one cursor of its own,
// which its getters move too (icalcomponent_get_dtstart looks for the
// DTSTART with it, and a walk of the RRULEs that asked for it began again
// there, for ever).
std::vector<icalcomponent*> componentsOf(icalcomponent* parent) {
    std::vector<icalcomponent*> all;
    for (icalcomponent* each = icalcomponent_get_first_component(parent, ICAL_ANY_COMPONENT);
         each != nullptr; each = icalcomponent_get_next_component(parent, ICAL_ANY_COMPONENT))
        all.push_back(each);
    return all;
}

std::vector<icalproperty*> propertiesOf(icalcomponent* component, icalproperty_kind kind) {
    std::vector<icalproperty*> all;
    for (icalproperty* each = icalcomponent_get_first_property(component, kind); each != nullptr;
         each = icalcomponent_get_next_property(component, kind))
        all.push_back(each);
    return all;
}

// The span of dates a VTIMEZONE's observances cover.
void coverageOf(icalcomponent* timezone, FileZone& zone) {
    bool any = false;
    std::int64_t first = 0;
    std::int64_t last = 0;
    const auto see = [&](icaltimetype time) {
        if (icaltime_is_null_time(time)) return;
        const std::int64_t day = dayNumberOf(dateOf(time));
        // The first date seen sets both ends, as the zeros they begin with are no real dates;
        // later ones widen the span.
        first = any ? std::min(first, day) : day;
        last = any ? std::max(last, day) : day;
        any = true;
    };
    for (icalcomponent* observance : componentsOf(timezone)) {
        const icaltimetype start = icalcomponent_get_dtstart(observance);
        see(start);
        for (icalproperty* rdate : propertiesOf(observance, ICAL_RDATE_PROPERTY))
            see(icalproperty_get_rdate(rdate).time);
        for (icalproperty* rrule : propertiesOf(observance, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
            if (!icaltime_is_null_time(rule.until)) {
                see(rule.until);
            } else if (rule.count > 0) {
                icaltimetype end = start;
                // The COUNT is taken as that many years: a start in 2007 with COUNT=5 lets the
                // span reach 2012.
                end.year += rule.count;
                see(end);
            } else {
                // There is no last date to see here; the flag tells that the zone goes on after
                // lastDay.
                zone.endless = true;
            }
        }
    }
    if (!any) return;
    zone.firstDay = static_cast<DayNumber>(first);
    zone.lastDay = static_cast<DayNumber>(last);
}

void LineReader::finishZone() {
    // A zone without a name could not be referred to by any event, so it is left out without a
    // note, as is one that libical cannot parse.
    if (zoneBad_ || zoneTzid_.empty()) return;
    ComponentPointer component(icalparser_parse_string(zoneText_.c_str()));
    if (!component || icalcomponent_isa(component.get()) != ICAL_VTIMEZONE_COMPONENT) return;
    FileZone zone;
    zone.tzid = zoneTzid_;
    zone.calendar = static_cast<int>(file_.calendars.size()) - 1;
    zone.line = zoneLine_;
    // Has to come before the component is released below, when the pointer becomes empty. The span
    // is that of the rewritten text, so an endless rule from 1601 counts from its raised year.
    coverageOf(component.get(), zone);
    icaltimezone* made = icaltimezone_new();
    // Zero means the component was not taken: the new zone is freed here, and the component is
    // freed by its own pointer.
    if (icaltimezone_set_component(made, component.get()) == 0) {
        icaltimezone_free(made, 1);
        return;
    }
    static_cast<void>(component.release());  // the zone owns it now
    zone.zone.reset(made);
    file_.zones.push_back(std::move(zone));
}

// BEGIN and END are followed whatever is open; other lines go to the innermost component. The
// DESCRIPTION or TRIGGER of an alarm is thus not taken for a property of its event.
void LineReader::take(const ContentLine& line) {
    if (equalsIgnoringCase(line.name, "BEGIN")) {
        begin(line);
        return;
    }
    if (equalsIgnoringCase(line.name, "END")) {
        end(line);
        return;
    }
    if (open_.empty()) return;
    switch (open_.back().part) {
        case Part::event:
            eventProperty(line);
            break;
        case Part::timezone:
        case Part::observance:
            zoneProperty(line);
            break;
        case Part::calendar:
            // The first X-WR-TIMEZONE with a value counts, being the zone for the calendar's times
            // that name none.
            if (equalsIgnoringCase(line.name, "X-WR-TIMEZONE") && !file_.calendars.empty() &&
                file_.calendars.back().floatingZone == noZone && !line.value.empty())
                file_.calendars.back().floatingZone = zoneIndex(line.value);
            break;
        case Part::other:
            break;
    }
}

bool LineReader::finish(int lastLine, ReadProblem& problem) {
    // Comes before the test for open components, so the problem found in a zone is reported even
    // if the file is cut short as well.
    if (zoneBad_) {
        problem = zoneProblem_;
        return false;
    }
    if (!open_.empty()) {
        // The outermost open component is named: a file that stops within an event misses
        // END:VCALENDAR.
        problem = {lastLine,
                   "the file ends before END:" + open_.front().name + ": it was cut short"};
        return false;
    }
    return true;
}

}  // namespace

bool readCalendar(std::string_view bytes, const ReadSettings& settings,
                  std::vector<Occurrence>& occurrences, ReadTally& tally, ReadProblem& problem) {
    if (!looksLikeCalendar(bytes, problem)) return false;
    FileRecords file;
    // Two years before the window, and a leap year; 1972 at the latest, for
    // times before the window are compared too (an override's shift).
    int earliestRuleYear = std::min(1972, settings.window.firstDate.year - 2);
    // Goes down to a multiple of four; adding 4 keeps the remainder from being negative for years
    // below zero. A window from 1903 gives 1901, then 1900, which is no leap year, so the next
    // line makes it 1896.
    earliestRuleYear -= ((earliestRuleYear % 4) + 4) % 4;
    if (earliestRuleYear % 100 == 0 && earliestRuleYear % 400 != 0) earliestRuleYear -= 4;
    // 1004 is the first leap year with four digits, and finishObservance can put in no other
    // length.
    LineReader reader(file, tally, std::max(earliestRuleYear, 1004));
    // A byte-order mark (Outlook's, or one of a UTF-16 file read as UTF-8)
    // is no part of the first line's name.
    const std::string_view text =
        bytes.starts_with(byteOrderMark) ? bytes.substr(byteOrderMark.size()) : bytes;
    const int lastLine =
        forEachContentLine(text, [&reader](const ContentLine& line) { reader.take(line); });
    if (!reader.finish(lastLine, problem)) return false;
    // Collected apart from the caller's list, which so stays untouched if the expansion fails
    // halfway.
    std::vector<Occurrence> found;
    if (!occurrencesOf(file, settings, found, tally, problem)) return false;
    // Sorted once the expansion has had the tally too. Being stable, it keeps notes on the same
    // line in the order in which they were made.
    std::stable_sort(tally.notes.begin(), tally.notes.end(),
                     [](const ReadNote& a, const ReadNote& b) { return a.line < b.line; });
    occurrences.insert(occurrences.end(), std::make_move_iterator(found.begin()),
                       std::make_move_iterator(found.end()));
    return true;
}

}  // namespace tovak::ics
