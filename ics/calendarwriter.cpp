#include "calendarwriter.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "contentlines.h"
#include "digits.h"
#include "eventtimes.h"
#include "formats/eventfile.h"
#include "libical.h"
#include "platform/charset.h"
#include "schedulefile.h"
#include "schedulelines.h"
#include "text/bytestring.h"

namespace tovak::ics {

namespace {

constexpr std::string_view productId = "PRODID:-//tovak//tovak-ics " TOVAK_VERSION "//EN";
constexpr std::string_view uidDomain = "@tovak-ics";

// 64-bit FNV-1a: the UID of a line depends on its bytes alone.
std::uint64_t lineHash(std::string_view source, std::string_view text) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    auto mix = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001B3ULL;
        }
    };
    mix(source);
    mix(std::string_view("\0", 1));
    mix(text);
    return hash;
}

void appendHex(std::string& out, std::uint64_t value) {
    constexpr std::string_view hexDigits = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4) out += hexDigits[(value >> shift) & 0xF];
}

void appendDate(std::string& out, CalendarDate date) {
    appendDigits(out, date.year, 4);
    appendDigits(out, date.month, 2);
    appendDigits(out, date.day, 2);
}

void appendTime(std::string& out, const icaltimetype& time) {
    appendDigits(out, time.year, 4);
    appendDigits(out, time.month, 2);
    appendDigits(out, time.day, 2);
    out += 'T';
    appendDigits(out, time.hour, 2);
    appendDigits(out, time.minute, 2);
    appendDigits(out, time.second, 2);
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

struct Writer {
    const ExportSettings& settings;
    std::string out;
    std::string stamp;  // the DTSTAMP line
    // How many lines of the same bytes came before, for the UID.
    std::unordered_map<std::uint64_t, int> seen;
    ExportTally& tally;
};

std::string utf8Of(std::string_view cp932, FileTally& tally, int line) {
    ConvertedText converted = cp932ToUtf8(cp932);
    if (converted.replaced > 0 && tally.replaced++ == 0) tally.firstReplacedLine = line;
    return std::move(converted.text);
}

void beginEvent(Writer& writer, std::string_view source, std::string_view line) {
    const std::uint64_t hash = lineHash(source, line);
    const int repeat = ++writer.seen[hash];
    std::string uid = "UID:";
    appendHex(uid, hash);
    uid += '-';
    uid += std::to_string(repeat);
    uid += uidDomain;
    appendContentLine(writer.out, "BEGIN:VEVENT");
    appendContentLine(writer.out, uid);
    appendContentLine(writer.out, writer.stamp);
    ++writer.tally.events;
}

// Readers of iCalendar (libical among them) take the blanks off both ends
// of a value: those of a text are written as no-break spaces, which a
// calendar app shows as blanks and import reads as blanks again.
std::string withEndBlanksKept(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t lead = first == std::string_view::npos ? text.size() : first;
    const std::size_t last = text.find_last_not_of(' ');
    const std::size_t trail = last == std::string_view::npos ? 0 : text.size() - last - 1;
    std::string out;
    for (std::size_t i = 0; i < lead; ++i) out += noBreakSpace;
    if (lead < text.size()) out += text.substr(lead, text.size() - lead - trail);
    for (std::size_t i = 0; i < trail; ++i) out += noBreakSpace;
    return out;
}

void endEvent(Writer& writer, std::string_view summary) {
    appendContentLine(writer.out, "SUMMARY:" + escapedText(withEndBlanksKept(summary)));
    appendContentLine(writer.out, "END:VEVENT");
}

void appendAllDay(Writer& writer, CalendarDate date) {
    std::string start = "DTSTART;VALUE=DATE:";
    appendDate(start, date);
    std::string end = "DTEND;VALUE=DATE:";
    appendDate(end, nextDay(date));
    appendContentLine(writer.out, start);
    appendContentLine(writer.out, end);
}

// A timed event that lasts --duration minutes, or until endMinute counted
// from its day's midnight when the line gives its end.
void appendTimed(Writer& writer, CalendarDate date, int hour, int minute, int endMinute) {
    icaltimetype start = icaltime_null_time();
    start.year = date.year;
    start.month = date.month;
    start.day = date.day;
    start.hour = hour;
    start.minute = minute;
    icaltimetype end = start;
    icaltime_adjust(
        &end, 0, 0,
        endMinute == noEnd ? writer.settings.durationMinutes : endMinute - (hour * 60 + minute), 0);
    // An appointment of the schedule belongs to its day: one of --duration
    // ends at midnight at the latest, which does not reach the next day.
    if (endMinute == noEnd && icaltime_compare_date_only(end, start) > 0) {
        end = start;
        icaltime_adjust(&end, 1, -hour, -minute, 0);
    }
    const bool utc = writer.settings.zone == icaltimezone_get_utc_timezone();
    const std::string zoned =
        writer.settings.zone != nullptr && !utc ? ";TZID=" + writer.settings.zoneName : "";
    std::string startLine = "DTSTART" + zoned + ":";
    appendTime(startLine, start);
    std::string endLine = "DTEND" + zoned + ":";
    appendTime(endLine, end);
    if (utc) {
        startLine += 'Z';
        endLine += 'Z';
    }
    appendContentLine(writer.out, startLine);
    appendContentLine(writer.out, endLine);
}

// The end that a timed line's text begins with, as diary users write it
// ("～11:30 " or "~11:30 ", 24:00 for midnight), when it is not the start:
// its minute counted from the start's midnight (an end before the start is
// on the next day, 1440 minutes on) and the text after it; noEnd otherwise.
int endOf(std::string_view& text, int startMinute) {
    std::string_view rest = text;
    if (rest.starts_with(endMark)) {
        rest.remove_prefix(endMark.size());
    } else if (rest.starts_with('~')) {
        rest.remove_prefix(1);
    } else {
        return noEnd;
    }
    int hour = 0;
    int minute = 0;
    if (!digitsAt(rest, 0, 2, hour) || rest.size() < 5 || rest[2] != ':' ||
        !digitsAt(rest, 3, 2, minute) || minute > 59 || (rest.size() > 5 && rest[5] != ' '))
        return noEnd;
    const int end = hour * 60 + minute;
    if (end > 24 * 60 || end == startMinute) return noEnd;
    text = rest.substr(std::min<std::size_t>(rest.size(), 6));
    return end < startMinute ? end + 24 * 60 : end;
}

// A schedule line: a timed event when bytes 12-17 are "HH:MM ", an all-day
// one otherwise, with a time field that is not blank kept at the front of
// its summary. A timed line's end, where its text begins with one, is the
// event's end.
// A line of another form than the organiser's is named, as tovak names it.
void countSlip(FileTally& tally, const ScheduleFields& fields, std::string_view line, int number) {
    if (tally.slips++ >= FileTally::namedSlips) return;
    const std::string_view start = cutToCapacity(line, slipShownBytes);
    tally.firstSlips.push_back(
        SlipLine{number, fields.form, cp932ToUtf8(start).text, !fields.dated});
}

void writeScheduleLine(Writer& writer, std::string_view line, int number) {
    const ScheduleFields fields = readScheduleLine(line);
    if (withoutTrailingBlanks(line).empty()) return;  // an empty line is no appointment
    if (fields.form != LineForm::wellFormed) countSlip(writer.tally.schedule, fields, line, number);
    if (!fields.dated) {
        if (writer.tally.schedule.undated++ == 0) writer.tally.schedule.firstUndatedLine = number;
        return;
    }
    beginEvent(writer, scheduleFileName, line);
    std::string summary;
    if (fields.startMinute != untimed) {
        std::string_view text = fields.text;
        const int endMinute = endOf(text, fields.startMinute);
        appendTimed(writer, fields.date, fields.startMinute / 60, fields.startMinute % 60,
                    endMinute);
        summary = utf8Of(text, writer.tally.schedule, number);
    } else {
        appendAllDay(writer, fields.date);
        // A word in the time field (終日) and the text after it: one blank
        // between them where the field ends in blanks; where a word or a
        // double-byte character runs across byte 17 ("9:00 short"), the
        // bytes as they stand from byte 12, so that neither is split.
        const std::string_view kept = withoutTrailingBlanks(fields.time);
        std::string cp932(kept);
        if (!kept.empty() && !fields.text.empty()) {
            if (kept.size() < fields.time.size()) {
                cp932 += ' ';
                cp932 += fields.text;
            } else {
                cp932 = restOf(line, timeField.start);
            }
        } else {
            cp932 += fields.text;
        }
        summary = utf8Of(cp932, writer.tally.schedule, number);
    }
    endEvent(writer, summary);
}

// A line of the event file's holiday section: a dated event once, a day off
// every year.
void writeEventLine(Writer& writer, std::string_view line, int number) {
    const EventEntry entry = readEventEntry(line);
    if (entry.kind == EventKind::none) return;  // the organiser reads no note from it either
    CalendarDate date;
    if (!eventDate(entry, writer.settings.daysOffYear, date)) {
        if (writer.tally.eventFile.undated++ == 0) writer.tally.eventFile.firstUndatedLine = number;
        return;
    }
    const bool dated = entry.kind == EventKind::datedEvent;
    const std::string_view name = withoutTrailingBlanks(keptEventName(entry.name));
    beginEvent(writer, eventFileName, line);
    appendAllDay(writer, date);
    if (!dated) appendContentLine(writer.out, "RRULE:FREQ=YEARLY");
    endEvent(writer, utf8Of(name.empty() ? dayOffName : name, writer.tally.eventFile, number));
}

void writeEventFile(Writer& writer, std::string_view bytes) {
    const SplitFile file = splitLines(bytes);
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        const SectionLine place = holidaySectionLine(i == 0, file.lines[i].text);
        if (place == SectionLine::end) break;
        if (place == SectionLine::entry)
            writeEventLine(writer, file.lines[i].text, static_cast<int>(i) + 1);
    }
}

