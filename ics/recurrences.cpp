// The occurrences of the events a file holds: one event of several copies,
// its overrides, its rules followed within a budget of steps, its dates and
// exceptions, each time in the zone its TZID names.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <utility>

#include "cli/messages.h"
#include "eventrecords.h"
#include "eventtimes.h"
#include "libical.h"
#include "zones.h"

namespace tovak::ics {

namespace {

// Local times run up to 14 hours from UTC: the occurrences of two days
// either side of the window are followed so that none that reaches it is
// missed, and left out afterwards when they do not.
constexpr int marginDays = 2;

// The zone a TZID names in one calendar of the file: its own VTIMEZONE (or
// another calendar's of that name), else the IANA database's.
struct Resolved {
    icaltimezone* zone = nullptr;
    const FileZone* own = nullptr;
    icaltimezone* builtin = nullptr;
};

class Zones {
  public:
    Zones(const FileRecords& file, ReadTally& tally) : file_(file), tally_(tally) {}

    // The time of the value with the zone it names; a date, a UTC time and a
    // floating time (also one of an unknown TZID) as they are, except that a
    // floating time of a calendar with X-WR-TIMEZONE is in that zone.
    icaltimetype zoned(const TimeValue& value, int calendar, int line) {
        icaltimetype time = value.time();
        // libical's zones end with the rules it follows; a later time would
        // have it expand the zone's changes for centuries, for nothing.
        if (time.year > lastYearFollowed) time.zone = nullptr;
        if (time.is_date || time.zone != nullptr) return time;
        const int tzid = value.zone != noZone
                             ? value.zone
                             : file_.calendars[static_cast<std::size_t>(calendar)].floatingZone;
        if (tzid == noZone) return time;
        const Resolved& resolved = resolve(calendar, tzid, line);
        if (resolved.zone == nullptr) return time;
        time.zone = resolved.zone;
        return covering(time, line);
    }

    // The time in the zone of the IANA database where its file's VTIMEZONE
    // of that name does not reach its date and differs from it there.
    icaltimetype covering(icaltimetype time, int line) {
        if (time.is_date || time.zone == nullptr) return time;
        const auto found = byZone_.find(time.zone);
        if (found == byZone_.end()) return time;
        const Resolved& resolved = found->second;
        if (resolved.own == nullptr || resolved.builtin == nullptr) return time;
        const DayNumber day = dayNumberOf(dateOf(time));
        const FileZone& own = *resolved.own;
        if (day >= own.firstDay && (own.endless || day <= own.lastDay)) return time;
        int daylight = 0;
        if (icaltimezone_get_utc_offset(own.zone.get(), &time, &daylight) ==
            icaltimezone_get_utc_offset(resolved.builtin, &time, &daylight))
            return time;
        if (std::find(told_.begin(), told_.end(), &own) == told_.end()) {
            told_.push_back(&own);
            tally_.notes.push_back(
                {line, "the VTIMEZONE '" + cli::messageText(own.tzid) + "' (line " +
                           std::to_string(own.line) + ") does not reach " +
                           std::to_string(time.year) + "-" + twoDigits(time.month) + "-" +
                           twoDigits(time.day) +
                           ": the IANA zone of that name is used for the dates it does not reach"});
        }
        time.zone = resolved.builtin;
        return time;
    }

  private:
    static std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

