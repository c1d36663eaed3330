#include "run/conversion.h"

#include <utility>

#include "notes/daynotes.h"
#include "platform/console.h"
#include "run/messages.h"
#include "run/options.h"
#include "writer/sequencing.h"

namespace tovak {

RefillWriter convertSchedule(InputFile& schedule, InputFile& events, OutputFile refill,
                             RunSettings settings, CalendarDate today) {
    const DayNoteTable notes = loadDayNotes(events, today);
    closeInputFile(events);
    RefillWriter writer = makeRefillWriter(std::move(refill), settings.lineWidth, settings.pageLength);
    ConversionState state;
    state.today = today;
    DaySequencer run{settings, state, notes, writer};
    std::string_view line;
    while (readLine(schedule, line)) processScheduleLine(run, line, schedule.controlBytesInLine);
    writeSeparator(writer);
    return writer;
}

namespace {

// All three opens are tried, so that the output is created (and then
// removed) even when an input is missing.
void reportOpenFailure(const OutputFile& refill) {
    consoleWarningStyle();
    consoleLine(openFailedMessage);
    consoleBell();
    consoleLine(runStoppedMessage);
    deleteOutputFile(refill);
    consoleNormalStyle();
}

}  // namespace

// The options are checked before any file is opened, so that a bad one
// leaves the last refill file as it was.
int runConversion(std::string_view commandTail, CalendarDate today) {
    startConsole();
    const auto settings = parseOptions(commandTail);
    if (!settings) {
        printUsage();
        return exitBadOption;
    }
    InputFile schedule;
    InputFile events;
    OutputFile refill;
    const bool scheduleOpen = openInputFile(scheduleFileName, schedule);
    const bool eventsOpen = openInputFile(eventFileName, events);
    const bool refillOpen = openOutputFile(refillFileName, refill);
    if (!scheduleOpen || !eventsOpen || !refillOpen) {
        reportOpenFailure(refill);
        return exitOpenFailed;
    }
    RefillWriter writer = convertSchedule(schedule, events, std::move(refill), *settings, today);
    closeInputFile(schedule);
    closeOutputFile(writer.output);
    consoleLine(completedMessage);
    return 0;
}

}  // namespace tovak
