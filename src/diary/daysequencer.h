// Turning schedule lines into consecutive day blocks, from the start date to
// the last appointment, days without appointments included.
#pragma once

#include "calendar/calendar.h"
#include "diary/recorddate.h"
#include "notes/daynotes.h"
#include "text/linereader.h"
#include "writer/refillwriter.h"

namespace tovak {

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
};

DaySequencer makeDaySequencer(CalendarDate firstDay, const DayNoteTable& notes, RefillWriter& writer);

// Handles one schedule line: the blocks of the days up to its date, then its
// own item lines. Lines before the start or going back in time are left out.
void processScheduleLine(DaySequencer& run, const Line& line);

}  // namespace tovak
