// An import into a schedule file that an earlier import of the same
// calendars wrote into: the calendars' own lines follow the app (moved,
// changed, removed, added), and every other line stays as it is, in its
// order. The state beside the schedule says which lines are whose.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "importstate.h"
#include "occurrences.h"

namespace tovak::ics {

// A line of this import, in the schedule's order: the calendar it comes from
// (an index into the identities) and what it stands for, byHand false.
struct NewLine {
    std::size_t calendar = 0;
    ImportedLine line;
};

enum class LineChangeKind { moved, changed, removed };

// A line of the schedule that the import moves, changes or removes.
struct LineChange {
    LineChangeKind kind = LineChangeKind::changed;
    std::string before;
    std::string after;  // empty for a removal
};

// A line an earlier import wrote that is no longer in the schedule as it
// was written, found by this import: the user changed or deleted it, and it
// is left to them. appChanged: the event changed in the app too, and its new
// line is added.
struct ByHandLine {
    std::size_t calendar = 0;
    std::string line;
    bool appChanged = false;
};

// A line that was in the schedule before the import that paired it (found),
// whose event changed, moved or went in the app: it is the user's, left as
// it is and no longer the calendar's. now: the event's new line, added
// beside it (empty when the event went).
struct ReleasedLine {
    std::size_t calendar = 0;
    std::string line;
    std::string now;
};

struct SyncedSchedule {
    std::string bytes;
    ImportState state;
    std::size_t added = 0;
    std::size_t alreadyThere = 0;
    std::size_t moved = 0;
    std::size_t changed = 0;
    std::size_t removed = 0;
    std::vector<LineChange> changes;  // in the schedule's order of the new lines, then removals
    std::vector<ByHandLine> byHand;
    std::vector<ReleasedLine> released;
};

// The schedule after the import of the calendars' new lines (each line in
// the bytes the file takes): for each calendar, a line of the state's that
// stands for the same day of the same occurrence of the same event (or,
// inside the window, the same event) is changed in place, or moved to its new
// date's place; one inside the window that the calendar no longer gives is
// removed; the rest are added where a merge puts them, a line already there
// that no import claims being taken as this one's, found. A found line is
// never changed, moved or removed: when its event does so, it is released
// and the event's new line added beside it. A line of the state that
// is no longer in the schedule is left to the user (byHand) and not written
// again while the app's line for it stays the same. Lines outside the window
// and the lines of other calendars stay as they are; a calendar new to the
// state that gives no line gets no record. With replace, the new
// lines alone, and the state of these calendars alone.
SyncedSchedule syncSchedule(std::string_view existing, const ImportState& state,
                            const std::vector<std::string>& identities,
                            const std::vector<NewLine>& lines, const DayWindow& window,
                            bool replace);

}  // namespace tovak::ics
