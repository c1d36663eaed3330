// A page model made in memory as a run of tovak-print makes it, for the
// tests of the model and its writers.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pagemodel.h"

namespace tovak::print::testing {

struct ModelSettings {
    PaperSize paper{95, 170};
    std::optional<PaperSize> sheet;
    bool simplex = false;
    RuleStyle rules = RuleStyle::drawn;
    bool check = false;
};

inline PrintModel modelOf(const std::string& refillBytes, const ModelSettings& settings = {}) {
    PrintModel model;
    model.input = "SCHEDPRT.DAT";
    EXPECT_TRUE(canDecodeCp932());
    model.inMemory = refillBytes;
    model.document = scanRefillBytes(model.inMemory);
    model.frame = pageFrame(settings.paper, 12, 5, !settings.simplex);
    const int columns = widestLine(model.document);
    const int lines = longestPage(model.document);
    model.grid = cellGrid(largestFittingSize(model.frame, columns, lines), columns, lines);
    if (settings.sheet) model.sheet = planSheet(*settings.sheet, settings.paper);
    model.rules = settings.rules;
    model.check = settings.check;
    model.sides = printedSides(model);
    return model;
}

// Page `page` of the model, read.
inline RefillPage pageOf(const PrintModel& model, int page) {
    PageReader reader = pageReaderOf(model);
    RefillPage refill;
    EXPECT_TRUE(readRefillPage(reader, model.document, page, refill));
    return refill;
}

}  // namespace tovak::print::testing