// The zone's VTIMEZONE as libical has it, under the name the events use.
void writeZone(Writer& writer) {
    if (writer.settings.zone == nullptr || writer.settings.zone == icaltimezone_get_utc_timezone())
        return;
    ComponentPointer zone(
        icalcomponent_new_clone(icaltimezone_get_component(writer.settings.zone)));
    if (!zone) return;
    if (icalproperty* tzid = icalcomponent_get_first_property(zone.get(), ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(tzid, writer.settings.zoneName.c_str());
    const StringPointer text(icalcomponent_as_ical_string_r(zone.get()));
    writer.out += text.get();
}

}  // namespace

std::string writeCalendar(std::string_view scheduleBytes, std::string_view eventBytes,
                          const ExportSettings& settings, ExportTally& tally) {
    Writer writer{settings, {}, "DTSTAMP:", {}, tally};
    appendTime(writer.stamp, timeAt(settings.stamp, nullptr));
    writer.stamp += 'Z';
    appendContentLine(writer.out, "BEGIN:VCALENDAR");
    appendContentLine(writer.out, "VERSION:2.0");
    appendContentLine(writer.out, productId);
    appendContentLine(writer.out, "CALSCALE:GREGORIAN");
    writeZone(writer);
    const SplitFile schedule = splitLines(scheduleBytes);
    for (std::size_t i = 0; i < schedule.lines.size(); ++i)
        writeScheduleLine(writer, schedule.lines[i].text, static_cast<int>(i) + 1);
    writeEventFile(writer, eventBytes);
    appendContentLine(writer.out, "END:VCALENDAR");
    return std::move(writer.out);
}

}  // namespace tovak::ics
