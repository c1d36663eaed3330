// The month layout (a grid of the month's weeks on two facing pages), the
// small calendars of a month and the year's calendar.
#include <algorithm>
#include <cmath>

#include "diarypages.h"
#include "diarytext.h"

namespace tovak::print {

namespace {

constexpr double gridWidthPt = 0.4;
constexpr double gridGrey = 0.35;
// A day outside the month shows its date in this grey.
constexpr Ink otherMonthInk{0.6, 0.6, 0.6};
constexpr double largestSmallMonthPt = 7;
// The first appointments of a cell, at most this large.
constexpr double largestCellItemPt = 6.5;
constexpr double smallestCellItemPt = 5;
constexpr int leastCellColumns = 10;

// The days of the week in the order the diary shows them.
int weekdayAt(int column, bool sundayFirst) { return sundayFirst ? column : (column + 1) % 7; }

DayNumber firstOfMonth(int year, int month) {
    return dayNumberOf({static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), 1});
}

// The weeks (rows) of a month's grid.
int weeksOf(int year, int month, bool sundayFirst) {
    const DayNumber first = firstOfMonth(year, month);
    const DayNumber last = first + daysInMonth(year, month) - 1;
    return (weekStartOf(last, sundayFirst) - weekStartOf(first, sundayFirst)) / 7 + 1;
}

void addBox(double left, double top, double right, double bottom, RefillDrawing& drawing) {
    drawing.frames.push_back({{left, top}, {right, top}, gridWidthPt, gridGrey});
    drawing.frames.push_back({{right, top}, {right, bottom}, gridWidthPt, gridGrey});
    drawing.frames.push_back({{right, bottom}, {left, bottom}, gridWidthPt, gridGrey});
    drawing.frames.push_back({{left, bottom}, {left, top}, gridWidthPt, gridGrey});
}

double cellDateSize(const Area& cell) { return std::clamp(cell.height / 5, 5.0, 9.0); }

// The size of a cell's appointments and note.
double cellItemSize(const Area& cell) {
    return std::clamp(cell.width / 14, smallestCellItemPt,
                      std::min(largestCellItemPt, cellDateSize(cell)));
}

// One day's cell: the date and the holiday's name, the first appointments
// cut to the cell, "+N" for the rest.
void drawCell(const PrintModel& model, const DiaryDay* day, DayNumber number, bool inMonth,
              const Area& cell, RefillDrawing& drawing) {
    const double dateSize = cellDateSize(cell);
    const double pad = std::min(dateSize * 0.3, 2.0);
    const DayKind kind = day != nullptr ? day->kind : kindOfDay(model.diary.days, number);
    const Ink ink = inMonth ? inkOfDay(kind, model.mono) : otherMonthInk;
    const double baseline = cell.top + pad + dateSize * 0.85;
    drawing.labels.push_back({std::to_string(dateOfDay(number).day),
                              {cell.left + pad, baseline},
                              dateSize,
                              ink,
                              Anchor::start});
    if (!inMonth || day == nullptr) return;
    const double itemSize = cellItemSize(cell);
    const double noteX = cell.left + pad + widthOfText("00", dateSize) + pad;
    if (!day->note.empty()) {
        const int columns =
            static_cast<int>(std::floor((cell.right() - pad - noteX) / (itemSize * cellWidthEm)));
        drawing.labels.push_back(
            {cutToColumns(day->note, columns), {noteX, baseline}, itemSize, ink, Anchor::start});
    }
    const double pitch = itemSize * linePitchEm;
    const double top = cell.top + pad + dateSize * 1.1;
    const int capacity = static_cast<int>(std::floor((cell.bottom() - top) / pitch + 1e-9));
    const int items = static_cast<int>(day->items.size());
    const int shown = items <= capacity ? items : std::max(capacity - 1, 0);
    const int columns =
        static_cast<int>(std::floor((cell.width - 2 * pad) / (itemSize * cellWidthEm)));
    for (int i = 0; i < shown; ++i) {
        const DiaryItem& item = day->items[static_cast<std::size_t>(i)];
        const std::string text = item.time.empty() ? item.text : item.time + " " + item.text;
        drawing.labels.push_back({cutToColumns(text, columns),
                                  {cell.left + pad, top + i * pitch + itemSize},
                                  itemSize,
                                  blackInk,
                                  Anchor::start});
    }
    if (shown < items && capacity > 0)
        drawing.labels.push_back({"+" + std::to_string(items - shown),
                                  {cell.right() - pad, top + shown * pitch + itemSize},
                                  itemSize,
                                  blackInk,
                                  Anchor::end});
}

double monthHeadSize(const Area& area) { return std::clamp(area.height / 50, 6.0, 12.0); }

}  // namespace

