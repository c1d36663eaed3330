#include "run/conversion.h"

#include <string>
#include <utility>

#include "diary/daysequencer.h"
#include "notes/eventfile.h"
#include "platform/console.h"
#include "platform/errorreport.h"
#include "platform/files.h"
#include "run/messages.h"
#include "run/options.h"
#include "run/report.h"
#include "text/utf8input.h"

namespace tovak {

RefillWriter convertSchedule(LineReader& schedule, LineReader& events, OutputBuffer refill,
                             const RunSettings& settings, CalendarDate today, LineTally* tally) {
    const DayNoteTable notes = loadDayNotes(
        events, today, settings.lawHolidays ? NationalHolidays::byLaw : NationalHolidays::builtIn);
    closeInputFile(events.file);
    RefillWriter writer =
        makeRefillWriter(std::move(refill), settings.lineWidth, settings.pageLength);
    const CalendarDate firstDay =
        settings.startState == StartState::given ? settings.startDate : today;
    DaySequencer run = makeDaySequencer(firstDay, notes, writer);
    Line line;
    while (readLine(schedule, line)) processScheduleLine(run, line);
    writeRule(writer);
    if (tally != nullptr) {
        *tally = finalTally(run);
        tally->daysOffOfTodaysYear = notes.daysOffOfTodaysYear;
    }
    return writer;
}

namespace {

// The error numbers of the three opens.
struct OpenErrors {
    int schedule = openedFine;
    int events = openedFine;
    int refill = openedFine;
};

// All three opens are tried, so that the output is created (and then
// removed) even when an input is missing. A refill file that could not be
// opened because it may not be written stays as it is: it is the user's
// last diary, and on a POSIX system a file that may not be written can
// still be deleted. The two messages are followed by the reason for each
// file that could not be opened.
void reportOpenFailure(const LineReader& schedule, const LineReader& events,
                       const OutputFile& refill, const OpenErrors& errors) {
    consoleWarningStyle();
    consoleLine(openFailedMessage);
    consoleBell();
    consoleLine(runStoppedMessage);
    if (!isWriteDenied(errors.refill)) deleteOutputFile(refill);
    consoleNormalStyle();
    if (errors.schedule != openedFine)
        consoleLine(openFailureLine(schedule.file.name, errors.schedule));
    if (errors.events != openedFine) consoleLine(openFailureLine(events.file.name, errors.events));
    if (errors.refill != openedFine) consoleLine(openFailureLine(refill.name, errors.refill));
}

// The input that the refill file would overwrite, being the same file by
// another name or through a link; null for none. Told before the refill
// file is opened, for the open empties it.
const InputFile* inputUnderOutput(const LineReader& schedule, const LineReader& events) {
    const std::string refill = findFileName(refillFileName);
    for (const InputFile* input : {&schedule.file, &events.file})
        if (input->handle.isOpen() && sameFile(refill, input->name)) return input;
    return nullptr;
}

// The two messages, as for a file that cannot be opened, and the line that
// says why; every file stays as it was.
void reportSameFile(const std::string& input) {
    consoleWarningStyle();
    consoleLine(openFailedMessage);
    consoleBell();
    consoleLine(runStoppedMessage);
    consoleNormalStyle();
    consoleLine(sameFileLine(findFileName(refillFileName), input));
}

// An input read as UTF-8 text (its bytes from the first beyond ASCII look
// like UTF-8), or that begins with a UTF-16 byte-order mark, is read as such,
// and the user is told so. Where the system cannot convert it, it is read as
// it stands after a warning.
void noteCharset(const LineReader& input, InputCharset charset) {
    switch (charset) {
        case InputCharset::shiftJis:
        case InputCharset::asciiSoFar:
            break;
        case InputCharset::utf8:
            consoleLine(utf8ReadNote(input.file.name));
            break;
        case InputCharset::utf8Unconverted:
            consoleLine(utf8Warning(input.file.name));
            break;
        case InputCharset::utf16:
            consoleLine(utf16ReadNote(input.file.name));
            break;
        case InputCharset::utf16Unconverted:
            consoleLine(utf16Warning(input.file.name));
            break;
    }
}

// The charset of an input that was ASCII in all of its first chunk is
// chosen as the reading comes to its first byte beyond ASCII: told after
// the conversion.
struct ChosenCharsets {
    InputCharset schedule;
    InputCharset events;
};

ChosenCharsets chooseCharsets(LineReader& schedule, LineReader& events) {
    const ChosenCharsets chosen{chooseInputCharset(schedule), chooseInputCharset(events)};
    noteCharset(schedule, chosen.schedule);
    noteCharset(events, chosen.events);
    return chosen;
}

void noteCharsetsChosenLate(const LineReader& schedule, const LineReader& events,
                            ChosenCharsets atStart) {
    if (atStart.schedule == InputCharset::asciiSoFar)
        noteCharset(schedule, chosenInputCharset(schedule));
    if (atStart.events == InputCharset::asciiSoFar) noteCharset(events, chosenInputCharset(events));
}

void reportMissingCharacters(const LineReader& input) {
    if (const auto line = missingCharactersLine(input.file.name, missingCharacters(input)))
        consoleLine(*line);
}

// How long a run waits for another conversion that is writing the refill
// file. The conversions users run take well under a second and a large one
// several: half a minute lets a few large ones queued before this run finish,
// and is short of leaving the user wondering whether the run has hung (a run
// stopped with Ctrl-Z holds the file until it goes on). It is the wait of an
// import for the schedule, so both programs wait alike.
constexpr int refillLockWaitSeconds = 30;

// Takes the turn on the refill file of that name, so that two runs at once in
// one folder never write into one file: the second waits for the first and
// then writes a whole file of its own. A note says so when another run holds
// it. False where the other still held it after the wait: the two messages,
// as for a file that cannot be opened, and the line that says why; every file
// stays as it was. A lock that cannot be made (a folder in which no new file
// may be made) leaves the run to go on without it, as it went before; a
// device or a pipe is written as it stands, with no lock file made beside it.
bool takeRefillTurn(const std::string& name, FileLock& lock) {
    if (readableOnce(name)) return true;
    int error = lockFile(name, lock, 0);
    // On Windows the lock file of the run before may be going away at this
    // moment, which looks like a refusal for as long: tried again for a while.
    if (error != 0 && error != lockBusy) error = lockFile(name, lock, 1);
    if (error == lockBusy) {
        consoleLine(otherRunWritingLine(name, refillLockWaitSeconds));
        error = lockFile(name, lock, refillLockWaitSeconds);
    }
    if (error != lockBusy) return true;
    consoleWarningStyle();
    consoleLine(openFailedMessage);
    consoleBell();
    consoleLine(runStoppedMessage);
    consoleNormalStyle();
    consoleLine(otherRunHeldLine(name, refillLockWaitSeconds));
    return false;
}

}  // namespace

// The options are checked before any file is opened, so that a bad one
// leaves the last refill file as it was.
int runConversion(std::string_view typedTail, CalendarDate today) {
    startConsole();
    // An argument is shown back in a refusal as it was typed.
    const std::string commandTail = consoleTypedText(typedTail);
    const InfoRequest request = infoRequest(commandTail);
    if (request != InfoRequest::none) {
        const int error = request == InfoRequest::help ? printHelp() : printVersion();
        if (error == 0) return 0;
        // What was asked for did not arrive: said, and not reported as done.
        consoleText(runtimeErrorReason("write the standard output", systemErrorText(error)));
        return exitInfoNotWritten;
    }
    std::string refusal;
    const auto settings = parseOptions(commandTail, &refusal);
    if (!settings) {
        printUsage();
        consoleLine(refusal);
        return exitBadOption;
    }
    // The turn on the refill file, held until the run ends; the system lets
    // it go however the run ends.
    FileLock refillTurn;
    LineReader schedule;
    LineReader events;
    OutputFile refill;
    OpenErrors errors;
    errors.schedule = openInputFile(scheduleFileName, schedule.file);
    errors.events = openInputFile(eventFileName, events.file);
    if (const InputFile* input = inputUnderOutput(schedule, events)) {
        reportSameFile(input->name);
        return exitOpenFailed;
    }
    if (!takeRefillTurn(findFileName(refillFileName), refillTurn)) return exitOpenFailed;
    errors.refill = openOutputFile(refillFileName, refill);
    if (errors.schedule != openedFine || errors.events != openedFine ||
        errors.refill != openedFine) {
        reportOpenFailure(schedule, events, refill, errors);
        return exitOpenFailed;
    }
    const ChosenCharsets charsets = chooseCharsets(schedule, events);
    LineTally tally;
    RefillWriter writer =
        convertSchedule(schedule, events, fileOutput(std::move(refill)), *settings, today, &tally);
    closeInputFile(schedule.file);
    closeOutput(writer.output);
    noteCharsetsChosenLate(schedule, events, charsets);
    reportMissingCharacters(schedule);
    reportMissingCharacters(events);
    for (const std::string& line : leftOutReport(tally)) consoleLine(line);
    consoleLine(completedMessage);
    if (const auto hint = lawHolidaysHint(tally, settings->lawHolidays)) consoleLine(*hint);
    for (const std::string& line : slipReport(tally)) consoleLine(line);
    if (const auto hint = daysOffHint(tally, today)) consoleLine(*hint);
    return 0;
}

}  // namespace tovak
