#include "schedulesync.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "schedulefile.h"

namespace tovak::ics {

namespace {

constexpr std::size_t none = SIZE_MAX;

// A line of the state, and where it stands in the schedule (none: not there
// as it was written).
struct OldLine {
    const ImportedLine* line = nullptr;
    std::size_t at = none;
    bool paired = false;
};

// Indices taken in their order, by a key: each key holds the first index
// not taken yet, and each index the next of the same key, so that no key
// keeps a list of its own.
template <typename Key, typename Hash = std::hash<Key>>
class IndexChains {
  public:
    explicit IndexChains(std::size_t indices) : next_(indices, none) { heads_.reserve(indices); }
    // Indices are added in increasing order.
    void add(const Key& key, std::size_t index) {
        const auto [at, added] = heads_.try_emplace(key, Chain{index, index});
        if (added) return;
        next_[at->second.last] = index;
        at->second.last = index;
    }
    // The first index of the key not taken yet (none: there is none left).
    std::size_t take(const Key& key) {
        const auto found = heads_.find(key);
        if (found == heads_.end() || found->second.first == none) return none;
        const std::size_t index = found->second.first;
        found->second.first = next_[index];
        return index;
    }

  private:
    struct Chain {
        // cppcheck-suppress unusedStructMember ; read through the map's values
        std::size_t first;
        // cppcheck-suppress unusedStructMember
        std::size_t last;
    };
    std::unordered_map<Key, Chain, Hash> heads_;
    std::vector<std::size_t> next_;
};

// The positions of the schedule's lines by their text; each is claimed once,
// in the file's order.
class LinePositions {
  public:
    explicit LinePositions(const SplitFile& file) : chains_(file.lines.size()) {
        for (std::size_t i = 0; i < file.lines.size(); ++i) chains_.add(file.lines[i].text, i);
    }
    std::size_t claim(std::string_view text) { return chains_.take(text); }

