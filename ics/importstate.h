// What the imports put into a schedule file, kept beside it (ZT_SCHED.IMP
// for ZT_SCHED.DAT), so that importing a calendar again moves, changes and
// removes its own lines and no other: the schedule's lines carry no marks,
// for the organiser reads the file.
//
// The file is text, a record a line, its fields parted by tabs:
//
//   tovak-ics-state<TAB>2
//   calendar<TAB>file:work.ics
//   field<TAB>etag<TAB>"5d2c-4a"
//   line<TAB>UID<TAB>INSTANCE<TAB>DAY<TAB>imported|found|by-hand<TAB>THE LINE
//
// A calendar's records follow its calendar line: fields of its own (kept
// as read, for whoever fetches the calendar: an address's ETag and
// Last-Modified) and one line record for every schedule line that an import
// of it wrote, byte for byte as it stands in the schedule. A byte below
// 0x20, 0x7F and % in any field are written %XX.
//
// A state of version 1 has no found lines: it marked a line that was in the
// schedule before the import imported as well. Such a line cannot be told
// from one the import wrote, so each of its imported lines is read as found:
// in doubt, a line is the user's.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovak::ics {

// One schedule line that an import wrote: which event (its UID), which
// occurrence of it (its instance, empty for a single event) and which day
// of that occurrence (0 for its first) it stands for, and its bytes.
struct ImportedLine {
    std::string uid;
    std::string instance;
    int day = 0;
    // Not found in the schedule as it was written: the user changed or
    // deleted it, and it is theirs.
    bool byHand = false;
    std::string line;
    // In the schedule before the import that paired it (typed by hand, or
    // from before the state): the user's, left as it is when the event
    // changes or goes, and never with byHand.
    bool found = false;
    bool operator==(const ImportedLine&) const = default;
};

struct CalendarRecord {
    std::string identity;                                     // calendarIdentityOf...
    std::vector<std::pair<std::string, std::string>> fields;  // in the order read
    std::vector<ImportedLine> lines;
    bool operator==(const CalendarRecord&) const = default;
};

// The text holds every field as it is, so that two states are the same
// exactly when their texts are.
struct ImportState {
    std::vector<CalendarRecord> calendars;
    bool operator==(const ImportState&) const = default;
};

// The state beside a schedule file: its extension replaced by .IMP.
std::string importStateNameOf(std::string_view scheduleName);

// A calendar read from a file is known by the file's name without its
// folder, so that a calendar downloaded again elsewhere is the same
// calendar; the standard input ("-") is one calendar of its own.
std::string calendarIdentityOfFile(std::string_view name);
inline constexpr std::string_view fileIdentityStart = "file:";  // then the name

// A calendar fetched from an address is known by its scheme and host and a
// hash of the whole address: the path and the query of a calendar's address
// often hold the secret that opens it, and are never kept in the clear; a
// user name and password in it are left out of the hash too.
std::string calendarIdentityOfAddress(std::string_view address);
inline constexpr std::string_view addressIdentityStart = "url:";  // then scheme://host/#hash

// The field of that name ("etag", "last-modified"), empty when it has none;
// setField replaces it or adds it.
std::string_view fieldOf(const CalendarRecord& calendar, std::string_view name);
void setField(CalendarRecord& calendar, std::string_view name, std::string_view value);

// The calendar of that identity; null when the state has none.
const CalendarRecord* findCalendar(const ImportState& state, std::string_view identity);
CalendarRecord* findCalendar(ImportState& state, std::string_view identity);

struct StateProblem {
    int line = 0;
    std::string reason;
};

// The state in the bytes (an empty file is an empty state); false, with the
// problem, for a file that is not one.
bool readImportState(std::string_view bytes, ImportState& state, StateProblem& problem);

// The bytes of the state, which readImportState reads back as it was.
std::string importStateText(const ImportState& state);

}  // namespace tovak::ics
