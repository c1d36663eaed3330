// Importing a calendar again, through the real tovak-ics: its lines follow
// the app (moved, changed, cancelled, deleted, added) while the lines typed
// by hand and those of other calendars stay; a line edited by hand since is
// the user's; the dry run shows what would change; end times go out and
// come back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support.h"

namespace tovak::ics {
namespace {

using testing::readFile;
using testing::Result;
using testing::scheduleOf;
using testing::utf8Lines;
using testing::writeFile;

std::string calendarOf(const std::vector<std::string>& events) {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tests//reimport//EN\r\n";
    for (const std::string& event : events) text += "BEGIN:VEVENT\r\n" + event + "END:VEVENT\r\n";
    return text + "END:VCALENDAR\r\n";
}

std::string event(const std::string& uid, const std::string& start, const std::string& summary,
                  const std::string& more = "") {
    const bool date = start.size() == 8;
    return "UID:" + uid + "\r\nDTSTAMP:20261201T000000Z\r\nDTSTART" +
           (date ? ";VALUE=DATE:" : ":") + start + "\r\n" + more + "SUMMARY:" + summary + "\r\n";
}

class Reimport : public testing::ScratchTest {
  public:
    Result import(const std::vector<std::string>& files, std::vector<std::string> more = {}) {
        std::vector<std::string> arguments{"import",     "--tz", "Asia/Tokyo", "--from",
                                           "2026-01-01", "--to", "2026-01-31"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        arguments.insert(arguments.end(), files.begin(), files.end());
        return ics(arguments);
    }
    std::vector<std::string> schedule() const { return utf8Lines(readFile(work / "ZT_SCHED.DAT")); }
    void calendar(const std::string& name, const std::vector<std::string>& events) const {
        writeFile(work / name, calendarOf(events));
    }
};

// A weekly series (Mondays from 5 January) and single events, the first time
// and after a month of changes in the app.
const std::vector<std::string> before{
    event("meeting", "20260106T010000Z", "会議"),
    event("dentist", "20260107T000000Z", "歯医者"),
    event("party", "20260108", "新年会"),
    event("trip", "20260109", "出張", "DTEND;VALUE=DATE:20260111\r\n"),
    event("standup", "20260105T003000Z", "朝会", "RRULE:FREQ=WEEKLY;COUNT=4\r\n"),
};

const std::vector<std::string> after{
    event("meeting", "20260113T010000Z", "会議"),            // moved a week on
    event("dentist", "20260107T000000Z", "歯医者（再診）"),  // its text changed
    event("party", "20260108", "新年会", "STATUS:CANCELLED\r\n"),
    // the trip deleted
    event("standup", "20260105T003000Z", "朝会", "RRULE:FREQ=WEEKLY;COUNT=4\r\n"),
    // one Monday of the series moved to Tuesday, at eleven
    event("standup", "20260113T020000Z", "朝会（火曜）", "RECURRENCE-ID:20260112T003000Z\r\n"),
    event("lunch", "20260120T030000Z", "昼食会"),  // new
};

TEST_F(Reimport, FollowsTheAppAndLeavesTheLinesTypedByHand) {
    writeFile(work / "ZT_SCHED.DAT",
              scheduleOf({"2026/01/01 10:00 初詣", "memo without a date",
                          "2026/01/07 12:00 昼休みに銀行", "2026/02/01       二月"}));
    calendar("work.ics", before);
    Result result = import({"work.ics"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(schedule(),
              (std::vector<std::string>{
                  "2026/01/01 10:00 初詣", "memo without a date", "2026/01/05 09:30 朝会",
                  "2026/01/06 10:00 会議", "2026/01/07 09:00 歯医者",
                  "2026/01/07 12:00 昼休みに銀行", "2026/01/08       新年会",
                  "2026/01/09       出張", "2026/01/10       出張", "2026/01/12 09:30 朝会",
                  "2026/01/19 09:30 朝会", "2026/01/26 09:30 朝会", "2026/02/01       二月"}));

    calendar("work.ics", after);
    result = import({"work.ics"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err,
              "tovak-ics: 6 events read, 7 occurrences from 2026-01-01 to 2026-01-31, 1 line "
              "added, 2 moved, 1 changed, 3 removed, 3 already there\n");
    EXPECT_EQ(schedule(),
              (std::vector<std::string>{
                  "2026/01/01 10:00 初詣", "memo without a date", "2026/01/05 09:30 朝会",
                  "2026/01/07 09:00 歯医者（再診）", "2026/01/07 12:00 昼休みに銀行",
                  "2026/01/13 10:00 会議", "2026/01/13 11:00 朝会（火曜）", "2026/01/19 09:30 朝会",
                  "2026/01/20 12:00 昼食会", "2026/01/26 09:30 朝会", "2026/02/01       二月"}));
    // The schedule before this import is the backup.
    EXPECT_EQ(utf8Lines(readFile(work / "ZT_SCHED.BAK")).size(), 13u);

    // Once more: nothing changes, nothing is written.
    const std::string state = readFile(work / "ZT_SCHED.IMP");
    result = import({"work.ics"});
    EXPECT_EQ(result.err,
              "tovak-ics: 6 events read, 7 occurrences from 2026-01-01 to 2026-01-31, 0 lines "
              "added, 7 already there\n");
    EXPECT_EQ(readFile(work / "ZT_SCHED.IMP"), state);
}

// A schedule saved in the other character set since the last import (an
// editor's UTF-8, or iconv back to Shift-JIS for the organiser) holds the
// import's own lines in other bytes: they are still its own, with a state
// that says which set it wrote them in and with one of before it said so.
TEST_F(Reimport, TheSchedulesLinesStayTheImportsOwnInAnotherCharacterSet) {
    calendar("work.ics", before);
    const std::string handTyped = "2026/01/02 10:00 手で足した行\r\n";
    for (const bool stateSaysSo : {true, false}) {
        SCOPED_TRACE(stateSaysSo ? "the state names the set" : "a state of before");
        writeFile(work / "ZT_SCHED.DAT", handTyped);  // UTF-8, as an editor saves it
        std::filesystem::remove(work / "ZT_SCHED.IMP");
        ASSERT_EQ(import({"work.ics"}).exitCode, 0);
        const std::string utf8Schedule = readFile(work / "ZT_SCHED.DAT");
        for (const bool toShiftJis : {true, false}) {
            if (!stateSaysSo) {
                std::string state = readFile(work / "ZT_SCHED.IMP");
                const std::size_t field = state.find("field\twritten-as\t");
                ASSERT_NE(field, std::string::npos);
                state.erase(field, state.find('\n', field) + 1 - field);
                writeFile(work / "ZT_SCHED.IMP", state);
            }
            writeFile(work / "ZT_SCHED.DAT",
                      toShiftJis ? testing::cp932(utf8Schedule) : utf8Schedule);
            const Result again = import({"work.ics"});
            EXPECT_EQ(again.err,
                      "tovak-ics: 5 events read, 8 occurrences from 2026-01-01 to 2026-01-31, 0 "
                      "lines added, 9 already there\n");
            EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"),
                      toShiftJis ? testing::cp932(utf8Schedule) : utf8Schedule);
        }
    }
}

// A calendar named twice in one import (`*.ics` and a name typed beside
// it, or a link to it) is read once: its lines are not added twice.
TEST_F(Reimport, ACalendarNamedTwiceIsReadOnce) {
    calendar("work.ics", before);
    std::vector<std::string> files{"work.ics", "./work.ics"};
    std::string notes = "tovak-ics: ./work.ics: the same calendar as work.ics, read once\n";
    std::error_code noLinks;  // wine makes none
    std::filesystem::create_symlink("work.ics", work / "link.ics", noLinks);
    if (!noLinks) {
        files.emplace_back("link.ics");
        notes += "tovak-ics: link.ics: the same calendar as work.ics, read once\n";
    }
    const Result result = import(files);
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err,
              notes +
                  "tovak-ics: 5 events read, 8 occurrences from 2026-01-01 to 2026-01-31, 9 lines "
                  "added, 0 already there\n");
    EXPECT_EQ(schedule().size(), 9U);
}

// The same calendar downloaded again under a new name, as a browser names
// a second download, is another calendar to the state: its events, known
// from the first, are said to be imported before (once), for its lines come
// in beside the first's.
TEST_F(Reimport, WarnsOfACalendarWhoseEventsCameInUnderAnotherName) {
    calendar("work.ics", before);
    ASSERT_EQ(import({"work.ics"}).exitCode, 0);
    calendar("work (1).ics", before);
    const Result again = import({"work (1).ics"});
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.err.substr(0, again.err.find('\n') + 1),
              "tovak-ics: work (1).ics: warning: its events were imported before, from "
              "'work.ics': if it is that calendar under a new name, import it by that name, or "
              "its lines come in beside the earlier ones\n");
    // A calendar of other events says nothing of the kind.
    calendar("other.ics", {event("x", "20260115", "他")});
    EXPECT_EQ(import({"other.ics"}).err.find("imported before"), std::string::npos);
}

TEST_F(Reimport, DryRunShowsTheMovesChangesAndRemovalsAndWritesNothing) {
    calendar("work.ics", before);
    ASSERT_EQ(import({"work.ics"}).exitCode, 0);
    const std::string schedule = readFile(work / "ZT_SCHED.DAT");
    const std::string state = readFile(work / "ZT_SCHED.IMP");
    calendar("work.ics", after);
    const Result result = ics({"import", "--dry-run", "--tz", "Asia/Tokyo", "--from", "2026-01-01",
                               "--to", "2026-01-31", "work.ics"},
                              {{"LC_ALL", "C.UTF-8"}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              testing::shown(
                  "2026/01/05 09:30 朝会\n2026/01/07 09:00 歯医者（再診）\n2026/01/13 10:00 会議\n"
                  "2026/01/13 11:00 朝会（火曜）\n2026/01/19 09:30 朝会\n2026/01/20 12:00 昼食会\n"
                  "2026/01/26 09:30 朝会\n"
                  "changed: 2026/01/07 09:00 歯医者 -> 2026/01/07 09:00 歯医者（再診）\n"
                  "moved: 2026/01/06 10:00 会議 -> 2026/01/13 10:00 会議\n"
                  "moved: 2026/01/12 09:30 朝会 -> 2026/01/13 11:00 朝会（火曜）\n"
                  "removed: 2026/01/08       新年会\n"
                  "removed: 2026/01/09       出張\n"
                  "removed: 2026/01/10       出張\n"));
    EXPECT_EQ(result.err,
              "tovak-ics: 6 events read, 7 occurrences from 2026-01-01 to 2026-01-31, 1 line to "
              "add, 2 to move, 1 to change, 3 to remove, 3 already there\n");
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), schedule);
    EXPECT_EQ(readFile(work / "ZT_SCHED.IMP"), state);
    EXPECT_FALSE(std::filesystem::exists(work / "ZT_SCHED.BAK"));
}

// A line edited by hand is the user's: kept while the event stays as it was
// in the app, and named once. When the app moves the event later, its new
// line comes in beside the user's.
TEST_F(Reimport, KeepsALineEditedByHandAndNamesIt) {
    calendar("work.ics", {event("meeting", "20260106T010000Z", "会議"),
                          event("dentist", "20260107T000000Z", "歯医者")});
    ASSERT_EQ(import({"work.ics"}).exitCode, 0);
    std::vector<std::string> edited = schedule();
    ASSERT_EQ(edited[0], "2026/01/06 10:00 会議");
    edited[0] = "2026/01/06 10:00 会議 資料を持参";
    writeFile(work / "ZT_SCHED.DAT", scheduleOf(edited));

    Result result = import({"work.ics"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err,
              testing::shown("tovak-ics: ZT_SCHED.DAT: '2026/01/06 10:00 会議', which work.ics put "
                             "there, was changed or deleted by hand: it is left as it is\n"
                             "tovak-ics: 2 events read, 2 occurrences from 2026-01-01 to "
                             "2026-01-31, 0 lines added, 1 already there\n"));
    EXPECT_EQ(schedule(), edited);
    result = import({"work.ics"});  // named once
    EXPECT_EQ(result.err.find("by hand"), std::string::npos) << result.err;
    EXPECT_EQ(schedule(), edited);

    calendar("work.ics", {event("meeting", "20260108T010000Z", "会議"),
                          event("dentist", "20260107T000000Z", "歯医者")});
    result = import({"work.ics"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("the event changed in the calendar too, and its new line is added"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(schedule(),
              (std::vector<std::string>{"2026/01/06 10:00 会議 資料を持参",
                                        "2026/01/07 09:00 歯医者", "2026/01/08 10:00 会議"}));
}

// Two calendars in one schedule: importing one again touches its own lines
// only, even where the other has a line of the same bytes; a line typed by
// hand that an import gives too is taken as the import's, found.
TEST_F(Reimport, TwoCalendarsIntoOneScheduleKeepTheirOwnLines) {
    writeFile(work / "ZT_SCHED.DAT", scheduleOf({"2026/01/15       休み"}));
    calendar("work.ics", {event("w1", "20260112", "休み"), event("w2", "20260114", "締め切り")});
    calendar("family.ics", {event("f1", "20260112", "休み"), event("f2", "20260115", "休み"),
                            event("f3", "20260116", "誕生日")});
    Result result = import({"work.ics", "family.ics"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(schedule(),
              (std::vector<std::string>{"2026/01/12       休み", "2026/01/12       休み",
                                        "2026/01/14       締め切り", "2026/01/15       休み",
                                        "2026/01/16       誕生日"}));

    calendar("work.ics", {event("w2", "20260121", "締め切り")});
    result = import({"work.ics"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(schedule(),
              (std::vector<std::string>{"2026/01/12       休み", "2026/01/15       休み",
                                        "2026/01/16       誕生日", "2026/01/21       締め切り"}));
    // The family's calendar, given again, finds its lines all there.
    result = import({"family.ics"});
    EXPECT_NE(result.err.find("0 lines added, 3 already there"), std::string::npos) << result.err;
    // And with the family's holiday of the 12th gone, the line goes: none is left.
    calendar("family.ics", {event("f2", "20260115", "休み"), event("f3", "20260116", "誕生日")});
    result = import({"family.ics"});
    EXPECT_EQ(schedule(),
              (std::vector<std::string>{"2026/01/15       休み", "2026/01/16       誕生日",
                                        "2026/01/21       締め切り"}));
}

// A line that was in the schedule before an import found its event there is
// the user's: when the event goes, changes or moves in the app, the line
// stays as it is, named in a note, and the event's new line comes in beside
// it; the calendar's own lines follow the app as before. A state of version
// 1 marked such a line as imported, as it marked the calendar's own: each of
// its imported lines is read as found, and the calendar's own is kept too.
TEST_F(Reimport, NeverRemovesOrRewritesALineThatWasThereBefore) {
    const std::string typed = "2026/01/10 10:00 花見";
    const std::string kept = "tovak-ics: ZT_SCHED.DAT: '" + typed +
                             "' was there before work.ics gave it: it is kept as yours, ";
    struct Case {
        const char* what;
        std::vector<std::string> after;
        std::vector<std::string> schedule;
        std::string note;
    };
    const Case cases[] = {
        {"the event deleted",
         {},
         {typed},
         "though its event is no longer in the calendar (delete it if it was that appointment)"},
        {"the event changed",
         {event("h1", "20260110T010000Z", "花見（雨天中止）")},
         {typed, "2026/01/10 10:00 花見（雨天中止）"},
         "and the event's new line '2026/01/10 10:00 花見（雨天中止）' is added beside it (delete "
         "yours if it is the same appointment)"},
        {"the event moved",
         {event("h1", "20260117T010000Z", "花見")},
         {typed, "2026/01/17 10:00 花見"},
         "and the event's new line '2026/01/17 10:00 花見' is added beside it (delete yours if it "
         "is the same appointment)"},
    };
    for (const Case& c : cases) {
        for (const bool version1 : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (version1 ? ", a state of version 1" : ""));
            std::filesystem::remove(work / "ZT_SCHED.IMP");
            writeFile(work / "ZT_SCHED.DAT", scheduleOf({typed}));
            calendar("work.ics", {event("h1", "20260110T010000Z", "花見"),
                                  event("own", "20260120T010000Z", "歓迎会")});
            Result result = import({"work.ics"});
            ASSERT_EQ(result.exitCode, 0) << result.err;
            EXPECT_NE(result.err.find("1 line added, 1 already there"), std::string::npos)
                << result.err;
            std::string state = readFile(work / "ZT_SCHED.IMP");
            ASSERT_NE(state.find("\tfound\t" + testing::cp932(typed)), std::string::npos) << state;
            if (version1) {
                // As the build before wrote it: the found line marked imported.
                state.replace(state.find("state\t2"), 7, "state\t1");
                state.replace(state.find("\tfound\t"), 7, "\timported\t");
                writeFile(work / "ZT_SCHED.IMP", state);
            }

            calendar("work.ics", c.after);  // and the calendar's own event gone
            result = import({"work.ics"});
            ASSERT_EQ(result.exitCode, 0) << result.err;
            EXPECT_NE(result.err.find(testing::shown(kept + c.note + "\n")), std::string::npos)
                << result.err;
            std::vector<std::string> expected = c.schedule;
            if (version1) expected.emplace_back("2026/01/20 10:00 歓迎会");
            EXPECT_EQ(schedule(), expected);

            // Released, the line is the user's alone: the next import leaves it unnamed.
            state = readFile(work / "ZT_SCHED.IMP");
            result = import({"work.ics"});
            EXPECT_EQ(result.err.find("kept as yours"), std::string::npos) << result.err;
            EXPECT_EQ(schedule(), expected);
            EXPECT_EQ(readFile(work / "ZT_SCHED.IMP"), state);
        }
    }
}

// An import that changes nothing writes nothing: no state for a calendar
// that gives no line, no schedule where there was none and is no line, and
// a state of version 1 that says what this build would write stays as it is.
TEST_F(Reimport, AnImportThatChangesNothingWritesNothing) {
    struct Case {
        const char* what;
        bool schedule;
        std::vector<std::string> events;
        bool stateOfVersion1;
    };
    const Case cases[] = {
        {"a calendar without events into a schedule", true, {}, false},
        {"a calendar without events, and no schedule", false, {}, false},
        {"a calendar again, with a state of version 1",
         true,
         {event("a", "20260105", "一月")},
         true},
    };
    const std::string typed = scheduleOf({"2026/01/02 10:00 手で足した行"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"ZT_SCHED.DAT", "ZT_SCHED.IMP", "ZT_SCHED.BAK"})
            std::filesystem::remove(work / name);
        if (c.schedule) writeFile(work / "ZT_SCHED.DAT", typed);
        calendar("work.ics", c.events);
        std::string state;
        if (c.stateOfVersion1) {
            ASSERT_EQ(import({"work.ics"}).exitCode, 0);
            state = readFile(work / "ZT_SCHED.IMP");
            state.replace(state.find("state\t2"), 7, "state\t1");
            writeFile(work / "ZT_SCHED.IMP", state);
            std::filesystem::remove(work / "ZT_SCHED.BAK");
        }
        const std::string schedule = c.schedule ? readFile(work / "ZT_SCHED.DAT") : "";
        const Result result = import({"work.ics"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(std::filesystem::exists(work / "ZT_SCHED.DAT"), c.schedule);
        if (c.schedule) {
            EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), schedule);
        }
        EXPECT_EQ(std::filesystem::exists(work / "ZT_SCHED.IMP"), c.stateOfVersion1);
        if (c.stateOfVersion1) {
            EXPECT_EQ(readFile(work / "ZT_SCHED.IMP"), state);
        }
        EXPECT_FALSE(std::filesystem::exists(work / "ZT_SCHED.BAK"));
    }
}

// An event without a UID is known by its line alone.
TEST_F(Reimport, KnowsAnEventWithoutAUidByItsLine) {
    const std::string noUid = "DTSTART;VALUE=DATE:20260105\r\nSUMMARY:";
    calendar("old.ics", {noUid + "大掃除\r\n", noUid + "大掃除\r\n"});
    ASSERT_EQ(import({"old.ics"}).exitCode, 0);
    Result result = import({"old.ics"});
    EXPECT_NE(result.err.find(", 0 lines added, 2 already there"), std::string::npos) << result.err;
    calendar("old.ics", {noUid + "大掃除\r\n", noUid + "窓拭き\r\n"});
    result = import({"old.ics"});
    EXPECT_NE(result.err.find(", 1 line added, 0 moved, 0 changed, 1 removed, 1 already there"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(schedule(),
              (std::vector<std::string>{"2026/01/05       大掃除", "2026/01/05       窓拭き"}));
}

// Lines outside the window of a later import are not its business.
TEST_F(Reimport, LeavesTheLinesOutsideTheWindowAndReplaceStartsAfresh) {
    calendar("work.ics", {event("a", "20260105", "一月"), event("b", "20260205", "二月")});
    ASSERT_EQ(ics({"import", "--from", "2026-01-01", "--to", "2026-02-28", "work.ics"}).exitCode,
              0);
    calendar("work.ics", {event("a", "20260106", "一月")});
    ASSERT_EQ(import({"work.ics"}).exitCode, 0);  // January only
    EXPECT_EQ(schedule(),
              (std::vector<std::string>{"2026/01/06       一月", "2026/02/05       二月"}));
    ASSERT_EQ(import({"work.ics"}, {"--replace"}).exitCode, 0);
    EXPECT_EQ(schedule(), (std::vector<std::string>{"2026/01/06       一月"}));
    EXPECT_EQ(readFile(work / "ZT_SCHED.IMP"),
              "tovak-ics-state\t2\ncalendar\tfile:work.ics\nfield\tread-with\tdays 61041-61071 "
              "tz=Asia/Tokyo\nfield\twritten-as\tcp932\nline\ta\t\t0\timported\t" +
                  testing::cp932("2026/01/06       一月") + "\n");
}

TEST_F(Reimport, RefusesAStateFileItCannotRead) {
    const std::string old = scheduleOf({"2026/01/06       x"});
    writeFile(work / "ZT_SCHED.DAT", old);
    writeFile(work / "ZT_SCHED.IMP", "something else\n");
    calendar("work.ics", {event("a", "20260106", "一月")});
    const Result result = import({"work.ics"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "tovak-ics: ZT_SCHED.IMP:1: not a state file of tovak-ics import: it says which "
              "lines the earlier imports wrote (move it away to import as into a schedule without "
              "one)\n");
    EXPECT_EQ(readFile(work / "ZT_SCHED.DAT"), old);
}

// --end-times writes the end as diary users do, an overnight one's in its
// first line alone; export reads it back as the event's end, and the lines
// come back byte for byte.
TEST_F(Reimport, EndTimesGoOutAndComeBack) {
    calendar("work.ics",
             {event("a", "20260106T010000Z", "会議", "DTEND:20260106T023000Z\r\n"),
              event("b", "20260107T140000Z", "夜勤", "DTEND:20260107T150000Z\r\n"),  // to 24:00
              event("c", "20260108T130000Z", "夜行バス", "DTEND:20260108T230000Z\r\n"),
              event("d", "20260109", "休み"), event("e", "20260110T000000Z", "点呼")});
    ASSERT_EQ(import({"work.ics"}, {"--end-times"}).exitCode, 0);
    const std::string written = readFile(work / "ZT_SCHED.DAT");
    EXPECT_EQ(written.substr(0, 31),
              "2026/01/06 10:00 \x81\x60"
              "11:30 \x89\xEF\x8B\x63\r\n");  // 10:00 ～11:30 会議
    EXPECT_EQ(
        utf8Lines(written),
        (std::vector<std::string>{"2026/01/06 10:00 ～11:30 会議", "2026/01/07 23:00 ～24:00 夜勤",
                                  "2026/01/08 22:00 ～08:00 夜行バス", "2026/01/09       休み",
                                  "2026/01/10 09:00 点呼"}));
    const Result exported = ics({"export", "--tz", "Asia/Tokyo", "-o", "out.ics"},
                                {{"SOURCE_DATE_EPOCH", "1767225600"}});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string calendarText = readFile(work / "out.ics");
    EXPECT_NE(calendarText.find("DTSTART;TZID=Asia/Tokyo:20260106T100000\r\nDTEND;TZID=Asia/"
                                "Tokyo:20260106T113000\r\nSUMMARY:会議\r\n"),
              std::string::npos)
        << calendarText;
    EXPECT_NE(calendarText.find("DTEND;TZID=Asia/Tokyo:20260108T000000\r\nSUMMARY:夜勤\r\n"),
              std::string::npos);
    EXPECT_NE(calendarText.find("DTEND;TZID=Asia/Tokyo:20260109T080000\r\nSUMMARY:夜行バス\r\n"),
              std::string::npos);

    std::filesystem::remove(work / "ZT_SCHED.IMP");
    std::filesystem::remove(work / "ZT_SCHED.DAT");
    const Result again = ics({"import", "--end-times", "--tz", "Asia/Tokyo", "--from", "2026-01-01",
                              "--to", "2026-01-31", "out.ics"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // The roll call had no end: it has --duration's hour now.
    std::vector<std::string> expected = utf8Lines(written);
    expected[4] = "2026/01/10 09:00 ～10:00 点呼";
    EXPECT_EQ(schedule(), expected);

    // Without --end-times the lines stay as they were.
    std::filesystem::remove(work / "ZT_SCHED.DAT");
    std::filesystem::remove(work / "ZT_SCHED.IMP");
    ASSERT_EQ(import({"work.ics"}).exitCode, 0);
    EXPECT_EQ(schedule()[0], "2026/01/06 10:00 会議");

    // Imported again with --end-times, the calendar unchanged: the changes
    // are the settings', and one line says so before the summary; the next
    // import with the same settings has no such line.
    const Result withEnds = import({"work.ics"}, {"--end-times"});
    ASSERT_EQ(withEnds.exitCode, 0);
    EXPECT_EQ(withEnds.err,
              "tovak-ics: work.ics: imported before with another window, --tz, --location or "
              "--end-times: its lines change with the settings as well as with the calendar\n"
              "tovak-ics: 5 events read, 5 occurrences from 2026-01-01 to 2026-01-31, 0 lines "
              "added, 0 moved, 3 changed, 1 removed, 2 already there\n");
    EXPECT_EQ(utf8Lines(readFile(work / "ZT_SCHED.DAT")), utf8Lines(written));
    EXPECT_EQ(import({"work.ics"}, {"--end-times"}).err,
              "tovak-ics: 5 events read, 5 occurrences from 2026-01-01 to 2026-01-31, 0 lines "
              "added, 5 already there\n");
}

// Times shown in UTC only because the machine runs in UTC, while the
// calendar names its zone, are said in one line with the way out.
TEST_F(Reimport, SaysWhereTimesComeOutInUtcForACalendarOfAnotherZone) {
    writeFile(work / "work.ics",
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-TIMEZONE:Asia/Tokyo\r\nBEGIN:VEVENT\r\n" +
                  event("a", "20260106T010000Z", "会議") + "END:VEVENT\r\nEND:VCALENDAR\r\n");
    const std::vector<std::string> command{"import", "--dry-run",  "--from",  "2026-01-01",
                                           "--to",   "2026-01-31", "work.ics"};
    Result result = ics(command, {{"TZ", "UTC"}});
    EXPECT_EQ(result.out, testing::shown("2026/01/06 01:00 会議\n"));
    EXPECT_NE(result.err.find("tovak-ics: the times are shown in UTC, the zone of this machine, "
                              "while work.ics names Asia/Tokyo: --tz Asia/Tokyo (or another zone) "
                              "shows them there\n"),
              std::string::npos)
        << result.err;
    std::vector<std::string> zoned = command;
    zoned.insert(zoned.begin() + 1, {"--tz", "UTC"});
    EXPECT_EQ(ics(zoned, {{"TZ", "UTC"}}).err.find("shown in UTC"), std::string::npos);
    EXPECT_EQ(ics(command).err.find("shown in UTC"), std::string::npos);  // Asia/Tokyo

    // A TZID of the events names the zone too.
    writeFile(work / "work.ics",
              calendarOf({"UID:b\r\nDTSTART;TZID=Europe/Paris:20260106T100000\r\nSUMMARY:x\r\n"}));
    result = ics(command, {{"TZ", "UTC"}});
    EXPECT_NE(result.err.find("while work.ics names Europe/Paris"), std::string::npos)
        << result.err;
}

}  // namespace
}  // namespace tovak::ics
