// Turning schedule lines into consecutive day blocks, from the start date to
// the last appointment, days without appointments included.
#pragma once

#include <string_view>

#include "calendar/calendar.h"
#include "notes/daynotes.h"
#include "run/settings.h"
#include "writer/refillwriter.h"

namespace tovak {

struct ConversionState {
    CalendarDate cursorDate;          // the last day that got a block with an item
    DayNumber previousDayNumber = 0;  // dayNumberOf(cursorDate)
    bool started = false;             // the first line has fixed the start
    CalendarDate today;               // the clock's date, the start when /S is not given
    // The date bytes (1-10) of the last line read and what they were read as:
    // the lines of one day share them, and need not be read again.
    char lastDateBytes[10] = {};
    bool lastDateKnown = false;
    CalendarDate lastDate;
    DayNumber lastDay = 0;
};

// Everything one schedule line is converted with.
struct DaySequencer {
    RunSettings& settings;
    ConversionState& state;
    const DayNoteTable& notes;
    RefillWriter& writer;
};

// Handles one schedule line: the blocks of the days up to its date, then its
// own item lines. Lines before the start or going back in time are left out.
// A line known to hold no control bytes needs no look for form feeds.
void processScheduleLine(DaySequencer& run, std::string_view line, bool mayHoldControlBytes = true);

// Writes the blocks of the count days after the cursor date.
void writeFillDays(DaySequencer& run, DayNumber count);

}  // namespace tovak
