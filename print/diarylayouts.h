// The diary layouts over the one page model: the pages planned from the
// refill file's days (planDiary), and each page drawn when a writer asks
// for it (drawPage): a refill page as it stands with its furniture, refill
// lines laid out again with writing lines, a week's spread, a month's
// spread, a year's calendar.
#pragma once

#include <string>

#include "diarydays.h"
#include "pagemodel.h"

namespace tovak::print {

// The page plan of the model's layout (model.diary's settings, frame and
// grid set), read from the refill file through `reader`; false after a
// page could not be read.
bool planDiary(PrintModel& model, PageReader& reader);

// What a page is drawn from and its drawing, which points into it.
struct DrawnPage {
    RefillPage refill;
    RefillDrawing drawing;
};

// Page `page` (from 0) of the document; false when a page of the file
// could not be read (the reader's error says why).
bool drawPage(const PrintModel& model, PageReader& reader, int page, DrawnPage& drawn);

// For a layout whose pages are too small to set legibly: the smallest
// named paper on which they would be, as the end of a warning; empty when
// the paper is large enough.
std::string cramped(const PrintModel& model, const PaperSize& paper, double bindingMm,
                    double marginMm);

}  // namespace tovak::print
