/*
 * Checks the writer's page bookkeeping on in-memory outputs: which rule character comes next, how
 * lines are counted, and when a day no longer fits on the page. Two pieces of state carry over
 * between calls: sundayPending, set by marking a Sunday and used up by the next rule, and
 * linesOnPage, which a page break puts back to zero. Some tests set these fields directly to reach
 * a state without writing the lines that lead to it.
 */
#include "writer/refillwriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "support.h"

namespace tovak {
namespace {

using testing::memoryWriter;
using testing::outputLines;
using Lines = std::vector<std::string>;

const CalendarDate sunday{1995, 5, 14};
const CalendarDate monday{1995, 5, 15};

TEST(RefillWriter, RulesAreLineWidthLongAndDoubleAfterASunday) {
    RefillWriter writer = memoryWriter(40);
    writeRule(writer);  // the first rule of a run is '-'
    // Confirms that the date really is a Sunday, so a calendar error shows up here and not just as
    // a wrong rule.
    EXPECT_EQ(weekdayName(weekdayOf(dayNumberOf(sunday))), "SUN");
    markWeekday(writer, weekdayOf(dayNumberOf(sunday)));
    writeRule(writer);  // after a Sunday: '='
    writeRule(writer);  // the '=' is used up
    EXPECT_EQ(weekdayName(weekdayOf(dayNumberOf(monday))), "MON");
    markWeekday(writer, weekdayOf(dayNumberOf(monday)));
    writeRule(writer);
    EXPECT_EQ(outputLines(writer), (Lines{std::string(40, '-'), std::string(40, '='),
                                          std::string(40, '-'), std::string(40, '-')}));
    EXPECT_EQ(writer.linesOnPage, 4u);
    // Each line takes its 40 characters and two bytes of line end: 4 * 42 = 168.
    EXPECT_EQ(writer.output.used, 4u * 42u);
}

// A page break writes a rule, the memo heading and a form feed. Its rule uses up a pending Sunday
// like any other.
TEST(RefillWriter, PageBreakCountsOnlyItsRuleLine) {
    RefillWriter writer = memoryWriter(40, 12);
    markWeekday(writer, weekdayOf(dayNumberOf(sunday)));
    writePageBreak(writer);
    // The pending '=' goes into the page break; the next rule is '-' again.
    writeRule(writer);
    EXPECT_EQ(outputLines(writer), (Lines{std::string(40, '='), testing::sjis("《自由MEMO》"),
                                          "\x0C", std::string(40, '-')}));
    // The count starts again at the break, so the 1 is the rule written after it.
    EXPECT_EQ(writer.linesOnPage, 1u);
}

// A day needs linesOnPage + 10 to be at most the page length: 42 + 10 = 52 still fits, 43 + 10 =
// 53 breaks. In the case of 300 lines, an unsigned 52 - 300 would wrap to a huge number and look
// like plenty of room.
TEST(RefillWriter, RoomForADayNeedsTenLinesLeft) {
    struct Case {
        int pageLength;
        unsigned linesOnPage;
        bool breaks;
    };
    const std::vector<Case> cases = {
        {52, 42, false},
        {52, 43, true},
        {52, 0, false},
        {12, 2, false},
        {12, 3, true},
        {9, 0, true},
        {0, 0, true},     // a page shorter than 10 breaks before
                          // every day
        {52, 300, true},  // far past the page: still no room
        {255, 245, false},
        {255, 246, true},
    };
    for (const Case& c : cases) {
        RefillWriter writer = memoryWriter(40, static_cast<std::uint8_t>(c.pageLength));
        writer.linesOnPage = c.linesOnPage;
        ensureRoomForDay(writer);
        // Nothing was written before the call, so a single byte in the buffer means that a break
        // was made.
        EXPECT_EQ(writer.output.used != 0, c.breaks) << c.pageLength << "/" << c.linesOnPage;
        EXPECT_EQ(writer.linesOnPage, c.breaks ? 0u : c.linesOnPage);
    }
}

// The count must be wider than a byte: 260 would wrap to 4 there, and 4 + 10 fits in 52, so the
// page would never be broken.
TEST(RefillWriter, ADayOfMoreThan255LinesStillEndsThePage) {
    RefillWriter writer = memoryWriter(40, 52);
    for (int i = 0; i < 260; ++i) writeCounted(writer, "x");
    EXPECT_EQ(writer.linesOnPage, 260u);
    ensureRoomForDay(writer);
    EXPECT_EQ(writer.linesOnPage, 0u);
}

// The weekday that gives the label SUN must also set the flag for dates this early, or the rule
// after such a Sunday would be '-'.
TEST(RefillWriter, WeekdayLabelsBefore1858) {
    RefillWriter writer = memoryWriter();
    EXPECT_EQ(weekdayName(weekdayOf(dayNumberOf(CalendarDate{1800, 1, 1}))), "WED");
    const int sunday1800 = weekdayOf(dayNumberOf(CalendarDate{1800, 1, 5}));
    EXPECT_EQ(weekdayName(sunday1800), "SUN");
    markWeekday(writer, sunday1800);
    EXPECT_TRUE(writer.sundayPending);
}

// The rule and a day's short line in one move give the bytes of the rule and
// the line written one by one, at every width and after a Sunday or not.
TEST(RefillWriter, RuleAndLineInOneMoveMatchTheRuleAndTheLine) {
    // The counter is wider than the writer's byte-sized width, because a byte is at most 255 at
    // all times and the loop would not end.
    for (unsigned width = 40; width <= 255; ++width) {
        for (const bool afterSunday : {false, true}) {
            for (const std::string& line :
                 {std::string(), std::string("1995-04-06(THU)"), std::string(32, 'y')}) {
                RefillWriter fast = memoryWriter(static_cast<std::uint8_t>(width));
                RefillWriter plain = memoryWriter(static_cast<std::uint8_t>(width));
                fast.sundayPending = plain.sundayPending = afterSunday;
                // The second call shows that the first used up the flag: after a Sunday the rules
                // must be '=' and then '-'.
                writeRuleAndLine(fast, line);
                writeRuleAndLine(fast, line);
                writeRule(plain);
                writeCounted(plain, line);
                writeRule(plain);
                writeCounted(plain, line);
                ASSERT_EQ(memoryContents(fast.output), memoryContents(plain.output)) << width;
                // Equal bytes are not enough: a wrong count or a leftover flag would only show in
                // a later page break or rule.
                EXPECT_EQ(fast.linesOnPage, plain.linesOnPage);
                EXPECT_EQ(fast.sundayPending, plain.sundayPending);
            }
        }
    }
}

}  // namespace
}  // namespace tovak