  private:
    IndexChains<std::string_view> chains_;
};

bool dayOf(std::string_view line, DayNumber& day) {
    CalendarDate date;
    if (!readScheduleDate(line, date)) return false;
    day = dayNumberOf(date);
    return true;
}

bool sameDate(std::string_view a, std::string_view b) {
    DayNumber first = 0;
    DayNumber second = 0;
    return dayOf(a, first) && dayOf(b, second) && first == second;
}

bool inWindow(std::string_view line, const DayWindow& window) {
    DayNumber day = 0;
    return dayOf(line, day) && day >= window.first && day <= window.last;
}

// What a step of the pairing finds a line by: its UID, its instance and its
// day; its UID alone; or its bytes. The views are into the lines themselves.
struct LineKey {
    std::string_view first;
    std::string_view second;
    int day = 0;
    bool operator==(const LineKey&) const = default;
};

struct LineKeyHash {
    std::size_t operator()(const LineKey& key) const {
        const std::hash<std::string_view> hash;
        return hash(key.first) ^ (hash(key.second) * 31) ^ static_cast<std::size_t>(key.day);
    }
};

// The lines of the state (indices into them) that one step of the pairing
// finds by the same key, taken in their order.
using CandidateMap = IndexChains<LineKey, LineKeyHash>;
using KeyOfLine = std::optional<LineKey> (*)(const ImportedLine& line);

// Pairs each new line that has none yet with the next of the candidates of
// its key (none: not looked for in this step).
void pairBy(CandidateMap& candidates, const std::vector<const NewLine*>& news,
            std::vector<OldLine>& old, std::vector<std::size_t>& pairOf, KeyOfLine keyOfNew) {
    for (std::size_t i = 0; i < news.size(); ++i) {
        if (pairOf[i] != none) continue;
        const std::optional<LineKey> key = keyOfNew(news[i]->line);
        if (!key) continue;
        const std::size_t candidate = candidates.take(*key);
        if (candidate == none) continue;
        pairOf[i] = candidate;
        old[candidate].paired = true;
    }
}

// Pairs each new line with the state's line for the same day of the same
// occurrence of the same event, wherever it stands; then the rest, inside the
// window, with the state's lines of the same event in their order (an event
// moved in the app whose instances changed); last, any line with the
// state's line of the same bytes.
std::vector<std::size_t> paired(const std::vector<const NewLine*>& news, std::vector<OldLine>& old,
                                const DayWindow& window) {
    std::vector<std::size_t> pairOf(news.size(), none);
    const KeyOfLine uidKey = [](const ImportedLine& line) -> std::optional<LineKey> {
        if (line.uid.empty()) return std::nullopt;
        return LineKey{line.uid, line.instance, line.day};
    };
    const KeyOfLine uidOnly = [](const ImportedLine& line) -> std::optional<LineKey> {
        if (line.uid.empty()) return std::nullopt;
        return LineKey{line.uid, {}, 0};
    };
    const KeyOfLine bytes = [](const ImportedLine& line) -> std::optional<LineKey> {
        return LineKey{line.line, {}, 0};
    };

    CandidateMap byKey(old.size());
    for (std::size_t i = 0; i < old.size(); ++i)
        if (const auto key = uidKey(*old[i].line)) byKey.add(*key, i);
    pairBy(byKey, news, old, pairOf, uidKey);

    CandidateMap byUid(old.size());
    for (std::size_t i = 0; i < old.size(); ++i)
        if (!old[i].paired && !old[i].line->uid.empty() && inWindow(old[i].line->line, window))
            byUid.add(*uidOnly(*old[i].line), i);
    pairBy(byUid, news, old, pairOf, uidOnly);

    CandidateMap byText(old.size());
    for (std::size_t i = 0; i < old.size(); ++i)
        if (!old[i].paired) byText.add(*bytes(*old[i].line), i);
    pairBy(byText, news, old, pairOf, bytes);
    return pairOf;
}

}  // namespace

SyncedSchedule syncSchedule(std::string_view existing, const ImportState& state,
                            const std::vector<std::string>& identities,
                            const std::vector<NewLine>& lines, const DayWindow& window,
                            bool replace) {
    SyncedSchedule synced;
    std::vector<std::vector<const NewLine*>> byCalendar(identities.size());
    for (const NewLine& line : lines) byCalendar[line.calendar].push_back(&line);

    if (replace) {
        for (std::size_t c = 0; c < identities.size(); ++c) {
            CalendarRecord calendar{identities[c], {}, {}};
            if (const CalendarRecord* old = findCalendar(state, identities[c]))
                calendar.fields = old->fields;
            for (const NewLine* line : byCalendar[c]) calendar.lines.push_back(line->line);
            synced.state.calendars.push_back(std::move(calendar));
        }
        std::vector<std::string> texts(lines.size());
        std::transform(lines.begin(), lines.end(), texts.begin(),
                       [](const NewLine& line) { return line.line.line; });
        synced.bytes = joinScheduleLines(texts);
        synced.added = lines.size();
        return synced;
    }

    const SplitFile file = splitLines(existing);
    const std::size_t count = file.lines.size();
    std::vector<bool> deleted(count, false);
    std::vector<bool> replaced(count, false);
    std::vector<std::string> replacement(count);
    // The new lines to put in, by their index in lines (the schedule's order).
    std::vector<std::pair<std::size_t, std::string_view>> inserts;

    // Every line of the state finds its own in the schedule first, those of
    // the other calendars too, so that no import takes another's line.
    LinePositions positions(file);
    std::vector<std::vector<OldLine>> olds(state.calendars.size());
    for (std::size_t c = 0; c < state.calendars.size(); ++c) {
        olds[c].reserve(state.calendars[c].lines.size());
        for (const ImportedLine& line : state.calendars[c].lines)
            olds[c].push_back({&line, positions.claim(line.line), false});
    }

    // The other calendars as they were; those imported get their lines below.
    synced.state.calendars.reserve(state.calendars.size() + identities.size());
    for (const CalendarRecord& calendar : state.calendars) {
        const bool imported =
            std::find(identities.begin(), identities.end(), calendar.identity) != identities.end();
        synced.state.calendars.push_back(
            imported ? CalendarRecord{calendar.identity, calendar.fields, {}} : calendar);
    }
    for (std::size_t c = 0; c < identities.size(); ++c) {
        std::size_t oldCalendar = 0;
        while (oldCalendar < state.calendars.size() &&
               state.calendars[oldCalendar].identity != identities[c])
            ++oldCalendar;
        const bool known = oldCalendar < state.calendars.size();
        std::vector<OldLine> noLines;
        std::vector<OldLine>& old = known ? olds[oldCalendar] : noLines;
        const std::vector<const NewLine*>& news = byCalendar[c];
        const std::vector<std::size_t> pairOf = paired(news, old, window);

        std::vector<ImportedLine> records;
        records.reserve(news.size() + old.size());
        auto insert = [&](const NewLine* line) {
            inserts.emplace_back(static_cast<std::size_t>(line - lines.data()), line->line.line);
        };
        auto noteByHand = [&](const ImportedLine& line, bool appChanged) {
            synced.byHand.push_back({c, line.line, appChanged});
        };
        for (std::size_t i = 0; i < news.size(); ++i) {
            const NewLine* line = news[i];
            const std::string& text = line->line.line;
            if (pairOf[i] == none) {
                records.push_back(line->line);
                if (positions.claim(text) != none) {
                    ++synced.alreadyThere;  // there already, from no import of this state
                    records.back().found = true;
                } else {
                    insert(line);
                    ++synced.added;
                }
                continue;
            }
            const OldLine& before = old[pairOf[i]];
            const std::string& was = before.line->line;
            if (before.at == none) {
                // The user changed or deleted the line: theirs, unless the
                // app has changed the event since.
                if (text == was) {
                    if (!before.line->byHand && !before.line->found)
                        noteByHand(*before.line, false);
                    records.push_back(*before.line);
                    records.back().byHand = true;
                    records.back().found = false;
                } else {
                    noteByHand(*before.line, true);
                    insert(line);
                    ++synced.added;
                    records.push_back(line->line);
                }
                continue;
            }
            if (text == was) {
                ++synced.alreadyThere;
                records.push_back(line->line);
                records.back().found = before.line->found;
                continue;
            }
            if (before.line->found) {
                // The user's line stays as it is; the event's new one comes in.
                synced.released.push_back({c, was, text});
                insert(line);
                ++synced.added;
            } else if (sameDate(text, was)) {
                replaced[before.at] = true;
                replacement[before.at] = text;
                ++synced.changed;
                synced.changes.push_back({LineChangeKind::changed, was, text});
            } else {
                deleted[before.at] = true;
                insert(line);
                ++synced.moved;
                synced.changes.push_back({LineChangeKind::moved, was, text});
            }
            records.push_back(line->line);
        }
        for (const OldLine& line : old) {
            if (line.paired) continue;
            if (!inWindow(line.line->line, window)) {
                records.push_back(*line.line);  // not looked at by this import
            } else if (line.at != none && line.line->found) {
                synced.released.push_back({c, line.line->line, {}});
            } else if (line.at != none) {
                deleted[line.at] = true;
                ++synced.removed;
                synced.changes.push_back({LineChangeKind::removed, line.line->line, {}});
            } else if (!line.line->byHand && !line.line->found) {
                noteByHand(*line.line, false);  // gone from the app as well: nothing to keep
            }
        }
        if (known) {
            synced.state.calendars[oldCalendar].lines = std::move(records);
        } else if (!records.empty()) {
            // A calendar new to the state that gives no line has nothing in
            // the schedule to keep a record of.
            synced.state.calendars.push_back({identities[c], {}, std::move(records)});
        }
    }

    std::vector<KeptLine> kept;
    kept.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (deleted[i]) continue;
        const FileLine& line = file.lines[i];
        kept.push_back({replaced[i] ? std::string_view(replacement[i]) : line.text,
                        line.whole.substr(line.text.size())});
    }
    std::sort(inserts.begin(), inserts.end());
    std::vector<std::string_view> adding;
    adding.reserve(inserts.size());
    for (const auto& [index, text] : inserts) adding.push_back(text);
    synced.bytes = withLinesInserted(kept, adding, file.tail);
    return synced;
}

}  // namespace tovak::ics