    const Resolved& resolve(int calendar, int tzid, int line) {
        const auto key = std::make_pair(calendar, tzid);
        if (const auto known = cache_.find(key); known != cache_.end()) return known->second;
        const std::string& name = file_.tzids[static_cast<std::size_t>(tzid)];
        Resolved resolved;
        for (const FileZone& zone : file_.zones) {
            if (zone.tzid != name) continue;
            if (resolved.own == nullptr || zone.calendar == calendar) resolved.own = &zone;
            if (zone.calendar == calendar) break;
        }
        resolved.builtin = builtinZone(name);
        resolved.zone = resolved.own != nullptr ? resolved.own->zone.get() : resolved.builtin;
        if (resolved.zone != nullptr && resolved.zone != icaltimezone_get_utc_timezone() &&
            tally_.namedZone.empty())
            tally_.namedZone = name;
        if (resolved.zone == nullptr) {
            std::vector<UnknownZone>& unknown = tally_.unknownZones;
            if (std::none_of(unknown.begin(), unknown.end(),
                             [&name](const UnknownZone& z) { return z.tzid == name; }))
                unknown.push_back({name, line});
        } else {
            byZone_.emplace(resolved.zone, resolved);
        }
        return cache_.emplace(key, resolved).first->second;
    }

    const FileRecords& file_;
    ReadTally& tally_;
    std::map<std::pair<int, int>, Resolved> cache_;
    std::map<const icaltimezone*, Resolved> byZone_;
    std::vector<const FileZone*> told_;
};

// Whether the first copy of an event gives way to the second: the higher
// SEQUENCE, then the later LAST-MODIFIED, then DTSTAMP, then the later in
// the file (the second).
bool givesWayTo(const EventRecord& first, const EventRecord& second) {
    if (first.sequence != second.sequence) return first.sequence < second.sequence;
    if (first.lastModified != second.lastModified) return first.lastModified < second.lastModified;
    if (first.stamp != second.stamp) return first.stamp < second.stamp;
    return true;
}

// One occurrence to be: its start, its length, and the event whose texts it
// shows (an override's for the instances a RANGE=THISANDFUTURE moved).
struct Instance {
    icaltimetype start;
    Length length;
    const EventRecord* texts = nullptr;
    std::int64_t instant = 0;
    std::string identity;  // its start in the series, as instanceOf gives it
};

// Which occurrence of a recurring event starts at the time, as its
// RECURRENCE-ID names it, the same for the series and for an override of it:
// YYYYMMDD for a date, a zoned time in UTC, a floating time as written.
std::string instanceOf(icaltimetype time) {
    if (!time.is_date && time.zone != nullptr && !icaltime_is_utc(time))
        time = icaltime_convert_to_zone(time, icaltimezone_get_utc_timezone());
    const StringPointer text(icaltime_as_ical_string_r(time));
    return text.get();
}

// The steps of libical's iterator each frequency takes, in seconds, and
// what each costs against the budget.
struct StepCost {
    std::int64_t seconds;
    std::int64_t weight;
};

StepCost stepCostOf(icalrecurrencetype_frequency frequency) {
    switch (frequency) {
        case ICAL_SECONDLY_RECURRENCE:
            return {1, 2};
        case ICAL_MINUTELY_RECURRENCE:
            return {60, 2};
        case ICAL_HOURLY_RECURRENCE:
            return {3600, 2};
        case ICAL_DAILY_RECURRENCE:
            return {secondsPerDay, 2};
        case ICAL_WEEKLY_RECURRENCE:
            return {std::int64_t{7} * secondsPerDay, 3};
        case ICAL_MONTHLY_RECURRENCE:
            return {std::int64_t{28} * secondsPerDay, 24};
        default:
            return {std::int64_t{365} * secondsPerDay, 8};
    }
}

// Whether every occurrence of the rule has the time of day of DTSTART: a
// daily or longer rule that sets no hour, minute or second.
bool keepsTimeOfDay(const icalrecurrencetype& recurrence) {
    return recurrence.freq >= ICAL_DAILY_RECURRENCE && recurrence.freq <= ICAL_YEARLY_RECURRENCE &&
           recurrence.by_hour[0] == ICAL_RECURRENCE_ARRAY_MAX &&
           recurrence.by_minute[0] == ICAL_RECURRENCE_ARRAY_MAX &&
           recurrence.by_second[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

icaltimetype later(icaltimetype time, std::int64_t seconds) {
    icaltime_adjust(&time, static_cast<int>(seconds / secondsPerDay), 0, 0,
                    static_cast<int>(seconds % secondsPerDay));
    return time;
}

enum class Followed { whole, tooMany, tooLong };

// Whether the rule's BYMONTHDAY names no day that any of its months has
// (30 February, 31 April): no day ever matches, whatever its other parts
// narrow it to, and libical's iterator looks for one month by month up to
// the last year it follows inside a single step, outside any budget.
bool namesNoDayOfItsMonths(const icalrecurrencetype& rule) {
    if (rule.freq < ICAL_DAILY_RECURRENCE || rule.freq > ICAL_YEARLY_RECURRENCE ||
        rule.by_month_day[0] == ICAL_RECURRENCE_ARRAY_MAX ||
        rule.by_year_day[0] != ICAL_RECURRENCE_ARRAY_MAX ||
        rule.by_week_no[0] != ICAL_RECURRENCE_ARRAY_MAX)
        return false;
    static constexpr int longestMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const auto monthHasADay = [&rule](int month) {
        if (month < 1 || month > 12)
            return true;  // a leap month of another calendar: asked of libical
        for (int i = 0;
             i < ICAL_BY_MONTHDAY_SIZE && rule.by_month_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
            const int day = rule.by_month_day[i];
            if (std::abs(day) <= longestMonth[month - 1]) return true;
        }
        return false;
    };
    if (rule.by_month[0] == ICAL_RECURRENCE_ARRAY_MAX) {
        for (int month = 1; month <= 12; ++month)
            if (monthHasADay(month)) return false;
        return true;
    }
    for (int i = 0; i < ICAL_BY_MONTH_SIZE && rule.by_month[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        if (monthHasADay(rule.by_month[i])) return false;
    return true;
}

// The rule's starts from the window's start (or DTSTART, for a rule with
// COUNT, which counts from there) to its end, within the budget: libical's
// iterator is told to stop there (UNTIL), for it looks at every step of the
// frequency between two occurrences. cutShort is set when the rule runs on
// past the last year libical follows.
Followed followRule(icalrecurrencetype rule, icaltimetype start, icaltimetype windowStart,
                    icaltimetype windowEnd, bool windowPastLastYear, std::int64_t& budget,
                    std::vector<icaltimetype>& starts, bool& cutShort) {
    const int count = rule.count;
    rule.count = 0;  // counted here, for libical takes no UNTIL beside a COUNT
    if (count == 0 && !icaltime_is_null_time(rule.until) &&
        icaltime_compare(rule.until, windowStart) < 0)
        return Followed::whole;
    const bool fromWindow = count == 0 && icaltime_compare(start, windowStart) < 0;
    const icaltimetype from = fromWindow ? windowStart : start;
    icaltimetype end = windowEnd;
    const icaltimetype lastFollowed = dayLike(start, {lastYearFollowed, 12, 31}, 0);
    bool pastLastYear = false;
    if (icaltime_compare(end, lastFollowed) > 0) {
        end = lastFollowed;
        pastLastYear = windowPastLastYear;
    }
    if (!icaltime_is_null_time(rule.until) && icaltime_compare(rule.until, end) < 0) {
        end = rule.until;
        pastLastYear = false;
    }
    const StepCost cost = stepCostOf(rule.freq);
    const std::int64_t stride = cost.seconds * std::max<std::int64_t>(1, rule.interval);
    const std::int64_t span = std::max<std::int64_t>(0, instantOf(end) - instantOf(from));
    const std::int64_t allowed = std::max<std::int64_t>(0, budget) / cost.weight;
    const bool limited = span / stride > allowed;
    if (limited) end = later(from, allowed * stride);
    rule.until = start.is_date ? asDate(end) : end;
    // Such a rule gives DTSTART alone, as libical's iterator does: DTSTART
    // first, then nothing.
    if (namesNoDayOfItsMonths(rule)) {
        if (!fromWindow && icaltime_compare(start, windowStart) >= 0) starts.push_back(start);
        return Followed::whole;
    }
    RecurIteratorPointer iterator(icalrecur_iterator_new(rule, start));
    if (!iterator) return Followed::whole;  // a rule libical cannot follow gives DTSTART alone
    if (fromWindow) icalrecur_iterator_set_start(iterator.get(), from);
    // libical moves an occurrence that falls into a daylight-saving gap
    // (02:30 on the night the clocks go forward) an hour on, and carries
    // that hour on to the next occurrence: the time of DTSTART is put back.
    const bool sameTime = !start.is_date && keepsTimeOfDay(rule);
    // Each occurrence costs too: a rule of many in a step (every minute of
    // every day) stays within the budget.
    const std::int64_t yieldCost = 2;
    const std::int64_t mostYields = std::max<std::int64_t>(0, budget) / yieldCost;
    int yields = 0;
    icaltimetype position = from;
    while (count == 0 || yields < count) {
        icaltimetype next = icalrecur_iterator_next(iterator.get());
        if (icaltime_is_null_time(next)) break;
        if (++yields > mostYields) return Followed::tooLong;
        position = next;
        if (starts.size() >= mostOccurrencesOfAnEvent) return Followed::tooMany;
        if (icaltime_compare(next, windowStart) < 0) continue;
        if (sameTime) {
            next.hour = start.hour;
            next.minute = start.minute;
            next.second = start.second;
        }
        starts.push_back(next);
    }
    const bool counted = count > 0 && yields == count;
    const icaltimetype reached = counted ? position : end;
    budget -=
        std::max<std::int64_t>(0, instantOf(reached) - instantOf(from)) / stride * cost.weight +
        yields * yieldCost;
    if (limited && !counted) return Followed::tooLong;
    if (pastLastYear && !counted) cutShort = true;
    return Followed::whole;
}

// A rule as written, with escaped separators ("FREQ=DAILY\;COUNT=10", as
// some programs write it) read as plain ones.
icalrecurrencetype ruleOf(const RuleText& text, ReadTally& tally) {
    std::string written = text.text;
    if (written.find('\\') != std::string::npos) {
        std::erase(written, '\\');
        tally.notes.push_back({text.line, "the RRULE '" + cli::messageText(text.text) +
                                              "' has escaped separators: read as '" +
                                              cli::messageText(written) + "'"});
    }
    icalrecurrencetype rule = icalrecurrencetype_from_string(written.c_str());
    if (rule.freq == ICAL_NO_RECURRENCE)
        tally.notes.push_back(
            {text.line, "the RRULE '" + cli::messageText(text.text) +
                            "' cannot be read: the event's first occurrence alone is imported"});
    return rule;
}

// The EXDATEs and the RECURRENCE-IDs of an event's overrides, to look up:
// a date names the occurrence of its day, a time the occurrence at its
// instant.
struct Exclusions {
    std::vector<std::int64_t> instants;  // of the times
    std::vector<DayNumber> days;         // of the dates
    std::vector<DayNumber> anyDays;      // of the dates and of the times as written

    void add(icaltimetype time) {
        const DayNumber day = dayNumberOf(dateOf(time));
        anyDays.push_back(day);
        if (time.is_date) {
            days.push_back(day);
        } else {
            instants.push_back(instantOf(time));
        }
    }
    void sort() {
        for (auto* list : {&days, &anyDays}) std::sort(list->begin(), list->end());
        std::sort(instants.begin(), instants.end());
    }
    bool names(const Instance& instance) const {
        const DayNumber day = dayNumberOf(dateOf(instance.start));
        if (instance.start.is_date) return std::binary_search(anyDays.begin(), anyDays.end(), day);
        return std::binary_search(instants.begin(), instants.end(), instance.instant) ||
               std::binary_search(days.begin(), days.end(), day);
    }
};

class Expansion {
  public:
    Expansion(FileRecords& file, const ReadSettings& settings, std::vector<Occurrence>& found,
              ReadTally& tally, ReadProblem& problem)
        : file_(file),
          settings_(settings),
          found_(found),
          tally_(tally),
          problem_(problem),
          zones_(file, tally),
          budget_(settings.ruleSteps) {}

    bool run();

  private:
    struct Chosen {
        const EventRecord* event = nullptr;
        icaltimetype recurrenceId;
        std::size_t index = 0;
    };

    icaltimetype zoned(const TimeValue& value, const EventRecord& event) {
        return zoned(value, event.calendar, event.line);
    }
    icaltimetype zoned(const TimeValue& value, int calendar, int line) {
        return zones_.zoned(value, calendar, line);
    }
    icaltimetype startOf(const EventRecord& event);
    Length lengthOf(const EventRecord& event, icaltimetype start);
    bool expandMaster(const EventRecord& master, const std::vector<const Chosen*>& overrides);
    bool emit(const Instance& instance, const EventRecord& texts, const EventRecord& event);
    bool refuse(const EventRecord& event, const std::string& why) {
        problem_ = {event.line, "the event \"" + cli::messageText(event.summary) + "\" " + why};
        return false;
    }

    FileRecords& file_;
    const ReadSettings& settings_;
    std::vector<Occurrence>& found_;
    ReadTally& tally_;
    ReadProblem& problem_;
    Zones zones_;
    std::int64_t budget_ = 0;
    bool toldCutShort_ = false;
    std::vector<icaltimetype> starts_;
    std::vector<Instance> instances_;
};

icaltimetype Expansion::startOf(const EventRecord& event) {
    icaltimetype start = zoned(event.start, event);
    // A time with a date for its end, as some servers write days off: the
    // days from the start's date.
    if (!start.is_date && event.end.given() && event.end.isDate) start = asDate(start);
    return start;
}

Length Expansion::lengthOf(const EventRecord& event, icaltimetype start) {
    if (event.end.given()) return lengthUntil(start, zoned(event.end, event));
    if (event.hasDuration) return lengthOfDuration(start, event.duration);
    return {};
}

bool Expansion::emit(const Instance& instance, const EventRecord& texts, const EventRecord& event) {
    Occurrence occurrence = occurrenceAt(zones_.covering(instance.start, texts.line),
                                         instance.length, settings_.shownZone);
    // A zone of the file with nonsense in its rules can give times that are
    // no date at all.
    if (!isPlainDate(occurrence.firstDate) || !isPlainDate(occurrence.lastDate)) return true;
    if (!reachesWindow(occurrence, settings_.window)) return true;
    if (found_.size() == mostOccurrencesOfAFile) {
        problem_ = {texts.line,
                    "the events give more than " + std::to_string(mostOccurrencesOfAFile) +
                        " occurrences in the window: import a shorter one (--from, --to)"};
        return false;
    }
    occurrence.summary = texts.summary;
    occurrence.location = texts.location;
    occurrence.line = texts.line;
    occurrence.uid = event.uid;
    occurrence.instance = instance.identity;
    found_.push_back(std::move(occurrence));
    return true;
}

bool Expansion::expandMaster(const EventRecord& master,
                             const std::vector<const Chosen*>& overrides) {
    const icaltimetype start = startOf(master);
    const Length length = lengthOf(master, start);
    // The instances RANGE=THISANDFUTURE moves, by the override's start.
    std::vector<std::pair<icaltimetype, const Chosen*>> moves;
    std::int64_t mostShift = 0;
    Exclusions excluded;
    for (const Chosen* chosen : overrides) {
        excluded.add(chosen->recurrenceId);
        if (!chosen->event->thisAndFuture) continue;
        // On the clock of the master's zone, as its instances are.
        icaltimetype from = chosen->recurrenceId;
        if (!from.is_date && start.zone != nullptr)
            from = icaltime_convert_to_zone(from, const_cast<icaltimezone*>(start.zone));
        moves.emplace_back(from, chosen);
        mostShift = std::max(mostShift, std::abs(instantOf(startOf(*chosen->event)) -
                                                 instantOf(chosen->recurrenceId)));
    }
    std::sort(moves.begin(), moves.end(),
              [](const auto& a, const auto& b) { return instantOf(a.first) < instantOf(b.first); });
    const Repeats none;
    const Repeats& repeats = master.repeats ? *master.repeats : none;
    for (const TimeValue& exdate : repeats.excluded) excluded.add(zoned(exdate, master));
    excluded.sort();

    const int reach =
        length.days + length.nominalDays + static_cast<int>(length.seconds / secondsPerDay);
    const int shiftDays = static_cast<int>(mostShift / secondsPerDay) + 1;
    const icaltimetype windowStart =
        dayLike(start, settings_.window.firstDate, -(reach + marginDays + shiftDays));
    const icaltimetype windowEnd =
        dayLike(start, settings_.window.lastDate, marginDays + shiftDays);

    starts_.clear();
    starts_.push_back(start);
    bool cutShort = false;
    for (const RuleText& text : repeats.rules) {
        const icalrecurrencetype rule = ruleOf(text, tally_);
        if (rule.freq == ICAL_NO_RECURRENCE) continue;
        switch (followRule(rule, start, windowStart, windowEnd,
                           settings_.window.lastDate.year > lastYearFollowed, budget_, starts_,
                           cutShort)) {
            case Followed::whole:
                break;
            case Followed::tooMany:
                return refuse(
                    master,
                    "repeats more than " + std::to_string(mostOccurrencesOfAnEvent) +
                        " times up to the end of the window: import a shorter one (--from, --to)");
            case Followed::tooLong:
                return refuse(
                    master, "has rules that take more than " + std::to_string(settings_.ruleSteps) +
                                " steps to follow up to the end of the window (RRULE at line " +
                                std::to_string(text.line) +
                                "): import a shorter one (--from, --to)");
        }
    }
    if (cutShort && !toldCutShort_) {
        toldCutShort_ = true;
        tally_.notes.push_back(
            {master.line, "its rule and those of any later event are followed to " +
                              std::to_string(lastYearFollowed) +
                              "-12-31, the last day libical follows rules to"});
    }
    instances_.clear();
    std::transform(starts_.begin(), starts_.end(), std::back_inserter(instances_),
                   [&](const icaltimetype& each) {
                       return Instance{each, length, &master, 0, {}};
                   });
    std::transform(repeats.dates.begin(), repeats.dates.end(), std::back_inserter(instances_),
                   [&](const TimeValue& rdate) {
                       return Instance{zoned(rdate, master), length, &master, 0, {}};
                   });
    for (const PeriodValue& period : repeats.periods) {
        const icaltimetype periodStart = zoned(period.start, master);
        const Length own = period.end.given() ? lengthUntil(periodStart, zoned(period.end, master))
                                              : lengthOfDuration(periodStart, period.duration);
        instances_.push_back({periodStart, own, &master, 0, {}});
    }
    if (instances_.size() > mostOccurrencesOfAnEvent)
        return refuse(
            master, "repeats more than " + std::to_string(mostOccurrencesOfAnEvent) +
                        " times up to the end of the window: import a shorter one (--from, --to)");
    for (Instance& instance : instances_) instance.instant = instantOf(instance.start);
    std::erase_if(instances_,
                  [&excluded](const Instance& instance) { return excluded.names(instance); });
    std::stable_sort(instances_.begin(), instances_.end(),
                     [](const Instance& a, const Instance& b) { return a.instant < b.instant; });
    instances_.erase(
        std::unique(instances_.begin(), instances_.end(),
                    [](const Instance& a, const Instance& b) { return a.instant == b.instant; }),
        instances_.end());
    const bool recurs =
        !repeats.rules.empty() || !repeats.dates.empty() || !repeats.periods.empty();
    for (Instance& instance : instances_) {
        if (recurs) instance.identity = instanceOf(instance.start);
        // The last move at or before the instance, if any.
        const auto move = std::upper_bound(
            moves.begin(), moves.end(), instance.instant,
            [](std::int64_t at, const auto& m) { return at < instantOf(m.first); });
        if (move != moves.begin()) {
            const auto& [from, chosen] = *std::prev(move);
            const EventRecord& by = *chosen->event;
            if (by.cancelled) continue;
            icaltimetype moved = startOf(by);
            const std::int64_t after = wallSeconds(instance.start) - wallSeconds(from);
            moved = later(moved, after);
            instance.start = moved;
            instance.length = lengthOf(by, moved);
            instance.texts = &by;
        }
        if (!emit(instance, *instance.texts, master)) return false;
    }
    return true;
}

bool Expansion::run() {
    // The zone the first calendar's X-WR-TIMEZONE names, unless UTC: only a
    // name to tell the user of.
    if (!file_.calendars.empty() && file_.calendars.front().floatingZone != noZone) {
        const std::string& zone =
            file_.tzids[static_cast<std::size_t>(file_.calendars.front().floatingZone)];
        if (zone != "UTC" && zone != "Etc/UTC" && zone != "GMT" && zone != "Etc/GMT")
            tally_.namedZone = zone;
    }
    // The copies of each event, and of each override, to choose from.
    std::map<std::string_view, std::size_t> masters;  // UID -> index of the event
    std::map<std::pair<std::string_view, std::int64_t>, std::size_t>
        changes;                  // UID, instant -> index into changed
    std::vector<Chosen> changed;  // the overrides
    std::vector<bool> wins(file_.events.size(), true);
    for (std::size_t i = 0; i < file_.events.size(); ++i) {
        const EventRecord& event = file_.events[i];
        if (event.uid.empty()) continue;
        std::size_t* other = nullptr;
        if (event.recurrenceId.given()) {
            const icaltimetype id = zoned(event.recurrenceId, event);
            const auto key = std::make_pair(std::string_view(event.uid), instantOf(id));
            auto [at, added] = changes.emplace(key, changed.size());
            if (added) {
                changed.push_back({&event, id, i});
                continue;
            }
            Chosen& before = changed[at->second];
            if (!givesWayTo(*before.event, event)) {
                wins[i] = false;
                continue;
            }
            wins[before.index] = false;
            before = {&event, id, i};
            continue;
        }
        auto [at, added] = masters.emplace(event.uid, i);
        if (!added) other = &at->second;
        if (other == nullptr) continue;
        if (givesWayTo(file_.events[*other], event)) {
            wins[*other] = false;
            *other = i;
        } else {
            wins[i] = false;
        }
    }
    std::map<std::string_view, std::vector<const Chosen*>> overridesOf;
    for (const auto& [key, index] : changes) overridesOf[key.first].push_back(&changed[index]);

    const std::vector<const Chosen*> none;
    for (std::size_t i = 0; i < file_.events.size(); ++i) {
        if (!wins[i]) continue;
        const EventRecord& event = file_.events[i];
        if (event.recurrenceId.given()) {
            // An override is the one occurrence it replaces, whatever rules it has.
            if (event.cancelled) continue;
            const icaltimetype start = startOf(event);
            const Instance instance{start, lengthOf(event, start), &event, 0,
                                    instanceOf(zoned(event.recurrenceId, event))};
            if (!emit(instance, event, event)) return false;
            continue;
        }
        if (event.cancelled) continue;
        const auto overrides = overridesOf.find(event.uid);
        if (!expandMaster(event, event.uid.empty() || overrides == overridesOf.end()
                                     ? none
                                     : overrides->second))
            return false;
    }
    return true;
}

}  // namespace

bool occurrencesOf(FileRecords& file, const ReadSettings& settings, std::vector<Occurrence>& found,
                   ReadTally& tally, ReadProblem& problem) {
    Expansion expansion(file, settings, found, tally, problem);
    return expansion.run();
}

}  // namespace tovak::ics
