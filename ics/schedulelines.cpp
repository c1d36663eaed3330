#include "schedulelines.h"

#include <map>
#include <utility>

#include "contentlines.h"
#include "digits.h"
#include "formats/scheduleline.h"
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

// The code point that the UTF-8 bytes at i begin, and how many bytes it
// takes; a byte that begins no well-formed character is taken alone, as
// noCodePoint.
constexpr char32_t noCodePoint = 0xFFFFFFFF;

char32_t codePointAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    length = 1;
    if (lead < 0x80) return lead;
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (size == 0 || lead > 0xF4 || i + size > text.size()) return noCodePoint;
    char32_t value = lead & (0x7F >> size);
    for (std::size_t k = 1; k < size; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return noCodePoint;
        value = value << 6 | (next & 0x3F);
    }
    length = size;
    return value;
}

constexpr char32_t zeroWidthJoiner = 0x200D;

// Code points that only change how the character before them is drawn:
// variation selectors, an emoji's skin tones, the keycap, the tags of a
// flag. Code page 932 has none of them.
bool changesTheOneBefore(char32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
}

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// The blocks of symbols and pictographs that a zero-width joiner joins into
// one emoji (elsewhere, as in Indic scripts, it joins letters that stay).
bool isPictograph(char32_t c) {
    return (c >= 0x2190 && c <= 0x2BFF) || (c >= 0x1F000 && c <= 0x1FAFF);
}

// An emoji that calendar apps build of several code points (✈️ with its
// variation selector, 👍🏻 with a skin tone, 👨‍👩‍👧 joined by zero-width
// joiners, the flag 🇯🇵 of two letters, the keycap 1️⃣) as the one
// character a reader sees: its first code point alone, which becomes one 〓
// (or stays, as the 1 of the keycap does).
std::string withEmojiAsOneCharacter(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool joinNext = false;  // after a zero-width joiner
    bool flagOpen = false;  // after the first letter of a flag
    for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
        const char32_t c = codePointAt(text, i, length);
        const bool joined = joinNext && isPictograph(c);
        joinNext = c == zeroWidthJoiner;  // drawn as nothing itself
        if (joined || joinNext || changesTheOneBefore(c)) continue;
        if (isRegionalIndicator(c)) {
            flagOpen = !flagOpen;
            if (!flagOpen) continue;  // the second letter of the flag
        } else {
            flagOpen = false;
        }
        out.append(text.substr(i, length));
    }
    return out;
}

}  // namespace

std::string lineText(const Occurrence& occurrence, bool withLocation, std::size_t& replaced) {
    std::string text = occurrence.summary;
    if (withLocation && !occurrence.location.empty()) {
        text += locationSeparator;
        text += occurrence.location;
    }
    ConvertedText converted = utf8ToCp932(withEmojiAsOneCharacter(withBlanksForControls(text)));
    replaced += converted.replaced;
    return std::move(converted.text);
}

std::string endText(int endMinute) {
    std::string text(endMark);
    appendDigits(text, endMinute / 60, 2);
    text += ':';
    appendDigits(text, endMinute % 60, 2);
    text += ' ';
    return text;
}

std::vector<std::string> scheduleLines(const std::vector<Occurrence>& occurrences,
                                       const DayWindow& window, bool withLocation,
                                       TextTally& tally) {
    std::vector<LineOrigin> origins;
    return scheduleLines(occurrences, window, LineSettings{withLocation, false}, tally, origins);
}

std::vector<std::string> scheduleLines(const std::vector<Occurrence>& occurrences,
                                       const DayWindow& window, const LineSettings& settings,
                                       TextTally& tally, std::vector<LineOrigin>& origins) {
    const std::vector<OccurrenceDay> days = daysInWindow(occurrences, window);
    // The same summary and location (the occurrences of one event) are
    // converted once for all the occurrences and days that share them; the
    // characters that became 〓 are counted in every line that holds them.
    struct Converted {
        std::string text;
        std::size_t replaced = 0;
    };
    std::vector<const Converted*> texts(occurrences.size(), nullptr);
    std::map<std::pair<std::string_view, std::string_view>, Converted> bySource;
    std::vector<std::string> lines;
    lines.reserve(days.size());
    origins.clear();
    origins.reserve(days.size());
    for (const OccurrenceDay& day : days) {
        const Occurrence& occurrence = occurrences[day.occurrence];
        // An overnight appointment's end is in its first line, as diary
        // users write it ("22:00 ～06:00"), and the morning after has none
        // of its own; where the first day is before the window, it has.
        if (settings.withEndTimes && endsOvernight(occurrence) &&
            day.day == dayNumberOf(occurrence.lastDate) && day.day > window.first)
            continue;
        if (texts[day.occurrence] == nullptr) {
            const auto [at, added] =
                bySource.try_emplace({occurrence.summary, occurrence.location});
            if (added)
                at->second.text = lineText(occurrence, settings.withLocation, at->second.replaced);
            texts[day.occurrence] = &at->second;
        }
        const Converted& converted = *texts[day.occurrence];
        if (converted.replaced > 0 && tally.replaced == 0) {
            tally.firstDate = day.date;
            tally.firstOccurrence = day.occurrence;
        }
        tally.replaced += converted.replaced;
        std::string text;
        if (settings.withEndTimes && day.startMinute != allDay && occurrence.endMinute != noEnd)
            text = endText(occurrence.endMinute);
        text += converted.text;
        if (textStart - 1 + text.size() > lineCapacity && tally.cut++ == 0) {
            tally.firstCutDate = day.date;
            tally.firstCutOccurrence = day.occurrence;
        }
        lines.push_back(writeScheduleLine(day.date, day.startMinute, text));
        origins.push_back(
            {day.occurrence, static_cast<int>(day.day - dayNumberOf(occurrence.firstDate))});
    }
    return lines;
}

}  // namespace tovak::ics
