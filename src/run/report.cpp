#include "run/report.h"

#include <algorithm>
#include <iterator>

#include "platform/files.h"
#include "run/messages.h"
#include "text/bytestring.h"

namespace tovak {

namespace {

std::string number(std::uint64_t value) { return std::to_string(value); }

// YYYY/MM/DD, as a schedule line and the /S option write a date.
std::string dateText(CalendarDate date) {
    BoundedString text;
    appendDate(text, date.year, date.month, date.day, '/');
    return std::string(text.text());
}

// A text from an input file as the console shows it: a control byte (an
// escape sequence would drive the terminal) becomes '?'. No byte of a
// double-byte character is one.
std::string printable(std::string_view text) {
    std::string shown(text);
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
    return shown;
}

// "  5行目「2027/02/30 10:00」：その月にない日です"
std::string slipLine(const NamedSlip& slip) {
    return "  " + number(slip.line) + std::string(slipLineOpenText) + printable(slip.start) +
           std::string(slipLineCloseText) + std::string(lineFormWords(slip.form).sjis);
}

}  // namespace

std::vector<std::string> leftOutReport(const LineTally& tally) {
    std::vector<std::string> lines;
    if (tally.beforeStart.count > 0) {
        lines.push_back(std::string(beforeStartText) + number(tally.beforeStart.count) +
                        std::string(linesFirstText) + number(tally.beforeStart.firstLine) +
                        std::string(lineCloseText));
    }
    if (tally.backInTime.count > 0) {
        lines.push_back(std::string(backInTimeText) + number(tally.backInTime.count) +
                        std::string(linesFirstText) + number(tally.backInTime.firstLine) +
                        std::string(lineCommaText) + number(tally.behindLine) +
                        std::string(lineOfText) + dateText(tally.behindDate) +
                        std::string(earlierCloseText));
    }
    // Every line that holds anything was before the start.
    if (tally.nothingWritten &&
        (tally.beforeStart.count > 0 || tally.slips.undatedBeforeStart > 0)) {
        std::string line(nothingWrittenText);
        if (tally.startHintKnown)
            line += std::string(startHintText) + "/S" + dateText(tally.startHint);
        lines.push_back(line);
    }
    if (tally.longestEmptyRun > longEmptyRunDays) {
        lines.push_back(std::string(longEmptyRunText) +
                        number(static_cast<std::uint64_t>(tally.longestEmptyRun)) +
                        std::string(daysOpenText) + number(tally.emptyRunLine) +
                        std::string(lineOfText) + dateText(tally.emptyRunDate) +
                        std::string(untilCloseText));
    }
    if (tally.hiddenNotes > 0) {
        lines.push_back(std::string(hiddenNotesText) + number(tally.hiddenNotes) +
                        std::string(notesFirstText) + dateText(tally.hiddenDate) +
                        std::string(commaText) + printable(tally.shownNote) +
                        std::string(shownNoteText) + printable(tally.hiddenNote) +
                        std::string(hiddenNoteCloseText));
    }
    return lines;
}

std::vector<std::string> slipReport(const LineTally& tally) {
    const SlipLines& slips = tally.slips;
    std::vector<std::string> lines;
    if (slips.count == 0) return lines;
    lines.push_back(std::string(slipsText) + number(slips.count) + std::string(linesFirstText) +
                    number(slips.first.front().line) + std::string(lineCloseText));
    std::transform(slips.first.begin(), slips.first.end(), std::back_inserter(lines), slipLine);
    if (slips.count > slips.first.size())
        lines.push_back("  " + std::string(moreSlipsText) +
                        number(slips.count - slips.first.size()) + std::string(linesText));
    return lines;
}

std::optional<std::string> lawHolidaysHint(const LineTally& tally, bool lawHolidays) {
    if (lawHolidays || tally.nothingWritten || tally.lastDay < dayNumberOf(builtInHolidaysOutdated))
        return std::nullopt;
    return std::string(builtInHolidaysText) +
           number(static_cast<std::uint64_t>(builtInHolidaysOutdated.year)) +
           std::string(lawHolidaysHintText);
}

std::optional<std::string> daysOffHint(const LineTally& tally, CalendarDate today) {
    if (tally.daysOffOfTodaysYear == 0 || tally.nothingWritten) return std::nullopt;
    const CalendarDate first = dateOfDay(tally.startDay);
    const CalendarDate last = dateOfDay(tally.lastDay);
    if (first.year <= today.year && last.year >= today.year) return std::nullopt;
    const std::string yearDigits = std::to_string(first.year % 100 + 100).substr(1);
    return std::string(daysOffWithoutYearText) + number(tally.daysOffOfTodaysYear) +
           std::string(daysOffCountText) + number(static_cast<std::uint64_t>(today.year)) +
           std::string(daysOffOfThisYearText) + "H 01/05'" + yearDigits +
           std::string(daysOffWithYearText);
}

std::string utf8Warning(std::string_view fileName) {
    return std::string(fileName) + std::string(utf8InputText);
}

std::string utf8ReadNote(std::string_view fileName) {
    return std::string(fileName) + std::string(utf8ReadText);
}

std::string utf16Warning(std::string_view fileName) {
    return std::string(fileName) + std::string(utf16InputText);
}

std::string utf16ReadNote(std::string_view fileName) {
    return std::string(fileName) + std::string(utf16ReadText);
}

std::optional<std::string> missingCharactersLine(std::string_view fileName,
                                                 const MissingCharacters& missing) {
    if (missing.count == 0) return std::nullopt;
    return std::string(fileName) + std::string(missingCharactersText) + number(missing.count) +
           std::string(charactersFirstText) + number(missing.firstLine) +
           std::string(lineCloseText);
}

std::string openFailureLine(std::string_view fileName, int error) {
    return std::string(fileName) + ": " + systemErrorText(error);
}

std::string sameFileLine(std::string_view outputName, std::string_view inputName) {
    return std::string(outputName) + ": " + std::string(inputName) + std::string(sameFileText);
}

std::string otherRunWritingLine(std::string_view outputName, int waitSeconds) {
    return std::string(outputName) + ": " + std::string(otherRunWritingText) +
           std::to_string(waitSeconds) + std::string(secondsAtMostText);
}

std::string otherRunHeldLine(std::string_view outputName, int waitSeconds) {
    return std::string(outputName) + ": " + std::string(otherRunText) +
           std::to_string(waitSeconds) + std::string(otherRunHeldText);
}

}  // namespace tovak