bool monthSpreadFits(const PageFrame& frame) {
    const Area area = printableArea(frame, 1);
    // Six weeks of cells with a date and two appointments, each of ten
    // columns, at the easy size.
    const double row = (area.height - monthHeadSize(area) * 2.8) / 6;
    return row >= smallestCellItemPt * 1.4 + 2 * smallestCellItemPt * linePitchEm &&
           area.width / 4 >= leastCellColumns * smallestCellItemPt * cellWidthEm;
}

double drawSmallMonth(const PrintModel& model, int year, int month, double x, double y,
                      double width, RefillDrawing& drawing) {
    const bool sundayFirst = model.diary.sundayFirst;
    const double cell = width / 7;
    const double size = std::min(cell * 0.75, largestSmallMonthPt);
    const double pitch = size * 1.35;
    drawing.labels.push_back(
        {std::to_string(year) + "\xE5\xB9\xB4" + std::to_string(month) + "\xE6\x9C\x88",  // 年 月
         {x + width / 2, y + size},
         size,
         blackInk,
         Anchor::middle});
    double row = y + pitch;
    for (int column = 0; column < 7; ++column) {
        const int weekday = weekdayAt(column, sundayFirst);
        drawing.labels.push_back({std::string(japaneseWeekday(weekday)),
                                  {x + (column + 0.5) * cell, row + size},
                                  size * 0.85,
                                  inkOfDay(kindOfWeekday(weekday), model.mono),
                                  Anchor::middle});
    }
    const DayNumber first = firstOfMonth(year, month);
    const DayNumber start = weekStartOf(first, sundayFirst);
    const int days = daysInMonth(year, month);
    for (int d = 0; d < days; ++d) {
        const int offset = first + d - start;
        const int week = offset / 7;  // the row of the day's week
        const double top = row + pitch * (1 + week);
        drawing.labels.push_back({std::to_string(d + 1),
                                  {x + (offset % 7 + 0.5) * cell, top + size},
                                  size,
                                  inkOfDay(kindOfDay(model.diary.days, first + d), model.mono),
                                  Anchor::middle});
    }
    return pitch * (2 + weeksOf(year, month, sundayFirst)) + size * 0.5;
}

namespace {

// The grid of a month of `weeks` weeks on a page of the spread: four
// columns of days (the right-hand page's last for notes) under a row of
// weekday names, the ISO weeks beside them on the left-hand page.
struct MonthGrid {
    double left = 0;
    double top = 0;
    double columnWidth = 0;
    double headerHeight = 0;
    double rowHeight = 0;
};

MonthGrid monthGridOf(const PageFrame& frame, const Area& area, bool right, int weeks) {
    const double headSize = monthHeadSize(area);
    MonthGrid grid;
    grid.top = area.top + headSize * 1.6;
    const double weekColumn = right ? 0 : furnitureSize(frame) * 2.4;
    grid.columnWidth = (area.width - weekColumn) / 4;
    grid.left = area.left + weekColumn;
    grid.headerHeight = std::max(headSize * 1.2, 8.0);
    grid.rowHeight = (area.bottom() - grid.top - grid.headerHeight) / weeks;
    return grid;
}

}  // namespace

