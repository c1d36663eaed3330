#include "schedulelines.h"

#include "contentlines.h"
#include "digits.h"
#include "platform/charset.h"
#include "text/bytestring.h"

namespace tovak::ics {

namespace {

constexpr std::string_view locationSeparator = " @ ";

// CR LF counts as one line break; a no-break space (which code page 932
// lacks) is a blank too.
std::string withBlanksForControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text.substr(i, noBreakSpace.size()) == noBreakSpace) {
            out += ' ';
            i += noBreakSpace.size() - 1;
            continue;
        }
        out += (byte < 0x20 || byte == 0x7F) ? ' ' : text[i];
    }
    return out;
}

}  // namespace

std::string lineStart(CalendarDate date, int startMinute) {
    std::string start;
    start.reserve(17);
    appendDigits(start, date.year, 4);
    start += '/';
    appendDigits(start, date.month, 2);
    start += '/';
    appendDigits(start, date.day, 2);
    start += ' ';
    if (startMinute == allDay) {
        start += "      ";
    } else {
        appendDigits(start, startMinute / 60, 2);
        start += ':';
        appendDigits(start, startMinute % 60, 2);
        start += ' ';
    }
    return start;
}

std::string lineText(const Occurrence& occurrence, bool withLocation, TextTally& tally) {
    std::string text = occurrence.summary;
    if (withLocation && !occurrence.location.empty()) {
        text += locationSeparator;
        text += occurrence.location;
    }
    ConvertedText converted = utf8ToCp932(withBlanksForControls(text));
    if (converted.replaced > 0) {
        if (tally.replaced == 0) {
            tally.firstDate = occurrence.firstDate;
            tally.firstSummary = occurrence.summary;
        }
        tally.replaced += converted.replaced;
    }
    return std::move(converted.text);
}

std::string scheduleLine(std::string_view start, std::string_view text) {
    std::string line;
    line.reserve(start.size() + text.size());
    line += start;
    line += text;
    line.resize(cutToCapacity(line, lineCapacity).size());
    return line;
}

std::vector<std::string> scheduleLines(const std::vector<Occurrence>& occurrences, const DayWindow& window,
                                       bool withLocation, TextTally& tally) {
    const std::vector<OccurrenceDay> days = daysInWindow(occurrences, window);
    // Each occurrence's text is converted once, for all of its days.
    std::vector<std::string> texts(occurrences.size());
    std::vector<bool> converted(occurrences.size(), false);
    std::vector<std::string> lines;
    lines.reserve(days.size());
    for (const OccurrenceDay& day : days) {
        if (!converted[day.occurrence]) {
            texts[day.occurrence] = lineText(occurrences[day.occurrence], withLocation, tally);
            converted[day.occurrence] = true;
        }
        lines.push_back(scheduleLine(lineStart(day.date, day.startMinute), texts[day.occurrence]));
    }
    return lines;
}

}  // namespace tovak::ics
