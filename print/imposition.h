// Refill pages laid out on office sheets for cutting: as many as fit on a
// sheet, in an order that gives the pages back in sequence when the printed
// stack is cut and its piles laid one on the other.
//
// The pages stand in a grid of slots, butted edge to edge so that one cut
// parts two pages, and the grid is centred on the sheet where its crop marks
// have room at both ends. Slots are counted row by row from the top left of
// a sheet's front. With N sheets, slot s of
// sheet j carries leaf s * N + j: cutting the stack gives one pile per slot,
// each pile in order, and the pile of slot 0 laid on that of slot 1 and so
// on gives the leaves in order. A leaf is two pages printed back to back
// (long-edge duplex), or one page with --simplex.
//
// Printing on both sides turns a sheet over about its long (vertical) edge,
// so a slot's back lies at the mirrored place on the back of the sheet; a
// page turned a quarter to fit has its back turned the other way, so that
// the tops of both sides share one edge of the leaf.
#pragma once

#include <optional>
#include <vector>

#include "papers.h"

namespace tovak::print {

// Room left blank along the sheet's edges for the printer's grip; the
// pages stand where their crop marks have room (cropmarks.h).
constexpr double sheetEdgeMm = 4;

struct SheetPlan {
    PaperSize sheet;
    PaperSize page;       // the refill page, upright
    bool turned = false;  // pages stand a quarter turn round on the sheet
    int across = 0;
    int down = 0;
    double leftMm = 0;  // the grid's top left corner on the sheet's front
    double topMm = 0;

    [[nodiscard]] int slots() const { return across * down; }
    [[nodiscard]] double slotWidthMm() const { return turned ? page.heightMm : page.widthMm; }
    [[nodiscard]] double slotHeightMm() const { return turned ? page.widthMm : page.heightMm; }
};

// The arrangement with the most pages per sheet (upright when turning the
// pages wins none); nothing when not one page fits.
std::optional<SheetPlan> planSheet(const PaperSize& sheet, const PaperSize& page);

// How a page stands in its slot: 0 upright, +1 a quarter turn
// anticlockwise (its top to the left), -1 a quarter turn clockwise.
struct PlacedPage {
    int page = 0;    // from 0
    double xMm = 0;  // the slot's top left corner on this side of the sheet
    double yMm = 0;
    int quarterTurns = 0;
};

struct SheetSide {
    bool back = false;
    std::vector<PlacedPage> pages;
};

// Every side to print, in order (front, back, front, ... for two-sided
// printing; fronts only for one-sided).
std::vector<SheetSide> imposePages(const SheetPlan& plan, int pageCount, bool twoSided);

}  // namespace tovak::print
