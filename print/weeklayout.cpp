// The week layout: a week on two facing pages, seven day rows on the left
// and the week's notes on the right under a calendar of its month(s).
#include <algorithm>
#include <cmath>
#include <numeric>

#include "diarypages.h"
#include "diarytext.h"

namespace tovak::print {

namespace {

// The rules between day rows and under the head.
constexpr double rowRuleWidthPt = 0.5;
constexpr double rowRuleGrey = 0.35;
// Appointments are set at most this large, and in steps of this much
// smaller where a day has many, down to the smallest easy size.
constexpr double largestItemPt = 9;
constexpr double itemStepPt = 0.5;
// Also the lower bound of the clamp in largestItemSize, so it must not exceed largestItemPt:
// std::clamp is undefined with its bounds reversed.
constexpr double smallestItemPt = 5;
// An appointment's time takes this many columns and a blank.
constexpr int timeColumns = 6;
// A day row narrower than this many columns at the easy size is too narrow.
constexpr int leastRowColumns = 30;
// "+3 more": how many appointments of the day are not shown.
std::string moreText(int count) { return "+" + std::to_string(count) + " more"; }

// A sixtieth of the area's height, held to 6 to 10 pt: an area 480 pt high gives 8 pt. addWeekHead
// and weekHeadHeight both take the size from here, so the rows start clear of the head's rule.
double headSizeOf(const Area& area) { return std::clamp(area.height / 60, 6.0, 10.0); }

// The lines each item takes at a size within `columns`.
std::vector<std::vector<std::string>> wrapItems(const DiaryDay* day, int columns) {
    std::vector<std::vector<std::string>> wrapped;
    // A date without an entry wraps to nothing, in step with the zero items fitItems counts for
    // it.
    if (day == nullptr) return wrapped;
    for (const DiaryItem& item : day->items) {
        // The columns held back for a time must match the shift drawDayRow gives the text, or
        // timed lines would run past the row's right edge.
        const int textColumns = item.time.empty() ? columns : columns - timeColumns;
        wrapped.push_back(wrapToColumns(item.text, textColumns, textColumns));
    }
    return wrapped;
}

// The size a day row's appointments are set at where they fit.
double largestItemSize(double rowHeight) {
    // A row 63 pt high gives 7 pt; rows under 45 pt stay at the smallest size and rows over 81 pt
    // at the largest.
    return std::clamp(rowHeight / 9, smallestItemPt, largestItemPt);
}

// The lines cover the hidden items too; those shown are the first ones in the day's order.
struct ItemFit {
    double sizePt = largestItemPt;
    std::vector<std::vector<std::string>> lines;  // of each item
    int shown = 0;                                // items shown; the rest are counted
};

ItemFit fitItems(const DiaryDay* day, double largest, double width, double height) {
    ItemFit fit;
    const int items = day == nullptr ? 0 : static_cast<int>(day->items.size());
    // The sizes from the largest down to the smallest, a step at a time.
    const int steps = static_cast<int>(std::ceil((largest - smallestItemPt) / itemStepPt - 1e-9));
    // The loop ends only by returning. From 6.8 pt there are four steps: 6.8, 6.3, 5.8, 5.3, and
    // then 4.8 raised to 5. Each size wraps the text afresh, since smaller type puts more columns
    // on a line.
    for (int step = 0;; ++step) {
        const double size = std::max(largest - step * itemStepPt, smallestItemPt);
        const int columns = static_cast<int>(std::floor(width / (size * cellWidthEm)));
        const int capacity = static_cast<int>(std::floor(height / (size * linePitchEm) + 1e-9));
        fit = {size, wrapItems(day, columns), 0};
        int used = std::accumulate(
            fit.lines.begin(), fit.lines.end(), 0,
            [](int sum, const auto& lines) { return sum + static_cast<int>(lines.size()); });
        if (used <= capacity) {
            fit.shown = items;
            return fit;
        }
        if (step < steps) continue;
        // At the smallest size: as many as fit, with a line for the rest.
        used = 0;
        // An item is shown whole or not at all, and the first that does not fit ends the search,
        // even if a later one is shorter. With room for 6 lines and items of 2, 2, 2 and 1 lines,
        // 5 lines may be used: two items are shown and "+2 more" takes the fifth line.
        while (fit.shown < items &&
               used + static_cast<int>(fit.lines[static_cast<std::size_t>(fit.shown)].size()) <=
                   capacity - 1) {
            used += static_cast<int>(fit.lines[static_cast<std::size_t>(fit.shown)].size());
            ++fit.shown;
        }
        return fit;
    }
}

// The week's head: its month(s) and its ISO week.
void addWeekHead(const PrintModel& model, DayNumber first, const Area& area,
                 RefillDrawing& drawing) {
    const double size = headSizeOf(area);
    const double baseline = area.top + size;
    // ISO weeks run from Monday, so a week that starts on Sunday takes its number from the day
    // after. The week from Sunday 2 April 1995 is thus week 14, though that Sunday itself still
    // belongs to week 13.
    const IsoWeek week = isoWeekOf(first + (model.diary.sundayFirst ? 1 : 0));
    drawing.labels.push_back({monthHeading(dateOfDay(first), dateOfDay(first + 6)),
                              {area.left, baseline},
                              size,
                              blackInk,
                              Anchor::start});
    drawing.labels.push_back({"\xE7\xAC\xAC" + std::to_string(week.week) + "\xE9\x80\xB1",  // 第 週
                              {area.right(), baseline},
                              size,
                              blackInk,
                              Anchor::end});
    const double under = area.top + size * 1.5;
    drawing.frames.push_back(
        {{area.left, under}, {area.right(), under}, rowRuleWidthPt, rowRuleGrey});
}

// Draws one row from the top down: the date line, the appointments, then writing lines in what is
// left. The day may be null; the row then still has its date, weekday and rule, with the kind of
// day looked up by number.
void drawDayRow(const PrintModel& model, const DiaryDay* day, DayNumber number, const Area& row,
                RefillDrawing& drawing) {
    const double dateSize = std::clamp(row.height / 6, 6.0, 10.0);
    const DayKind kind = day != nullptr ? day->kind : kindOfDay(model.diary.days, number);
    const Ink ink = inkOfDay(kind, model.mono);
    const CalendarDate date = dateOfDay(number);
    const double baseline = row.top + dateSize * 1.05;
    const std::string dayText = std::to_string(date.day);
    drawing.labels.push_back({dayText, {row.left, baseline}, dateSize, ink, Anchor::start});
    const double weekdaySize = dateSize * 0.8;
    // Room for two digits is kept even for a one-digit date, so that the weekdays line up from row
    // to row.
    double x = row.left + widthOfText("00", dateSize) + dateSize * 0.3;
    drawing.labels.push_back({std::string(japaneseWeekday(weekdayOf(number))),
                              {x, baseline},
                              weekdaySize,
                              ink,
                              Anchor::start});
    x += widthOfText("00", weekdaySize) + dateSize * 0.4;
    if (day != nullptr && !day->note.empty()) {
        const double noteSize = dateSize * 0.75;
        // The note shares the date's line, so it is cut at the row's right edge and not wrapped.
        const int columns =
            static_cast<int>(std::floor((row.right() - x) / (noteSize * cellWidthEm)));
        drawing.labels.push_back(
            {cutToColumns(day->note, columns), {x, baseline}, noteSize, ink, Anchor::start});
    }
    const double itemsTop = row.top + dateSize * 1.35;
    const double indent = dateSize * 0.5;
    const double largest = largestItemSize(row.height);
    const ItemFit fit = fitItems(day, largest, row.width - indent, row.bottom() - itemsTop);
    const double pitch = fit.sizePt * linePitchEm;
    double y = itemsTop;
    for (int i = 0; i < fit.shown; ++i) {
        const DiaryItem& item = day->items[static_cast<std::size_t>(i)];
        const double textX =
            row.left + indent + (item.time.empty() ? 0 : timeColumns * cellWidthEm * fit.sizePt);
        if (!item.time.empty())
            drawing.labels.push_back({item.time,
                                      {row.left + indent, y + fit.sizePt},
                                      fit.sizePt,
                                      blackInk,
                                      Anchor::start});
        // y is the top of the current line, and the baseline lies one type size below it. The time
        // was set before y moved, so it stands beside the item's first line.
        for (const std::string& line : fit.lines[static_cast<std::size_t>(i)]) {
            drawing.labels.push_back(
                {line, {textX, y + fit.sizePt}, fit.sizePt, blackInk, Anchor::start});
            y += pitch;
        }
    }
    const int items = day == nullptr ? 0 : static_cast<int>(day->items.size());
    if (fit.shown < items) {
        // This takes the line fitItems kept free, and y moves past it so that no writing line
        // crosses it.
        drawing.labels.push_back({moreText(items - fit.shown),
                                  {row.right(), y + fit.sizePt},
                                  fit.sizePt,
                                  blackInk,
                                  Anchor::end});
        y += pitch;
    }
    addWritingLines(row.left, row.right(), y, row.bottom(), drawing);
    drawing.frames.push_back(
        {{row.left, row.bottom()}, {row.right(), row.bottom()}, rowRuleWidthPt, rowRuleGrey});
}

}  // namespace

double weekHeadHeight(const Area& area) { return headSizeOf(area) * 1.8; }

TypeRange weekItemSizes(const PageFrame& frame) {
    // The row height is worked out as in drawWeekDays, so the upper end is the size its rows start
    // from before crowded days shrink.
    const Area area = printableArea(frame, 2);
    return {smallestItemPt, largestItemSize((area.height - weekHeadHeight(area)) / 7)};
}

bool weekSpreadFits(const PageFrame& frame) {
    const Area area = printableArea(frame, 1);
    const double row = (area.height - weekHeadHeight(area)) / 7;
    // A date line, one appointment and a writing line, at the easy size.
    return row >= smallestItemPt * 1.35 + smallestItemPt * linePitchEm + toPoints(writingPitchMm) &&
           area.width >= leastRowColumns * smallestItemPt * cellWidthEm;
}

void addWritingLines(double left, double right, double top, double bottom, RefillDrawing& drawing) {
    const double pitch = toPoints(writingPitchMm);
    // Lines are counted up from the bottom, where a rule or the page's edge already serves, and at
    // least a full pitch stays free under the top. A space of 3.4 pitches gets two lines, the
    // upper one 1.4 pitches below the top; under two pitches, or with a negative space, there are
    // none.
    const int lines = static_cast<int>(std::floor((bottom - top) / pitch + 1e-6)) - 1;
    for (int line = 1; line <= lines; ++line)
        drawing.writing.push_back(writingLine(left, right, bottom - line * pitch));
}

DayNumber weekStartOf(DayNumber day, bool sundayFirst) {
    const int weekday = weekdayOf(day);  // 0 Sunday
    // For a Monday start, the weekday is turned into days since Monday: Monday 1 becomes 0,
    // Wednesday 3 becomes 2 and Sunday 0 becomes 6, so a Sunday closes its week.
    return day - (sundayFirst ? weekday : (weekday + 6) % 7);
}

void drawWeekDays(const PrintModel& model, const std::vector<DiaryDay>& days, DayNumber first,
                  int number, RefillDrawing& drawing) {
    const Area area = printableArea(model.frame, number);
    addWeekHead(model, first, area, drawing);
    const double head = weekHeadHeight(area);
    const double rowHeight = (area.height - head) / 7;
    for (int i = 0; i < 7; ++i) {
        // Each top is computed from the index, not added up, so rounding does not build up down
        // the page.
        const Area row{area.left, area.top + head + i * rowHeight, area.width, rowHeight};
        drawDayRow(model, findDay(days, first + i), first + i, row, drawing);
    }
    addPageNumber(model.frame, number, drawing);
}

void drawWeekNotes(const PrintModel& model, DayNumber first, int number, RefillDrawing& drawing) {
    const Area area = printableArea(model.frame, number);
    addWeekHead(model, first, area, drawing);
    const double head = weekHeadHeight(area);
    const CalendarDate from = dateOfDay(first);
    const CalendarDate to = dateOfDay(first + 6);
    // Seven days touch at most two months, so comparing the ends is enough, from December to
    // January too.
    const bool two = from.month != to.month;
    const double gap = area.width * 0.06;
    // Two calendars share the width less the gap, and one takes half of it, up to 120 pt each. An
    // area 200 pt wide gives 94 pt for each of two, or 100 pt for one.
    const double width = std::min(two ? (area.width - gap) / 2 : area.width / 2, 120.0);
    double height =
        drawSmallMonth(model, from.year, from.month, area.left, area.top + head, width, drawing);
    // The taller calendar decides where the rule above the notes goes, so that it clears both.
    if (two)
        height = std::max(height, drawSmallMonth(model, to.year, to.month, area.left + width + gap,
                                                 area.top + head, width, drawing));
    const double top = area.top + head + height;
    drawing.frames.push_back({{area.left, top}, {area.right(), top}, rowRuleWidthPt, rowRuleGrey});
    addWritingLines(area.left, area.right(), top, area.bottom(), drawing);
    addPageNumber(model.frame, number, drawing);
}

}  // namespace tovak::print
