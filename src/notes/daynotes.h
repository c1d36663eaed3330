// Day notes: the built-in national holidays, and the dated events and days
// off of the event file's holiday section, and which note a date has. The
// table answers lookups only; the writer prints what they find.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar.h"
#include "formats/eventfile.h"
#include "notes/holidaynames.h"

namespace tovak {

// The built-in holidays, every year: MMDD and the name. A note of the table
// is four blanks (every year), MMDD and the name.
struct BuiltinHoliday {
    std::string_view monthDay;
    std::string_view name;
};
inline constexpr std::string_view newYearsMorning = "\x8C\xB3\x92\x55";  // 元旦
inline constexpr std::array<BuiltinHoliday, 12> builtinHolidays = {{
    {"0101", newYearsMorning},
    {"0115", holidayNames::comingOfAgeDay},
    {"0211", holidayNames::foundationDay},
    {"0429", holidayNames::greeneryDay},
    {"0503", holidayNames::constitutionDay},
    {"0504", holidayNames::citizensHoliday},
    {"0505", holidayNames::childrensDay},
    {"0915", holidayNames::respectForTheAgedDay},
    {"1010", holidayNames::healthAndSportsDay},
    {"1103", holidayNames::cultureDay},
    {"1123", holidayNames::laborThanksgivingDay},
    {"1223", holidayNames::emperorsBirthday},
}};

inline std::string builtinHolidayNote(const BuiltinHoliday& holiday) {
    return std::string("    ").append(holiday.monthDay).append(holiday.name);
}

// A note is at most 26 bytes: year (four digits, or four blanks for every
// year), MMDD, and a name of up to 18 bytes (empty for a day off: it is
// printed as dayOffName).
inline constexpr std::size_t noteNameStart = 9;
inline constexpr std::size_t dayNoteCapacity = noteNameStart - 1 + eventNameLength;
static_assert(dayNoteCapacity == 26);

// An entry of the lookup index: the entry's place in the table and its year
// bytes as a number (everyYear for four blanks, otherYear when they are
// anything but four digits).
struct IndexedNote {
    std::uint32_t entry;
    std::int32_t year;
};

// The national holidays of the holiday law (/J), day by day: the name of day
// firstDay + i is names[nameOf[i] - 1], none where nameOf[i] is 0.
struct LawHolidayDays {
    DayNumber firstDay = 0;
    std::vector<std::uint8_t> nameOf;
    std::vector<std::string_view> names;
};

struct DayNoteTable {
    // With /J the law's holidays come first and the entries hold the event
    // file's notes only.
    LawHolidayDays lawHolidays;
    std::vector<std::string> entries;  // in order: built-ins first; first match wins
    // The entries whose month-day bytes are the four digits k are
    // byMonthDay[firstOf[k]] to byMonthDay[firstOf[k + 1] - 1], in table order.
    std::vector<std::uint32_t> firstOf;
    std::vector<IndexedNote> byMonthDay;
    // The entries whose month-day bytes are anything else, in order; only a
    // date whose text is shorter than eight bytes (a year below 1000) can
    // match them.
    std::vector<std::uint32_t> oddKeyEntries;
    // Days off written without a year, and so dated in today's year only.
    std::uint32_t daysOffOfTodaysYear = 0;
};

// The month-day digits MMDD of a date below 100 in both, as a number: the
// key the index groups the notes by.
inline constexpr std::size_t monthDayKeys = 10000;
inline std::size_t monthDayKey(CalendarDate date) {
    assert(date.month >= 0 && date.month <= 99 && date.day >= 0 && date.day <= 99);
    return static_cast<std::size_t>(date.month * 100 + date.day);
}

// Builds the lookup index over the table's entries (the fast build only).
void indexDayNotes(DayNoteTable& table);

// The law's national holidays of every year it gives them, worked out at the
// first call.
const LawHolidayDays& allLawHolidays();

// The law's holiday on the plain date with day number day, if any.
// The place of day in nameOf, which is past its end for a day outside it.
inline std::size_t lawDayIndex(const LawHolidayDays& law, DayNumber day) {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(day - law.firstDay));
}

inline bool isLawHoliday(const LawHolidayDays& law, DayNumber day) {
    const std::size_t i = lawDayIndex(law, day);
    return i < law.nameOf.size() && law.nameOf[i] != 0;
}

inline std::optional<std::string_view> lawHolidayOn(const LawHolidayDays& law, DayNumber day) {
    if (!isLawHoliday(law, day)) return std::nullopt;
    return law.names[law.nameOf[lawDayIndex(law, day)] - 1u];
}

// The index of the first note after entry after (-1: from the first) that
// matches date, or -1.
int findDayNote(const DayNoteTable& table, CalendarDate date, int after = -1);

// The same, entry by entry on the date's text, without the index.
int findDayNotePlain(const DayNoteTable& table, CalendarDate date, int after = -1);

// The notes a day's note hides: the later ones that match the same day (all
// of them when the law's holiday is shown), and the first one's name.
struct HiddenNotes {
    std::uint32_t count = 0;
    std::string_view firstName;
};

// The name the day's note is printed with, if it has one. When hidden is
// given, it gets the notes hidden behind that one.
std::optional<std::string_view> dayNoteName(const DayNoteTable& table, CalendarDate date,
                                            HiddenNotes* hidden = nullptr);

// True when no note at all has the month and day of date, a real date with a
// four-digit year and day number day, nor the law a holiday on it: then no
// lookup is needed for it.
inline bool isNoteFree(const DayNoteTable& table, CalendarDate date, DayNumber day) {
    assert(isPlainDate(date) && table.firstOf.size() == monthDayKeys + 1);
    const std::size_t k = monthDayKey(date);
    return table.firstOf[k] == table.firstOf[k + 1] && !isLawHoliday(table.lawHolidays, day);
}

}  // namespace tovak
