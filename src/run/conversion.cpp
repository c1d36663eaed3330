#include "run/conversion.h"

#include <utility>

#include "diary/daysequencer.h"
#include "notes/eventfile.h"
#include "platform/console.h"
#include "run/messages.h"
#include "run/options.h"

namespace tovak {

RefillWriter convertSchedule(LineReader& schedule, LineReader& events, OutputBuffer refill,
                             const RunSettings& settings, CalendarDate today) {
    const DayNoteTable notes = loadDayNotes(
        events, today, settings.lawHolidays ? NationalHolidays::byLaw : NationalHolidays::builtIn);
    closeInputFile(events.file);
    RefillWriter writer = makeRefillWriter(std::move(refill), settings.lineWidth, settings.pageLength);
    const CalendarDate firstDay = settings.startState == StartState::Given ? settings.startDate : today;
    DaySequencer run = makeDaySequencer(firstDay, notes, writer);
    Line line;
    while (readLine(schedule, line)) processScheduleLine(run, line);
    writeRule(writer);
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
    LineReader schedule;
    LineReader events;
    OutputFile refill;
    const int scheduleError = openInputFile(scheduleFileName, schedule.file);
    const int eventsError = openInputFile(eventFileName, events.file);
    const int refillError = openOutputFile(refillFileName, refill);
    if (scheduleError != openedFine || eventsError != openedFine || refillError != openedFine) {
        reportOpenFailure(refill);
        return exitOpenFailed;
    }
    RefillWriter writer = convertSchedule(schedule, events, fileOutput(std::move(refill)), *settings, today);
    closeInputFile(schedule.file);
    closeOutput(writer.output);
    consoleLine(completedMessage);
    return 0;
}

}  // namespace tovak
