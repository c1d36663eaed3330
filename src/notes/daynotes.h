// Day notes: the built-in national holidays, and the dated events and days
// off of the event file's holiday section, and which note a date has. The
// table answers lookups only; the writer prints what they find.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar.h"

namespace tovak {

// The built-in holidays: four blanks (every year), MMDD, the name.
inline constexpr std::array<std::string_view, 12> builtinHolidays = {
    "    0101\x8C\xB3\x92\x55",                                  // 元旦
    "    0115\x90\xAC\x90\x6C\x82\xCC\x93\xFA",                  // 成人の日
    "    0211\x8C\x9A\x8D\x91\x8B\x4C\x94\x4F\x82\xCC\x93\xFA",  // 建国記念の日
    "    0429\x82\xDD\x82\xC7\x82\xE8\x82\xCC\x93\xFA",          // みどりの日
    "    0503\x8C\x9B\x96\x40\x8B\x4C\x94\x4F\x93\xFA",          // 憲法記念日
    "    0504\x8D\x91\x96\xAF\x82\xCC\x8B\x78\x93\xFA",          // 国民の休日
    "    0505\x82\xB1\x82\xC7\x82\xE0\x82\xCC\x93\xFA",          // こどもの日
    "    0915\x8C\x68\x98\x56\x82\xCC\x93\xFA",                  // 敬老の日
    "    1010\x91\xCC\x88\xE7\x82\xCC\x93\xFA",                  // 体育の日
    "    1103\x95\xB6\x89\xBB\x82\xCC\x93\xFA",                  // 文化の日
    "    1123\x8B\xCE\x98\x4A\x8A\xB4\x8E\xD3\x82\xCC\x93\xFA",  // 勤労感謝の日
    "    1223\x93\x56\x8D\x63\x92\x61\x90\xB6\x93\xFA",          // 天皇誕生日
};

// "私の休日", the name printed for a personal day off.
inline constexpr std::string_view dayOffName = "\x8E\x84\x82\xCC\x8B\x78\x93\xFA";

// A note is at most 26 bytes: year (four digits, or four blanks for every
// year), MMDD, and a name of up to 18 bytes (empty for a day off).
inline constexpr std::size_t dayNoteCapacity = 26;
inline constexpr std::size_t noteNameStart = 9;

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
};

// Builds the lookup index over the table's entries.
void indexDayNotes(DayNoteTable& table);

// Works out the law's national holidays of every year it gives them.
LawHolidayDays allLawHolidays();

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
    const auto k = static_cast<std::size_t>(date.month * 100 + date.day);
    return table.firstOf[k] == table.firstOf[k + 1] && !isLawHoliday(table.lawHolidays, day);
}

}  // namespace tovak
