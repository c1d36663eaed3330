#include "diarylayouts.h"

#include <algorithm>

#include "diarypages.h"

namespace tovak::print {

namespace {

bool spreadFits(Layout layout, const PageFrame& frame) {
    if (layout == Layout::week) return weekSpreadFits(frame);
    if (layout == Layout::month) return monthSpreadFits(frame);
    return true;
}

DayNumber firstOfMonth(CalendarDate date) { return dayNumberOf({date.year, date.month, 1}); }

DayNumber nextMonth(DayNumber first) {
    const CalendarDate date = dateOfDay(first);
    return first + daysInMonth(date.year, date.month);
}

// A spread starts on a left-hand (even) page when the pages face each
// other: a blank page in front where it would not.
void startSpread(const PrintModel& model, std::vector<PlannedPage>& pages) {
    if (model.frame.alternate && pages.size() % 2 == 0) pages.push_back({PageKind::blank, 0, 0});
}

void addMonthSpread(const PrintModel& model, DayNumber first, std::vector<PlannedPage>& pages) {
    startSpread(model, pages);
    pages.push_back({PageKind::monthLeft, 0, first});
    pages.push_back({PageKind::monthRight, 0, first});
}

void planWeeks(const PrintModel& model, std::vector<PlannedPage>& pages) {
    const DayIndex& days = model.diary.days;
    const bool sundayFirst = model.diary.sundayFirst;
    DayNumber month = firstOfMonth(dateOfDay(days.first));
    for (DayNumber week = weekStartOf(days.first, sundayFirst);
         week <= weekStartOf(days.last, sundayFirst); week += 7) {
        // The month's spread before the week its first day falls in.
        while (model.diary.monthPages && month <= week + 6) {
            addMonthSpread(model, month, pages);
            month = nextMonth(month);
        }
        startSpread(model, pages);
        pages.push_back({PageKind::weekDays, 0, week});
        pages.push_back({PageKind::weekNotes, 0, week});
    }
}

void planList(const PrintModel& model, std::vector<PlannedPage>& pages) {
    const DiaryPlan& diary = model.diary;
    const bool relaid = diary.writeLines > 0;
    const std::vector<DayNumber>& firsts = relaid ? diary.relayDays : diary.days.firstOfPage;
    DayNumber month = firstOfMonth(dateOfDay(diary.days.first));
    const auto count = static_cast<int>(firsts.size());
    for (int page = 0; page < count; ++page) {
        // A month's spread before the page its first day opens on.
        const DayNumber last =
            page + 1 < count ? firsts[static_cast<std::size_t>(page) + 1] - 1 : diary.days.last;
        while (diary.monthPages && month <= last) {
            addMonthSpread(model, month, pages);
            month = nextMonth(month);
        }
        pages.push_back({relaid ? PageKind::relaid : PageKind::refill, page, 0});
    }
}

}  // namespace

bool planDiary(PrintModel& model, PageReader& reader) {
    DiaryPlan& diary = model.diary;
    diary.pages.clear();
    const bool asItStands = diary.layout == Layout::list && diary.writeLines == 0 &&
                            !diary.monthPages && !diary.yearPage;
    if (asItStands) return true;
    if (!indexDays(reader, model.document, diary.days)) return false;
    if (diary.days.first == 0) return true;
    if (diary.writeLines > 0 && diary.layout == Layout::list &&
        !planRelay(model, reader, diary.relay, diary.relayDays))
        return false;
    if (diary.yearPage) diary.pages.push_back({PageKind::year, 0, diary.days.first});
    switch (diary.layout) {
        case Layout::list:
            planList(model, diary.pages);
            break;
        case Layout::week:
            planWeeks(model, diary.pages);
            break;
        case Layout::month:
            for (DayNumber month = firstOfMonth(dateOfDay(diary.days.first));
                 month <= diary.days.last; month = nextMonth(month))
                addMonthSpread(model, month, diary.pages);
            break;
    }
    return true;
}

bool drawPage(const PrintModel& model, PageReader& reader, int page, DrawnPage& drawn) {
    drawn.refill.lines.clear();
    const int number = page + 1;
    const DiaryPlan& diary = model.diary;
    const PlannedPage planned = diary.pages.empty() ? PlannedPage{PageKind::refill, page, 0}
                                                    : diary.pages[static_cast<std::size_t>(page)];
    std::vector<int> writingRows;
    if (planned.kind == PageKind::refill &&
        !readRefillPage(reader, model.document, planned.source, drawn.refill))
        return false;
    if (planned.kind == PageKind::relaid) {
        const auto next = static_cast<std::size_t>(planned.source) + 1;
        const RelayState* to = next < diary.relay.size() ? &diary.relay[next] : nullptr;
        if (!relaidLines(model, reader, diary.relay[static_cast<std::size_t>(planned.source)], to,
                         drawn.refill, writingRows))
            return false;
    }
    drawn.drawing = drawingOf(model, page, drawn.refill);
    RefillDrawing& drawing = drawn.drawing;
    const DayNumber first = planned.day;
    switch (planned.kind) {
        case PageKind::blank:
            break;
        case PageKind::refill:
        case PageKind::relaid:
            for (const int row : writingRows) {
                const double y = drawing.origin.y + (row + 1) * model.grid.linePitchPt;
                drawing.writing.push_back(
                    writingLine(drawing.origin.x,
                                drawing.origin.x + model.grid.columns * model.grid.cellWidthPt, y));
            }
            if (diary.furniture) addListFurniture(model, number, drawn.refill, drawing);
            break;
        case PageKind::weekDays:
            drawWeekDays(model, daysBetween(reader, model.document, diary.days, first, first + 6),
                         first, number, drawing);
            break;
        case PageKind::weekNotes:
            drawWeekNotes(model, first, number, drawing);
            break;
        case PageKind::monthLeft:
        case PageKind::monthRight: {
            const DayNumber last = nextMonth(first) - 1;
            drawMonthHalf(model, daysBetween(reader, model.document, diary.days, first, last),
                          first, planned.kind == PageKind::monthRight, number, drawing);
            break;
        }
        case PageKind::year:
            drawYear(model, first, number, drawing);
            break;
    }
    return reader.error == 0;
}

std::string cramped(const PrintModel& model, const PaperSize& paper, double bindingMm,
                    double marginMm) {
    const Layout layout = model.diary.layout;
    if (spreadFits(layout, model.frame)) return {};
    const std::string_view larger = smallestLargerPaper(paper, [&](const PaperSize& named) {
        return spreadFits(layout, pageFrame(named, bindingMm, marginMm, model.frame.alternate));
    });
    return larger.empty() ? "no named paper is large enough"
                          : "print on larger paper (--paper " + std::string(larger) + ")";
}

}  // namespace tovak::print
