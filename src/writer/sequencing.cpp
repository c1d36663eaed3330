#include "writer/sequencing.h"

#include <cstring>

#include "text/bytestring.h"
#include "writer/itemlines.h"

namespace tovak {

namespace {

constexpr std::string_view sameDayPrefix = "                ";  // 16 blanks, under the date

// A date field: an integer, 0 when it is none, kept to its low 16 bits.
std::int16_t dateField(std::string_view line, std::size_t from, std::size_t length) {
    const auto value = parseInteger(copyOf(line, from, length));
    return static_cast<std::int16_t>(value.value_or(0));
}

// Whether the ten date bytes at a and b are the same: eight and two at once.
bool sameDateBytes(const char* a, const char* b) {
    std::uint64_t a8 = 0;
    std::uint64_t b8 = 0;
    std::uint16_t a2 = 0;
    std::uint16_t b2 = 0;
    std::memcpy(&a8, a, 8);
    std::memcpy(&b8, b, 8);
    std::memcpy(&a2, a + 8, 2);
    std::memcpy(&b2, b + 8, 2);
    return a8 == b8 && a2 == b2;
}

}  // namespace

// The date is read from bytes 1-4, 6-7 and 9-10. The first line fixes the
// start: the day before /S, or before today. The gap to the last day written
// decides: back in time, or a second line on the day before the start, is
// left out; the same day adds a further item; a later day gets the blocks of
// the days between and then a block of its own.
void processScheduleLine(DaySequencer& run, std::string_view line, bool mayHoldControlBytes) {
    ConversionState& state = run.state;
    RunSettings& settings = run.settings;
    const std::size_t dateBytes = sizeof state.lastDateBytes;
    if (!state.lastDateKnown || line.size() < dateBytes || !sameDateBytes(line.data(), state.lastDateBytes)) {
        state.lastDate = CalendarDate{dateField(line, 1, 4), dateField(line, 6, 2), dateField(line, 9, 2)};
        state.lastDay = dayNumberOf(state.lastDate);
        state.lastDateKnown = line.size() >= dateBytes;
        if (state.lastDateKnown) std::memcpy(state.lastDateBytes, line.data(), dateBytes);
    }
    const CalendarDate recordDate = state.lastDate;
    if (!state.started) {
        if (settings.startState == StartState::Unset) state.cursorDate = state.today;
        if (settings.startState == StartState::Given) state.cursorDate = settings.startDate;
        settings.startState = StartState::Pending;
        state.cursorDate = previousDay(state.cursorDate);
        state.previousDayNumber = dayNumberOf(state.cursorDate);
        state.started = true;
    }
    const DayNumber recordDay = state.lastDay;
    const DayNumber gap = recordDay - state.previousDayNumber;
    if (gap < 0 || (gap == 0 && settings.startState == StartState::Pending)) return;
    settings.startState = StartState::Unset;

    // The date was read from the line as it stands; what is printed has no
    // stray form feeds.
    BoundedString storage;
    const std::string_view shown = mayHoldControlBytes ? withoutFormFeeds(line, storage) : line;
    RefillWriter& writer = run.writer;
    if (gap >= 1) {
        if (gap >= 2) writeFillDays(run, gap - 1);
        ensureRoomForDay(writer);
        writeSeparator(writer);
        writeDayNoteHeader(writer, run.notes, recordDate);
        BoundedString prefix;
        prefix.append(copyOf(shown, 1, 10)).push('(').append(labelDay(writer, recordDate)).append(") ");
        writeItemLines(writer, prefix.text(), shown);
    } else {
        writeItemLines(writer, sameDayPrefix, shown);
    }
    state.cursorDate = recordDate;
    state.previousDayNumber = recordDay;
}

namespace {

// A run of real dates with four-digit years, as a long gap has: each day's
// line YYYY-MM-DD(DAY) and its weekday are carried on from the day before
// instead of being worked out again.
struct PlainDays {
    CalendarDate date;
    int weekday = 0;
    int monthLength = 0;
    BoundedString line;
};

bool isPlainDate(CalendarDate d) {
    return d.year >= 1000 && d.year <= 9999 && d.day >= 1 && d.day <= daysInMonth(d.year, d.month);
}

// Sets days to date; false when date is not plain.
bool startPlainDays(PlainDays& days, CalendarDate date) {
    if (!isPlainDate(date)) return false;
    days.date = date;
    days.weekday = weekdayOf(dayNumberOf(date));
    days.monthLength = daysInMonth(date.year, date.month);
    days.line.clear();
    appendDate(days.line, date.year, date.month, date.day, '-');
    days.line.push('(').append(weekdayName(days.weekday)).push(')');
    return true;
}

// Moves days on to the next day; false when that is not plain.
bool nextPlainDay(PlainDays& days) {
    static constexpr char dayDigits[] = "0001020304050607080910111213141516171819202122232425262728293031";
    static constexpr char weekdays[] = "SUNMONTUEWEDTHUFRISAT";
    days.weekday = days.weekday == 6 ? 0 : days.weekday + 1;
    if (days.date.day == days.monthLength) return startPlainDays(days, nextDay(days.date));
    ++days.date.day;
    std::memcpy(days.line.bytes + 8, dayDigits + std::size_t{2} * static_cast<std::size_t>(days.date.day), 2);
    std::memcpy(days.line.bytes + 11, weekdays + std::size_t{3} * static_cast<std::size_t>(days.weekday), 3);
    return true;
}

}  // namespace

// A day without appointments shows its note header, or else its date as
// YYYY-MM-DD(DAY).
void writeFillDays(DaySequencer& run, DayNumber count) {
    RefillWriter& writer = run.writer;
    CalendarDate day = run.state.cursorDate;
    PlainDays plain;
    bool isPlain = false;  // plain holds day
    BoundedString line;
    for (DayNumber i = 0; i < count; ++i) {
        ensureRoomForDay(writer);
        if (isPlain) {
            isPlain = nextPlainDay(plain);
            day = isPlain ? plain.date : nextDay(day);
        } else {
            day = nextDay(day);
            isPlain = startPlainDays(plain, day);
        }
        if (isPlain && isNoteFree(run.notes, day) && writeRuleAndLine(writer, plain.line.text())) {
            labelWeekday(writer, plain.weekday);
            continue;
        }
        writeSeparator(writer);
        if (writeDayNoteHeader(writer, run.notes, day)) continue;
        line.clear();
        appendDate(line, day.year, day.month, day.day, '-');
        line.push('(').append(labelDay(writer, day)).push(')');
        writeCounted(writer, line.text());
    }
}

}  // namespace tovak
