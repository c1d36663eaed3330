// The pieces of the diary layouts, each drawing one kind of page into a
// drawing of the page model (diarylayouts.h plans and calls them).
#pragma once

#include <vector>

#include "diarydays.h"
#include "pagemodel.h"

namespace tovak::print {

// The part of page `number` (from 1) inside its margins, the binding side
// as the frame says.
struct Area {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    [[nodiscard]] double right() const { return left + width; }
    [[nodiscard]] double bottom() const { return top + height; }
};
Area printableArea(const PageFrame& frame, int number);

// Writing lines a hand can use: 5 mm apart.
constexpr double writingPitchMm = 5;

// Writing lines from the foot of a box upwards, each with a pitch of room
// above it, down to `top`.
void addWritingLines(double left, double right, double top, double bottom, RefillDrawing& drawing);

// Whether a frame holds the week's, or the month's, spread at the easy size.
bool weekSpreadFits(const PageFrame& frame);
bool monthSpreadFits(const PageFrame& frame);

// The sizes a layout sets its appointments in on a frame: the week's at
// the largest its rows allow, smaller on a crowded day down to the easy
// size; the month's as its cells allow, narrower on the left-hand page and
// lower in a month of six weeks.
struct TypeRange {
    double smallestPt = 0;
    double largestPt = 0;
};
TypeRange weekItemSizes(const PageFrame& frame);
TypeRange monthItemSizes(const PageFrame& frame);

// The size of the furniture's type in the margins of a frame.
double furnitureSize(const PageFrame& frame);

// The page number at the foot of page `number`, in the bottom margin.
void addPageNumber(const PageFrame& frame, int number, RefillDrawing& drawing);

// The month(s) of the page's days at its head and the ISO week number
// beside each Monday's date, in the margins, for a refill page drawn as it
// stands.
void addListFurniture(const PrintModel& model, int number, const RefillPage& refill,
                      RefillDrawing& drawing);

// Where each page of the refill lines laid out again starts: every day
// with `writeLines` writing lines under it, a day kept on one page where it
// fits, the free-memo headings and the converter's page breaks left out;
// and the first day that opens on each (the last day of the page before on
// a page that opens none).
bool planRelay(const PrintModel& model, PageReader& reader, std::vector<RelayState>& starts,
               std::vector<DayNumber>& firstDays);

// The lines of the relaid page that starts at `from` and ends where `to`
// starts (the end of the file when null), with the rows to rule for
// writing.
bool relaidLines(const PrintModel& model, PageReader& reader, const RelayState& from,
                 const RelayState* to, RefillPage& into, std::vector<int>& writingRows);

// The week's seven day rows from `first`, on a left-hand page.
void drawWeekDays(const PrintModel& model, const std::vector<DiaryDay>& days, DayNumber first,
                  int number, RefillDrawing& drawing);
// The week's notes page: the calendar of its month(s) and ruled lines.
void drawWeekNotes(const PrintModel& model, DayNumber first, int number, RefillDrawing& drawing);

// Half of a month's spread: the grid's first days of the week (left) or the
// rest and a column for notes (right).
void drawMonthHalf(const PrintModel& model, const std::vector<DiaryDay>& days, DayNumber first,
                   bool right, int number, RefillDrawing& drawing);

// Twelve months from the month of `first`, on one page.
void drawYear(const PrintModel& model, DayNumber first, int number, RefillDrawing& drawing);

// A month's small calendar with its top left corner at (x, y), `width`
// wide: the month's name, the weekdays, the dates in their colours.
// Returns its height.
double drawSmallMonth(const PrintModel& model, int year, int month, double x, double y,
                      double width, RefillDrawing& drawing);

// The first day of the week that holds `day`.
DayNumber weekStartOf(DayNumber day, bool sundayFirst);

}  // namespace tovak::print
