// Turning schedule lines into consecutive day blocks, from the start date to
// the last appointment, days without appointments included.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar.h"
#include "diary/recorddate.h"
#include "formats/scheduleline.h"
#include "notes/daynotes.h"
#include "text/linereader.h"
#include "writer/refillwriter.h"

namespace tovak {

// Lines left out for one reason: how many, and the first one's line number.
struct LeftOutLines {
    std::uint64_t count = 0;
    std::uint64_t firstLine = 0;
};

// A line that is not in the organiser's form, as it is named to the user.
struct NamedSlip {
    std::uint64_t line = 0;
    std::string start;  // its first slipShownBytes bytes, whole characters
    LineForm form = LineForm::wellFormed;
};

// Lines not in the organiser's form: how many, and the first few by name.
// They are laid out, or left out, as the conversion rules give them; the
// count tells the user where the diary may look wrong.
struct SlipLines {
    static constexpr std::size_t named = 5;
    std::uint64_t count = 0;
    std::uint64_t undatedBeforeStart = 0;  // of them, left out before the start
    std::vector<NamedSlip> first;
};

// What the user is told after the conversion: the lines left out, and the
// longest run of days without appointments. Lines count from 1, as an
// editor counts them; a line of nothing but blanks and control bytes holds
// no appointment and is never counted as left out. Kept as the lines go by,
// at the cost of one count a line, a note a day, and more only for a line
// left out.
struct LineTally {
    std::uint64_t lineNumber = 0;  // the line being handled
    std::uint64_t dayLine = 0;     // the line that opened the last day written
    DayNumber startDay = 0;        // the start date's day number, once fixed

    LeftOutLines beforeStart;      // dated before the start date (a real date)
    bool startHintKnown = false;   // one of them has a real date:
    CalendarDate startHint;        // the first such, where /S would start
    LeftOutLines backInTime;       // dated earlier than a line before them
    std::uint64_t behindLine = 0;  // the line the first of them falls behind
    CalendarDate behindDate;       // and its date

    DayNumber longestEmptyRun = 0;   // days without appointments in a row
    std::uint64_t emptyRunLine = 0;  // the line whose day ends that run
    CalendarDate emptyRunDate;       // and its date

    SlipLines slips;  // not in the organiser's form

    std::uint64_t hiddenNotes = 0;  // notes hidden behind an earlier one of their day
    CalendarDate hiddenDate;        // the first day with one
    std::string shownNote;          // the name printed on it
    std::string hiddenNote;         // and the first note it hid

    // Set at the end.
    bool nothingWritten = false;            // no line got into the diary
    DayNumber lastDay = 0;                  // the diary's last day, when it has one
    std::uint32_t daysOffOfTodaysYear = 0;  // the event file's, dated in today's year
};

// Everything the day sequence is written with, and where it stands.
struct DaySequencer {
    CalendarDate firstDay;  // the day the diary starts on: /S, or the clock's today
    const DayNoteTable& notes;
    RefillWriter& writer;

    CalendarDate cursorDate;  // the last day that got a block
    DayNumber cursorDay = 0;  // dayNumberOf(cursorDate)
    bool started = false;     // the first line has fixed the start
    // The start is fixed and no line has been written yet: a line dated the
    // day before the start is left out then.
    bool startPending = false;
    RecordDateReader dates;
    LineTally tally;
};

DaySequencer makeDaySequencer(CalendarDate firstDay, const DayNoteTable& notes,
                              RefillWriter& writer);

// Handles one schedule line: the blocks of the days up to its date, then its
// own item lines. Lines before the start or going back in time are left out
// and counted.
void processScheduleLine(DaySequencer& run, const Line& line);

// The day's note, if it has one, with the notes it hides counted.
std::optional<std::string_view> countedDayNote(DaySequencer& run, CalendarDate date);

// The tally once every line has been handled.
LineTally finalTally(const DaySequencer& run);

}  // namespace tovak
