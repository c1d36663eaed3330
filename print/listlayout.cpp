// The list layout: the refill file's pages with furniture in their
// margins, or its lines laid out again with writing lines under each day.
#include <algorithm>

#include "diarypages.h"
#include "diarytext.h"

namespace tovak::print {

namespace {

// The furniture stands this far from the text block, and its type is at
// most this large and at least this small.
constexpr double furnitureGapPt = 2;
constexpr double largestFurniturePt = 7;
constexpr double smallestFurniturePt = 4;

bool isMonday(const RefillLine& line) {
    const std::size_t open = line.text.find_first_of("(<");
    return open != std::string::npos && line.text.compare(open + 1, 3, weekdayName(1)) == 0;
}

// Walks the refill file's lines for the relaid pages: a row is a line of
// the file or a writing line.
struct RelayCursor {
    const PrintModel& model;
    PageReader& reader;
    RelayState state;
    RefillPage page;
    int loaded = -1;
    bool failed = false;
    RefillLine doubled;  // a rule line made double for the Sunday it follows
};

enum class Row { none, line, writing };

const std::vector<RefillLine>* linesOf(RelayCursor& cursor) {
    if (cursor.loaded != cursor.state.page) {
        if (!readRefillPage(cursor.reader, cursor.model.document, cursor.state.page, cursor.page)) {
            cursor.failed = true;
            return nullptr;
        }
        cursor.loaded = cursor.state.page;
    }
    return &cursor.page.lines;
}

RefillLine doubleRuleLike(const RefillLine& line) {
    RefillLine doubled = line;
    doubled.kind = LineKind::doubleRule;
    doubled.text.assign(line.text.size(), '=');
    return doubled;
}

// The next row, and the line it shows.
Row nextRow(RelayCursor& cursor, const RefillLine*& shown) {
    RelayState& state = cursor.state;
    const int pages = static_cast<int>(cursor.model.document.pages.size());
    for (;;) {
        if (state.owed > 0) {
            --state.owed;
            return Row::writing;
        }
        if (state.page >= pages) {
            if (!state.dayOpen) return Row::none;
            state.dayOpen = false;
            state.owed = cursor.model.diary.writeLines;
            continue;
        }
        const std::vector<RefillLine>* lines = linesOf(cursor);
        if (lines == nullptr) return Row::none;
        if (state.line >= static_cast<int>(lines->size())) {
            ++state.page;
            state.line = 0;
            continue;
        }
        const RefillLine& line = (*lines)[static_cast<std::size_t>(state.line)];
        if (line.memoHeading) {
            // The rest of the page is the converter's space for notes.
            state.line = static_cast<int>(lines->size());
            continue;
        }
        if (line.kind != LineKind::text) {
            const auto next = static_cast<std::size_t>(state.line) + 1;
            if (next < lines->size() && (*lines)[next].memoHeading) {
                // The rule of the page break: a double one passes to the
                // rule that opens the next day.
                state.doubleRule = state.doubleRule || line.kind == LineKind::doubleRule;
                ++state.line;
                continue;
            }
            if (state.dayOpen) {
                state.dayOpen = false;
                state.owed = cursor.model.diary.writeLines;
                continue;
            }
            ++state.line;
            state.dayOpen = true;
            shown = &line;
            if (state.doubleRule && line.kind != LineKind::doubleRule) {
                cursor.doubled = doubleRuleLike(line);
                shown = &cursor.doubled;
            }
            state.doubleRule = false;
            return Row::line;
        }
        ++state.line;
        state.dayOpen = true;
        shown = &line;
        return Row::line;
    }
}

}  // namespace

Area printableArea(const PageFrame& frame, int number) {
    const bool right = bindingOnRight(frame, number);
    return {right ? frame.marginPt : frame.bindingPt, frame.marginPt, printableWidthPt(frame),
            printableHeightPt(frame)};
}

double furnitureSize(const PageFrame& frame) {
    return std::clamp(frame.marginPt * 0.5, smallestFurniturePt, largestFurniturePt);
}

void addPageNumber(const PageFrame& frame, int number, RefillDrawing& drawing) {
    const Area area = printableArea(frame, number);
    const double size = furnitureSize(frame);
    const double baseline = frame.heightPt - frame.marginPt + furnitureGapPt + size * 0.8;
    drawing.labels.push_back({std::to_string(number),
                              {area.left + area.width / 2, baseline},
                              size,
                              blackInk,
                              Anchor::middle});
}

void addListFurniture(const PrintModel& model, int number, const RefillPage& refill,
                      RefillDrawing& drawing) {
    const CellGrid& grid = model.grid;
    const double blockRight = drawing.origin.x + grid.columns * grid.cellWidthPt;
    const double size = furnitureSize(model.frame);
    CalendarDate first{};
    CalendarDate last{};
    bool dated = false;
    bool dayOpen = false;  // a day's heading was seen since the last rule
    const double weekSize = std::min(size, grid.fontSizePt);
    for (std::size_t row = 0; row < refill.lines.size(); ++row) {
        const RefillLine& line = refill.lines[row];
        if (line.kind != LineKind::text) dayOpen = false;
        CalendarDate date;
        if (line.day.headingColumns == 0 || !headingDate(line, date)) continue;
        if (!dated) first = date;
        last = date;
        dated = true;
        if (dayOpen) continue;
        dayOpen = true;
        if (!isMonday(line)) continue;
        const IsoWeek week = isoWeekOf(dayNumberOf(date));
        const double top = drawing.origin.y + static_cast<double>(row) * grid.linePitchPt;
        const double baseline = top + (grid.linePitchPt + weekSize * 0.7) / 2;
        const bool outerLeft = drawing.bindingOnRight;
        drawing.labels.push_back(
            {"W" + std::to_string(week.week),
             {outerLeft ? drawing.origin.x - furnitureGapPt : blockRight + furnitureGapPt,
              baseline},
             weekSize,
             blackInk,
             outerLeft ? Anchor::end : Anchor::start});
    }
    if (dated) {
        const double baseline = model.frame.marginPt - furnitureGapPt - size * 0.2;
        const bool outerLeft = drawing.bindingOnRight;
        drawing.labels.push_back({monthHeading(first, last),
                                  {outerLeft ? drawing.origin.x : blockRight, baseline},
                                  size,
                                  blackInk,
                                  outerLeft ? Anchor::start : Anchor::end});
    }
    addPageNumber(model.frame, number, drawing);
}

bool planRelay(const PrintModel& model, PageReader& reader, std::vector<RelayState>& starts,
               std::vector<DayNumber>& firstDays) {
    starts.clear();
    firstDays.clear();
    const int pageLines = std::max(model.grid.lines, 1);
    RelayCursor cursor{model, reader, {}, {}, -1, false, {}};
    std::vector<RelayState> block;  // the state before each row of the day being read
    DayNumber blockDay = 0;         // the day's date, once a heading has shown it
    int used = pageLines;           // rows on the page so far: a full page starts a new one
    const auto place = [&] {
        const int length = static_cast<int>(block.size());
        if (used + length > pageLines) used = pageLines;
        for (const RelayState& state : block) {
            if (used == pageLines) {
                starts.push_back(state);
                // A page that opens no day has the last day of the one before.
                firstDays.push_back(firstDays.empty() ? blockDay : firstDays.back());
                used = 0;
            }
            ++used;
        }
        // The first day that opens on the page.
        if (blockDay != 0 && !firstDays.empty() && (firstDays.back() == 0 || used == length))
            firstDays.back() = blockDay;
        block.clear();
        blockDay = 0;
    };
    for (;;) {
        const RelayState before = cursor.state;
        const RefillLine* line = nullptr;
        const Row row = nextRow(cursor, line);
        if (row == Row::none) break;
        if (row == Row::line && line->kind != LineKind::text) place();
        CalendarDate date;
        if (row == Row::line && blockDay == 0 && line->day.headingColumns > 0 &&
            headingDate(*line, date))
            blockDay = dayNumberOf(date);
        block.push_back(before);
    }
    place();
    return !cursor.failed;
}

bool relaidLines(const PrintModel& model, PageReader& reader, const RelayState& from,
                 const RelayState* to, RefillPage& into, std::vector<int>& writingRows) {
    into.lines.clear();
    writingRows.clear();
    RelayCursor cursor{model, reader, from, {}, -1, false, {}};
    for (;;) {
        if (to != nullptr && cursor.state == *to) break;
        const RefillLine* line = nullptr;
        const Row row = nextRow(cursor, line);
        if (row == Row::none) break;
        if (row == Row::writing) {
            writingRows.push_back(static_cast<int>(into.lines.size()));
            into.lines.emplace_back();
        } else {
            into.lines.push_back(*line);
        }
    }
    return !cursor.failed;
}

}  // namespace tovak::print