void drawMonthHalf(const PrintModel& model, const std::vector<DiaryDay>& days, DayNumber first,
                   bool right, int number, RefillDrawing& drawing) {
    const Area area = printableArea(model.frame, number);
    const bool sundayFirst = model.diary.sundayFirst;
    const CalendarDate date = dateOfDay(first);
    const double headSize = monthHeadSize(area);
    drawing.labels.push_back({monthHeading(date, date),
                              {right ? area.right() : area.left, area.top + headSize},
                              headSize,
                              blackInk,
                              right ? Anchor::end : Anchor::start});
    const int weeks = weeksOf(date.year, date.month, sundayFirst);
    const MonthGrid grid = monthGridOf(model.frame, area, right, weeks);
    const double gridTop = grid.top;
    const double columnWidth = grid.columnWidth;
    const double left = grid.left;
    const double headerHeight = grid.headerHeight;
    const double rowHeight = grid.rowHeight;
    const int firstColumn = right ? 4 : 0;
    for (int c = 0; c < 4; ++c) {
        const double x = left + c * columnWidth;
        const int column = firstColumn + c;
        const std::string name = column < 7
                                     ? std::string(japaneseWeekday(weekdayAt(column, sundayFirst)))
                                     : "\xE3\x83\xA1\xE3\x83\xA2";  // メモ
        const Ink ink = column < 7
                            ? inkOfDay(kindOfWeekday(weekdayAt(column, sundayFirst)), model.mono)
                            : blackInk;
        drawing.labels.push_back({name,
                                  {x + columnWidth / 2, gridTop + headerHeight * 0.75},
                                  headerHeight * 0.6,
                                  ink,
                                  Anchor::middle});
    }
    const DayNumber start = weekStartOf(first, sundayFirst);
    const double weekSize = furnitureSize(model.frame);
    for (int week = 0; week < weeks; ++week) {
        const double top = gridTop + headerHeight + week * rowHeight;
        if (!right)
            drawing.labels.push_back(
                {"W" + std::to_string(isoWeekOf(start + week * 7 + (sundayFirst ? 1 : 0)).week),
                 {area.left, top + weekSize * 1.2},
                 weekSize,
                 blackInk,
                 Anchor::start});
        for (int c = 0; c < 4; ++c) {
            const Area cell{left + c * columnWidth, top, columnWidth, rowHeight};
            addBox(cell.left, cell.top, cell.right(), cell.bottom(), drawing);
            const int column = firstColumn + c;
            if (column >= 7) {
                addWritingLines(cell.left, cell.right(), cell.top, cell.bottom(), drawing);
                continue;
            }
            const DayNumber day = start + week * 7 + column;
            const bool inMonth = dateOfDay(day).month == date.month;
            drawCell(model, findDay(days, day), day, inMonth, cell, drawing);
        }
    }
    addPageNumber(model.frame, number, drawing);
}

void drawYear(const PrintModel& model, DayNumber first, int number, RefillDrawing& drawing) {
    const Area area = printableArea(model.frame, number);
    const CalendarDate from = dateOfDay(first);
    const double headSize = std::clamp(area.height / 40, 7.0, 14.0);
    CalendarDate last = from;
    last.month = static_cast<std::int16_t>((from.month + 10) % 12 + 1);
    if (last.month < from.month) ++last.year;
    drawing.labels.push_back({monthHeading(from, last),
                              {area.left + area.width / 2, area.top + headSize},
                              headSize,
                              blackInk,
                              Anchor::middle});
    const int across = area.width > area.height ? 4 : 3;
    const int down = 12 / across;
    const double gap = area.width * 0.04;
    const double width = (area.width - gap * (across - 1)) / across;
    const double top = area.top + headSize * 1.8;
    const double height = (area.bottom() - top) / down;
    for (int i = 0; i < 12; ++i) {
        const int month = (from.month - 1 + i) % 12 + 1;
        const int year = from.year + (from.month - 1 + i) / 12;
        const double x = area.left + (i % across) * (width + gap);
        const int monthRow = i / across;
        const double y = top + monthRow * height;
        drawSmallMonth(model, year, month, x, y, std::min(width, height * 1.1), drawing);
    }
    addPageNumber(model.frame, number, drawing);
}

TypeRange monthItemSizes(const PageFrame& frame) {
    // The narrowest cells are the left-hand page's of a month of six weeks,
    // the widest the right-hand page's of four.
    const MonthGrid narrowest = monthGridOf(frame, printableArea(frame, 2), false, 6);
    const MonthGrid widest = monthGridOf(frame, printableArea(frame, 3), true, 4);
    return {cellItemSize({0, 0, narrowest.columnWidth, narrowest.rowHeight}),
            cellItemSize({0, 0, widest.columnWidth, widest.rowHeight})};
}

}  // namespace tovak::print
