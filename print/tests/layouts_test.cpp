// The diary layouts read back from the PDF and from the browser's print of
// the web page: the spreads in order and facing, every day of the refill
// file on its page and in its row or cell with its appointments, nothing
// lost (each appointment shown or counted in a "+N"), the ISO week numbers
// and month headings, the day's colours, writing lines a hand can use, and
// the list layout's furniture in its margins.
#include <chrono>
#include <map>
#include <regex>
#include <sstream>

#include "support.h"

namespace tovak::print {
namespace {

using testing::inkOf;
using testing::pointsPerMm;
using testing::readFile;
using testing::Result;
using testing::Word;
using testing::writeFile;
namespace fs = std::filesystem;
namespace chrono = std::chrono;

// Most tests of this suite print this one file, and many of their literal page indices, dates and
// counts hold for it alone. Its first day falls in the week of 27 March 1995 and its last in the
// week of 29 May, ten weeks in all. Replacing the file means working those numbers out again.
const fs::path golden =
    fs::path(TOVAK_SOURCE_DIR) / "tests" / "golden" / "examples-S1995-04-01.DAT";

// ---- The refill file as the test reads it, from its UTF-8 text ---------------

struct FileDay {
    chrono::sys_days date;
    std::vector<std::string> times;  // of its appointments, in order
    // The name from a heading's note part, empty when no heading of the day carries one.
    std::string note;
};

// The days of a refill file: each heading's date, a note header's name,
// and the time of each appointment line (columns 17 to 21).
std::vector<FileDay> daysOf(const std::string& sjisBytes) {
    // Groups 1 to 3 are the date and group 6 is the note's name. Group 5 is the optional note part
    // as a whole, so match[6].matched tells a heading with a note from a plain one. Either
    // separator and either kind of bracket is taken.
    static const std::regex heading(
        R"(^(\d{4})[-/](\d\d)[-/](\d\d)([(<])[A-Z]{3}[)>]( \*\+\*\+\* (.*))?)");
    static const std::regex time(R"(^\d\d:\d\d$)");
    std::vector<FileDay> days;
    for (const auto& page : testing::refillPages(sjisBytes))
        for (const std::string& line : page) {
            std::smatch match;
            if (std::regex_search(line, match, heading)) {
                // The groups are digits only, so std::stoi cannot fail here. The year, month and
                // day are joined into a calendar date, which sys_days turns into a day count that
                // can be subtracted and compared.
                const chrono::sys_days date{chrono::year{std::stoi(match[1])} /
                                            std::stoi(match[2]) / std::stoi(match[3])};
                // A heading with the date of the day before it in the list opens no new day. A
                // note header and the date line under it therefore make one FileDay, and a day
                // headed twice in a row keeps all its times in one list.
                if (days.empty() || days.back().date != date) days.push_back({date, {}, {}});
                // Set only when the heading has a note part, so that a plain date line following
                // the note header leaves the name as it is.
                if (match[6].matched) days.back().note = match[6];
            }
            // A heading line can hold a time as well: in "1995/04/03(MON) 09:00" the date and
            // weekday take 15 characters and the space one, so the time starts at offset 16. The
            // length check keeps substr within the line, and lines before the first heading belong
            // to no day and are passed over.
            if (!days.empty() && line.size() >= 21 && std::regex_match(line.substr(16, 5), time))
                days.back().times.push_back(line.substr(16, 5));
        }
    return days;
}

// iso_encoding runs from 1 for Monday to 7 for Sunday, so a Monday gives itself and a Sunday goes
// back six days. Saturday 1 April 1995 goes back 6 - 1 = 5 days, to 27 March.
chrono::sys_days mondayOf(chrono::sys_days day) {
    return day - chrono::days{(chrono::weekday{day}.iso_encoding() - 1)};
}

// The ISO 8601 week, by the standard library's calendar.
int isoWeek(chrono::sys_days day) {
    // A week belongs to the year its Thursday is in. For Friday 1 January 2027 the Thursday is 31
    // December 2026, which is 364 days after 1 January 2026, and 364 / 7 + 1 = 53.
    const chrono::sys_days thursday = mondayOf(day) + chrono::days{3};
    const chrono::year_month_day date{thursday};
    const chrono::sys_days newYear{date.year() / chrono::January / 1};
    return static_cast<int>((thursday - newYear).count() / 7 + 1);
}

unsigned dayOfMonth(chrono::sys_days day) {
    return static_cast<unsigned>(chrono::year_month_day{day}.day());
}

// ---- Reading the pages back --------------------------------------------------

bool isNumber(const std::string& text) {
    // std::all_of is true of an empty range, so the empty string has to be ruled out first;
    // std::stoi would throw on it in countedBetween.
    return !text.empty() && std::all_of(text.begin(), text.end(), ::isdigit);
}

// The whole word has to be a time: regex_match refuses one with anything before or after the five
// characters.
bool isTime(const std::string& text) {
    static const std::regex time(R"(^\d\d:\d\d$)");
    return std::regex_match(text, time);
}

// Compares whole words exactly and gives the first match in the list's order, or null. The pointer
// is into the caller's vector and lasts only as long as that vector is neither changed nor
// destroyed.
const Word* findWord(const std::vector<Word>& words, const std::string& text) {
    for (const Word& word : words)
        if (word.text == text) return &word;
    return nullptr;
}

// Gives 1e9 for a page without words, so that a margin check on an empty page fails instead of
// passing by chance.
double leftmost(const std::vector<Word>& words) {
    double x = 1e9;
    for (const Word& word : words) x = std::min(x, word.xMin);
    return x;
}

// The count N of a "+N" word (or "+N more") between two heights, 0 when
// there is none.
int countedBetween(const std::vector<Word>& words, double top, double bottom, double left = -1,
                   double right = 1e9) {
    // Only the "+N" word is read; "more" is a word of its own. Several such words in the band are
    // added up. The heights are half open, top included and bottom not, so a word on the border of
    // two rows is counted in one of them. The default left and right take in the whole width.
    int counted = 0;
    for (const Word& word : words)
        if (word.text.size() > 1 && word.text[0] == '+' && isNumber(word.text.substr(1)) &&
            word.yMin >= top && word.yMin < bottom && word.xMin >= left && word.xMax <= right)
            counted += std::stoi(word.text.substr(1));
    return counted;
}

// Picks words by the same band rule as countedBetween, so the two results for one row or cell can
// be added and compared with the file's count. A time stands for its appointment: the text beside
// it is not looked at.
std::vector<std::string> timesBetween(const std::vector<Word>& words, double top, double bottom,
                                      double left = -1, double right = 1e9) {
    std::vector<const Word*> found;
    for (const Word& word : words)
        if (isTime(word.text) && word.yMin >= top && word.yMin < bottom && word.xMin >= left &&
            word.xMax <= right)
            found.push_back(&word);
    // The order of the words as read from the PDF is not relied on. Sorting by height gives the
    // order down the page, which the callers compare with the order in the file.
    std::sort(found.begin(), found.end(),
              [](const Word* a, const Word* b) { return a->yMin < b->yMin; });
    std::vector<std::string> times;
    for (const Word* word : found) times.push_back(word->text);
    return times;
}

// The day rows of a week page: the dates at the left edge of the rows, top
// to bottom.
std::vector<const Word*> dayRows(const std::vector<Word>& words) {
    // The dates are told from other numbers by standing within half a point of the leftmost word
    // on the page. This needs the dates to be the leftmost thing printed, so the callers check
    // that seven rows came back before they index them.
    const double left = leftmost(words);
    std::vector<const Word*> rows;
    for (const Word& word : words)
        if (isNumber(word.text) && word.xMin < left + 0.5) rows.push_back(&word);
    std::sort(rows.begin(), rows.end(),
              [](const Word* a, const Word* b) { return a->yMin < b->yMin; });
    return rows;
}

// The colours expectColour can tell apart; each stands for a range of ink, not for one exact
// value.
enum class Colour { black, red, blue };

// The scale is in pixels per point, dpi / 72, and has to match the resolution the raster was made
// at. Red and blue are judged by the gap between the channels: ink of 200, 30, 40 is red because
// 200 is over 30 + 80 and 40 + 80. A grey, with equal channels, is neither red nor blue.
void expectColour(const testing::Raster& raster, const Word& word, double scale, Colour colour) {
    const testing::Pixel ink = inkOf(raster, word, scale);
    SCOPED_TRACE(::testing::Message()
                 << word.text << ": " << ink.red << " " << ink.green << " " << ink.blue);
    switch (colour) {
        case Colour::red:
            EXPECT_TRUE(ink.red > ink.green + 80 && ink.red > ink.blue + 80);
            break;
        case Colour::blue:
            EXPECT_TRUE(ink.blue > ink.red + 60 && ink.blue > ink.green + 40);
            break;
        case Colour::black:
            EXPECT_TRUE(ink.red < 110 && ink.green < 110 && ink.blue < 110);
            break;
    }
}

// The tests on this fixture run once for each route given at the end of the file, so what they
// expect has to hold for the PDF written directly and for the browser's print alike. Positions are
// therefore compared with some tolerance.
class Layouts : public testing::RouteTest {
  protected:
    // Prints, checks and reads back the words of every page. Because it returns a value it can use
    // only EXPECT, not ASSERT, and goes on after a failure, so callers check the page count before
    // indexing. Standard error has to be empty, so options that bring a warning cannot be used
    // through this helper.
    std::vector<std::vector<Word>> printed(const fs::path& pdf,
                                           const std::vector<std::string>& arguments) {
        const Result result = printTo(GetParam(), pdf, arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        return testing::pdfWords(pdf);
    }

    // A refill file converted from appointments ("YYYY/MM/DD HH:MM text",
    // UTF-8), with the holiday law's holidays.
    fs::path convertAppointments(const std::string& name, const std::vector<std::string>& lines,
                                 const std::string& start) {
        // A directory for each name keeps the input and output of one conversion apart from
        // another's. The command line names no files: the converter is run inside the directory
        // and its result is picked up there.
        const fs::path directory = work / name;
        fs::create_directories(directory);
        std::string schedule;
        for (const std::string& line : lines) schedule += testing::sjis(line) + "\r\n";
        writeFile(directory / "ZT_SCHED.DAT", schedule);
        writeFile(directory / "ZT_EVENT.DAT", "");
        const Result result = testing::runIn(directory, {TOVAK_BINARY, "/S" + start, "/J"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return directory / "SCHEDPRT.DAT";
    }
};

// Bible pages: 12 mm binding, 5 mm margins.
constexpr double bibleWidthPt = 95 * pointsPerMm;
constexpr double bibleHeightPt = 170 * pointsPerMm;
constexpr double marginPt = 5 * pointsPerMm;
// The wider margin lies on the left of odd pages and on the right of even ones, unless the print
// is one-sided.
constexpr double bindingPt = 12 * pointsPerMm;

TEST_P(Layouts, WeekSpreadsFaceEachOtherAndHoldEveryDayInItsRow) {
    const std::vector<FileDay> days = daysOf(readFile(golden));
    const auto pages = printed(work / "week.pdf", {"--layout=week", golden.string()});
    // Both ends are taken back to their Mondays, so the difference is a whole number of weeks and
    // the added 1 counts the last week itself. From 27 March to 29 May are 63 days: 63 / 7 + 1 =
    // 10 weeks, and with the page in front 21 pages.
    const chrono::sys_days firstMonday = mondayOf(days.front().date);
    const auto weeks = (mondayOf(days.back().date) - firstMonday).count() / 7 + 1;
    // A blank page in front: the first week's days stand on a left-hand page.
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(1 + 2 * weeks));
    EXPECT_TRUE(pages[0].empty());
    // Totals over the whole print: the checks by row cannot notice a day of the file that falls in
    // none of the weeks, but comparing these two at the end does.
    std::size_t shown = 0;
    std::size_t items = 0;
    for (const FileDay& day : days) items += day.times.size();
    for (long week = 0; week < weeks; ++week) {
        const chrono::sys_days monday = firstMonday + chrono::days{7 * week};
        SCOPED_TRACE(::testing::Message() << "week " << isoWeek(monday));
        // With the blank page at index 0, week 0 is at indices 1 and 2, which are pages 2 and 3:
        // an even left-hand page and the odd page facing it.
        const std::vector<Word>& left = pages[static_cast<std::size_t>(1 + 2 * week)];
        const std::vector<Word>& right = pages[static_cast<std::size_t>(2 + 2 * week)];
        const std::string head = "第" + std::to_string(isoWeek(monday)) + "週";
        EXPECT_NE(findWord(left, head), nullptr);
        EXPECT_NE(findWord(right, head), nullptr);
        // Facing pages: the left-hand page's binding on its right, the
        // right-hand page's on its left.
        EXPECT_NEAR(leftmost(left), marginPt, 1.5);
        EXPECT_NEAR(leftmost(right), bindingPt, 1.5);
        const std::vector<const Word*> rows = dayRows(left);
        ASSERT_EQ(rows.size(), 7u);
        for (int i = 0; i < 7; ++i) {
            const chrono::sys_days date = monday + chrono::days{i};
            EXPECT_EQ(rows[static_cast<std::size_t>(i)]->text, std::to_string(dayOfMonth(date)));
            // A row runs from a point above its date to a point above the next one. The point
            // takes in words on the date's line that start slightly higher, and since a row's
            // bottom is the next row's top, no height lies in two rows or between them. The
            // seventh row ends at the bottom margin.
            const double top = rows[static_cast<std::size_t>(i)]->yMin - 1;
            const double bottom =
                i < 6 ? rows[static_cast<std::size_t>(i) + 1]->yMin - 1 : bibleHeightPt - marginPt;
            const auto found = std::find_if(days.begin(), days.end(),
                                            [date](const FileDay& d) { return d.date == date; });
            const std::vector<std::string> times = timesBetween(left, top, bottom);
            const int counted = countedBetween(left, top, bottom);
            // The first and last weeks can hold days the file does not have. Their rows are still
            // printed with a date, but have to be without appointments.
            if (found == days.end()) {
                EXPECT_TRUE(times.empty());
                continue;
            }
            // The first appointments in order, the rest counted.
            ASSERT_LE(times.size(), found->times.size());
            // This form of std::equal reads as many elements from the file's list as there are
            // printed times, so it depends on the size check above to stay within that list.
            EXPECT_TRUE(std::equal(times.begin(), times.end(), found->times.begin()));
            EXPECT_EQ(times.size() + static_cast<std::size_t>(counted), found->times.size());
            shown += times.size() + static_cast<std::size_t>(counted);
            // A name with spaces is read back as several words, so a word that begins the name is
            // enough. The three-byte minimum keeps out short chance matches such as a lone digit,
            // yet lets one Japanese character through, since that takes three bytes in UTF-8.
            if (!found->note.empty()) {
                bool named = false;
                for (const Word& word : left)
                    named = named || (word.yMin >= top && word.yMin < bottom &&
                                      found->note.starts_with(word.text) && word.text.size() >= 3);
                EXPECT_TRUE(named) << found->note;
            }
        }
    }
    EXPECT_EQ(shown, items);
}

// Forty appointments are more than a row holds on any of the three papers, so this covers the path
// where the count is printed; the check on "more" makes sure its wording has room too.
TEST_P(Layouts, ADayOfManyAppointmentsShowsWhatFitsAndCountsTheRest) {
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) {
        char time[6];
        // Four appointments an hour from 07:00: the last, i = 39, is at 7 + 9 = 16 hours and 3 *
        // 15 = 45 minutes. The buffer holds the five characters and the terminating null.
        std::snprintf(time, sizeof time, "%02d:%02d", 7 + i / 4, (i % 4) * 15);
        lines.push_back(std::string("1995/04/05 ") + time + " Meeting number " +
                        std::to_string(i + 1) + " about the budget");
    }
    const fs::path refill = convertAppointments("busy", lines, "1995/04/03");
    for (const char* paper : {"bible", "m5", "a5"}) {
        SCOPED_TRACE(paper);
        const auto pages = printed(work / (std::string(paper) + ".pdf"),
                                   {"--layout=week", "--paper", paper, refill.string()});
        ASSERT_GE(pages.size(), 3u);
        const std::vector<Word>& left = pages[1];
        // The file starts on Monday 3 April, so its week is the first spread and the full day,
        // Wednesday the 5th, is the third row.
        const std::vector<const Word*> rows = dayRows(left);
        ASSERT_EQ(rows.size(), 7u);
        ASSERT_EQ(rows[2]->text, "5");
        const std::vector<std::string> times =
            timesBetween(left, rows[2]->yMin - 1, rows[3]->yMin - 1);
        const int counted = countedBetween(left, rows[2]->yMin - 1, rows[3]->yMin - 1);
        // Some have to be counted and more than two shown, so a row with nothing but a count
        // fails, as does one that claims to hold them all.
        EXPECT_GT(counted, 0);
        EXPECT_GT(times.size(), 2u);
        EXPECT_EQ(static_cast<int>(times.size()) + counted, 40);
        EXPECT_NE(findWord(left, "more"), nullptr);
    }
}

TEST_P(Layouts, Week53AndTheTurnOfTheYearHaveTheirWeekAndMonths) {
    // 26 December 2026 is a Saturday and 5 January 2027 a Tuesday. With either first day of the
    // week they lie in the first and last of three weeks, so the week across the new year stands
    // in the middle, at indices 3 and 4.
    const fs::path refill = convertAppointments(
        "turn", {"2026/12/28 10:00 Year-end meeting", "2027/01/05 14:00 Back to work"},
        "2026/12/26");
    for (const bool sunday : {false, true}) {
        SCOPED_TRACE(sunday ? "Sunday first" : "Monday first");
        std::vector<std::string> arguments{"--layout=week", refill.string()};
        if (sunday) arguments.insert(arguments.begin(), "--week-start=sunday");
        const fs::path pdf = work / (sunday ? "sunday.pdf" : "monday.pdf");
        const auto pages = printed(pdf, arguments);
        // Monday first: the weeks of 21 and 28 December and of 4 January;
        // Sunday first: of 20 and 27 December and of 3 January.
        ASSERT_EQ(pages.size(), 7u);
        // A week starting on Sunday keeps the number of the Monday to Saturday in it: the spread
        // from 27 December is week 53, although that Sunday by itself still belongs to ISO week
        // 52.
        EXPECT_NE(findWord(pages[1], "第52週"), nullptr);
        EXPECT_NE(findWord(pages[3], "第53週"), nullptr);
        EXPECT_NE(findWord(pages[5], "第1週"), nullptr);
        EXPECT_NE(findWord(pages[3], "2026年12月–2027年"), nullptr);
        const std::vector<const Word*> rows = dayRows(pages[3]);
        ASSERT_EQ(rows.size(), 7u);
        EXPECT_EQ(rows[0]->text, sunday ? "27" : "28");
        EXPECT_EQ(rows[6]->text, sunday ? "2" : "3");
        // 元日 in red, from the law.
        const testing::Raster raster = testing::pdfRaster(pdf, 4, 300, true);
        // 1 January 2027 is a Friday, row 4 counted from Monday and row 5 from Sunday. The next
        // three checks shift in the same way: the spread's Sunday is red, Saturday 2 January blue
        // and Monday 28 December black. The raster is of page 4 because pdfRaster counts pages
        // from 1, where the vector has index 3.
        expectColour(raster, *rows[sunday ? 5 : 4], 300 / 72.0, Colour::red);
        expectColour(raster, *rows[sunday ? 0 : 6], 300 / 72.0, Colour::red);
        expectColour(raster, *rows[sunday ? 6 : 5], 300 / 72.0, Colour::blue);
        expectColour(raster, *rows[sunday ? 1 : 0], 300 / 72.0, Colour::black);
    }
}

TEST_P(Layouts, DaysAndNamesAreInTheirColoursAndBlackInMono) {
    const fs::path colour = work / "colour.pdf";
    const fs::path mono = work / "mono.pdf";
    // The week of 24 April 1995: みどりの日 on Saturday 29.
    const auto pages = printed(colour, {"--layout=week", golden.string()});
    // The words of this print are not needed; the call writes mono.pdf and checks that it went
    // without a message.
    printed(mono, {"--layout=week", "--mono", golden.string()});
    ASSERT_GE(pages.size(), 10u);
    // The week of 24 April is the fifth, week 4 from zero: 1 + 2 * 4 = 9, which is page 10 for
    // pdfRaster.
    const std::vector<Word>& left = pages[9];
    ASSERT_NE(findWord(left, "第17週"), nullptr);
    const std::vector<const Word*> rows = dayRows(left);
    ASSERT_EQ(rows.size(), 7u);
    constexpr int dpi = 300;
    const testing::Raster raster = testing::pdfRaster(colour, 10, dpi, true);
    const testing::Raster plain = testing::pdfRaster(mono, 10, dpi, true);
    const double scale = dpi / 72.0;
    expectColour(raster, *rows[3], scale, Colour::black);  // Thursday 27
    expectColour(raster, *rows[5], scale, Colour::red);    // a holiday on a Saturday
    expectColour(raster, *rows[6], scale, Colour::red);    // Sunday 30
    const Word* name = findWord(left, "みどりの日");
    ASSERT_NE(name, nullptr);
    expectColour(raster, *name, scale, Colour::red);
    // The word positions come from the colour print and are used on the mono one, so this also
    // needs --mono to leave the layout where it was.
    for (const Word* word : {rows[5], rows[6], name})
        expectColour(plain, *word, scale, Colour::black);
    // A Saturday that is no holiday, and its event's name, in blue: 1 April.
    const testing::Raster first = testing::pdfRaster(colour, 2, dpi, true);
    const std::vector<const Word*> firstRows = dayRows(pages[1]);
    ASSERT_EQ(firstRows.size(), 7u);
    expectColour(first, *firstRows[5], scale, Colour::blue);
    expectColour(first, *findWord(pages[1], "新年度"), scale, Colour::blue);
}

TEST_P(Layouts, WritingLinesAreAtLeastFiveMillimetresApartOnBible) {
    const fs::path pdf = work / "week.pdf";
    const auto pages = printed(pdf, {"--layout=week", golden.string()});
    constexpr int dpi = 200;
    const double scale = dpi / 72.0;
    // At 200 dpi 5 mm are about 39.4 pixels, so lines have to be at least 37.9 apart; the
    // allowance covers lines falling on whole pixels.
    const double least = 5 * pointsPerMm * scale - 1.5;  // pixels, to a pixel and a half
    // The notes page of the week of 3 April, below its calendar, and the
    // row of Thursday 6 April, which has no appointment.
    const testing::Raster notes = testing::pdfRaster(pdf, 5, dpi);
    // A single column of pixels down the middle of the page is scanned for dark runs. Starting a
    // third of the way down passes over the calendar, and ending at the bottom margin leaves out
    // what stands below it.
    const int x = static_cast<int>(bibleWidthPt / 2 * scale);
    std::vector<double> lines = testing::darkRunsDown(
        notes, x, notes.height / 3, static_cast<int>((bibleHeightPt - marginPt) * scale), 235);
    // The number of lines is checked as well as their distance, because the loop below would pass
    // without a single check if no lines were found.
    EXPECT_GE(lines.size(), 15u);
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_GE(lines[i] - lines[i - 1], least);
    const testing::Raster days = testing::pdfRaster(pdf, 4, dpi);
    const std::vector<const Word*> rows = dayRows(pages[3]);
    ASSERT_EQ(rows.size(), 7u);
    ASSERT_EQ(rows[3]->text, "6");
    // The scan starts just under the date and stops just short of the next one, so that the rules
    // between rows are not taken for writing lines.
    lines = testing::darkRunsDown(days, x, static_cast<int>(rows[3]->yMax * scale) + 2,
                                  static_cast<int>(rows[4]->yMin * scale) - 1, 235);
    EXPECT_GE(lines.size(), 2u);
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_GE(lines[i] - lines[i - 1], least);
}

TEST_P(Layouts, AMonthSpreadHasEachDayInItsCellWithWeekNumbersAndColours) {
    const std::vector<FileDay> days = daysOf(readFile(golden));
    const fs::path pdf = work / "month.pdf";
    const auto pages = printed(pdf, {"--layout=month", golden.string()});
    // A blank page, then April and May.
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_TRUE(pages[0].empty());
    const std::vector<Word>& left = pages[1];
    const std::vector<Word>& right = pages[2];
    EXPECT_NE(findWord(left, "1995年"), nullptr);
    // Week numbers down the left page's side: 27 March to 30 April.
    std::vector<const Word*> weeks;
    // The spread covers five whole weeks, 27 March to 30 April. The Thursday of the first is 30
    // March, 88 days after New Year: 88 / 7 + 1 = 13, so the labels run from W13 to W17.
    for (const Word& word : left)
        if (word.text.starts_with("W")) weeks.push_back(&word);
    std::sort(weeks.begin(), weeks.end(),
              [](const Word* a, const Word* b) { return a->yMin < b->yMin; });
    ASSERT_EQ(weeks.size(), 5u);
    for (std::size_t i = 0; i < weeks.size(); ++i)
        EXPECT_EQ(weeks[i]->text, "W" + std::to_string(13 + i));
    // Every April day's appointments in its cell: the cell's date at its
    // top left, its row that of its week, its column that of its weekday.
    const chrono::sys_days monday = mondayOf(chrono::sys_days{chrono::year{1995} / 4 / 1});
    std::size_t shown = 0;
    std::size_t items = 0;
    for (const FileDay& day : days) {
        // Only April's spread is read, so days of other months are left out of both totals.
        if (chrono::year_month_day{day.date}.month() != chrono::April) continue;
        items += day.times.size();
        // Days since 27 March give the place in the grid. 29 April is 33 days on: row 33 / 7 = 4
        // and column 33 % 7 = 5, a Saturday. Columns 0 to 3, Monday to Thursday, are on the
        // left-hand page and 4 to 6 on the right.
        const auto offset = (day.date - monday).count();
        const auto row = static_cast<std::size_t>(offset / 7);
        const auto column = offset % 7;
        const std::vector<Word>& page = column < 4 ? left : right;
        // The dates of the cells in this column, top to bottom.
        std::vector<const Word*> dates;
        // The dates are the numbers from the height of the first week label down to the bottom
        // margin, which leaves out numbers in the heading and in the lower margin. The label is on
        // the left-hand page, so using it for both pages relies on their grids starting at the
        // same height.
        for (const Word& word : page)
            if (isNumber(word.text) && word.yMin > weeks[0]->yMin - 5 &&
                word.yMax < bibleHeightPt - marginPt)
                dates.push_back(&word);
        // Reading order: rows first, then left to right. Heights are rounded so that dates of one
        // row that differ by a fraction of a point are still ordered by x.
        std::sort(dates.begin(), dates.end(), [](const Word* a, const Word* b) {
            return std::make_pair(std::lround(a->yMin), a->xMin) <
                   std::make_pair(std::lround(b->yMin), b->xMin);
        });
        // Cells of neighbouring months have dates too, so a page holds 5 * 4 = 20 or 5 * 3 = 15 of
        // them. On the right-hand page 29 April is at 4 * 3 + (5 - 4) = 13, after four full rows
        // and the 28th.
        const std::size_t perRow = column < 4 ? 4 : 3;
        ASSERT_EQ(dates.size(), 5 * perRow);
        const Word& cell =
            *dates[row * perRow + static_cast<std::size_t>(column < 4 ? column : column - 4)];
        SCOPED_TRACE(cell.text);
        EXPECT_EQ(cell.text, std::to_string(dayOfMonth(day.date)));
        // The distance between the dates of neighbouring cells is the size of a cell, as each date
        // stands at the same place in its own. The box starts 2 pt up and left of the date, and a
        // word that runs over its right edge is not counted, which makes the total come out short.
        const double width = dates[1]->xMin - dates[0]->xMin;
        const double height = dates[perRow]->yMin - dates[0]->yMin;
        const double x = cell.xMin - 2;
        const double y = cell.yMin - 2;
        const std::vector<std::string> times = timesBetween(page, y, y + height, x, x + width);
        const int counted = countedBetween(page, y, y + height, x, x + width);
        ASSERT_LE(times.size(), day.times.size());
        EXPECT_TRUE(std::equal(times.begin(), times.end(), day.times.begin()));
        EXPECT_EQ(times.size() + static_cast<std::size_t>(counted), day.times.size());
        shown += times.size() + static_cast<std::size_t>(counted);
    }
    EXPECT_EQ(shown, items);
    constexpr int dpi = 300;
    const double scale = dpi / 72.0;
    const testing::Raster rightInk = testing::pdfRaster(pdf, 3, dpi, true);
    const testing::Raster leftInk = testing::pdfRaster(pdf, 2, dpi, true);
    // 15, 22 and 29 April 1995 are Saturdays, the 29th being a holiday and so red. The pages are
    // looked at separately because the left one also has a 29 and a 30, those of March, which are
    // ordinary weekdays.
    for (const Word& word : right) {
        if (word.text == "29" || word.text == "30" || word.text == "みどりの日")
            expectColour(rightInk, word, scale, Colour::red);
        if (word.text == "22" || word.text == "15")
            expectColour(rightInk, word, scale, Colour::blue);
    }
    for (const Word& word : left)
        if (word.text == "20" || word.text == "会社創立記念日")
            expectColour(leftInk, word, scale, Colour::black);
}

TEST_P(Layouts, ListPagesHaveTheirMonthsPageNumbersAndWeekNumbersInTheMargins) {
    const std::vector<FileDay> days = daysOf(readFile(golden));
    const auto pages = printed(work / "list.pdf", {golden.string()});
    ASSERT_EQ(pages.size(), 4u);
    // The text block of a page of 58 columns at 6.9 pt.
    const double blockWidth = 58 * 6.9 / 2;
    std::map<std::string, int> weeks;  // "W14" and the like, on all pages
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(::testing::Message() << "page " << p + 1);
        const bool even = p % 2 == 1;
        // The block stands against the binding. On an even page its left edge is at 269.3 - 34.0 -
        // 200.1 = 35.2 pt and the outer margin is on its left; on an odd page the same 35.2 pt are
        // free on its right.
        const double left = even ? bibleWidthPt - bindingPt - blockWidth : bindingPt;
        const Word* number = nullptr;
        for (const Word& word : pages[p]) {
            // One word is expected in the bottom margin. A second one fails against the first
            // already kept, and none at all fails at the check after the loop.
            if (word.yMin > bibleHeightPt - marginPt) {
                EXPECT_EQ(number, nullptr) << word.text;
                number = &word;
            }
            if (word.yMax < marginPt) {
                EXPECT_TRUE(word.text.find("年") != std::string::npos ||
                            word.text.find("月") != std::string::npos)
                    << word.text;
            }
            if (word.text.size() > 1 && word.text[0] == 'W' && isNumber(word.text.substr(1))) {
                ++weeks[word.text];
                // Beside the text block on the outer side, on the line of
                // a Monday's date.
                if (even) {
                    EXPECT_LT(word.xMax, left + 0.5);
                } else {
                    EXPECT_GT(word.xMin, left + blockWidth - 0.5);
                }
                // The label's top may differ a little from the date's, so 2.5 pt are allowed.
                // Lines at 6.9 pt are 6.9 * 1.25 = 8.6 pt apart, so a date on the line above or
                // below is not accepted.
                bool monday = false;
                for (const Word& date : pages[p])
                    monday = monday || (std::abs(date.yMin - word.yMin) < 2.5 &&
                                        date.text.find("(MON)") != std::string::npos);
                EXPECT_TRUE(monday) << word.text;
            }
        }
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->text, std::to_string(p + 1));
    }
    EXPECT_NE(findWord(pages[0], "4月"), nullptr);
    EXPECT_NE(findWord(pages[1], "4月–5月"), nullptr);
    std::map<std::string, int> mondays;
    for (const FileDay& day : days)
        if (chrono::weekday{day.date} == chrono::Monday)
            ++mondays["W" + std::to_string(isoWeek(day.date))];
    // Comparing counts as well as names finds a label that is missing, wrong or printed twice.
    // daysOf has already joined a note header with its date line, so a Monday with a note counts
    // once.
    EXPECT_EQ(weeks, mondays);
}

TEST_P(Layouts, WritingLinesUnderEachDayLayThePagesOutAgainLosingNoLine) {
    // Without the furniture only the file's own text is printed. Page numbers, months and week
    // numbers would differ between the two prints, as their pages break at different places.
    const auto plain = printed(work / "plain.pdf", {"--no-furniture", golden.string()});
    const auto relaid =
        printed(work / "relaid.pdf", {"--no-furniture", "--write-lines=3", golden.string()});
    EXPECT_GT(relaid.size(), plain.size());
    // Every word of the file, in order (line by line, left to right), and
    // no free-memo heading.
    const auto inOrder = [](const std::vector<std::vector<Word>>& pages) {
        std::vector<std::string> texts;
        // The page is copied, since sorting it in place would change the caller's words, which are
        // used again below for the distances.
        for (std::vector<Word> page : pages) {
            std::sort(page.begin(), page.end(), [](const Word& a, const Word& b) {
                return std::make_pair(std::lround(a.yMin), a.xMin) <
                       std::make_pair(std::lround(b.yMin), b.xMin);
            });
            for (const Word& word : page)
                if (word.text != "《自由MEMO》") texts.push_back(word.text);
        }
        return texts;
    };
    const std::vector<std::string> before = inOrder(plain);
    const std::vector<std::string> after = inOrder(relaid);
    EXPECT_EQ(after, before);
    // Consecutive days stand at least their lines and three more apart: a
    // day without appointments takes its rule, its date and three lines (a
    // note header and the date line under it are one day).
    const double pitch = 6.9 * 1.25;
    for (const auto& page : relaid) {
        std::vector<double> dates;
        for (const Word& word : page)
            if (std::regex_search(word.text, std::regex(R"(^\d{4}[-/]\d\d[-/]\d\d[(<])")))
                dates.push_back(word.yMin);
        std::sort(dates.begin(), dates.end());
        // Dates less than a line and a half apart, 12.9 pt, are taken as one day and the upper one
        // is kept. Without this a note header and its date line would count as two days and fail
        // the distance check.
        dates.erase(std::unique(dates.begin(), dates.end(),
                                [pitch](double a, double b) { return b - a < pitch * 1.5; }),
                    dates.end());
        for (std::size_t i = 1; i < dates.size(); ++i)
            EXPECT_GE(dates[i] - dates[i - 1], 5 * pitch - 0.5);
    }
}

// The year page takes the place of the blank one in front, and all that follows comes in pairs, so
// left-hand pages stay at odd indices. Counting 1 + 2 + 2 * 5 puts May's spread at index 13 and
// the week of 1 May at 15.
TEST_P(Layouts, MonthPagesAndTheYearPageComeInFrontAndSpreadsStillFace) {
    const auto pages = printed(work / "all.pdf",
                               {"--layout=week", "--month-pages", "--year-page", golden.string()});
    // The year on page 1; April's spread (2, 3), the weeks of 27 March to
    // 24 April, May's spread before the week of 1 May, and May's weeks.
    // June's spread comes before the week of 29 May, which holds 1 June.
    ASSERT_EQ(pages.size(), 1u + 2 + 2 * 5 + 2 + 2 * 4 + 2 + 2);
    EXPECT_NE(findWord(pages[0], "1995年4月"), nullptr);
    EXPECT_NE(findWord(pages[0], "1996年3月"), nullptr);
    for (const std::size_t month : {1u, 13u}) {
        std::size_t found = 0;
        for (const Word& word : pages[month]) found += word.text.starts_with("W") ? 1U : 0U;
        EXPECT_GE(found, 5u) << "page " << month + 1;
    }
    EXPECT_NE(findWord(pages[3], "第13週"), nullptr);
    EXPECT_NE(findWord(pages[15], "第18週"), nullptr);
}

TEST_P(Layouts, AMonthsSpreadStandsBeforeTheListPageItsFirstDayOpensOn) {
    for (const bool relaid : {false, true}) {
        SCOPED_TRACE(relaid ? "relaid" : "as they stand");
        std::vector<std::string> arguments{"--month-pages", golden.string()};
        if (relaid) arguments.insert(arguments.begin(), "--write-lines=2");
        const auto pages = printed(work / "months.pdf", arguments);
        // The number of pages stands for not found. The search stops at the first page with the
        // heading, because a later one could only be a continuation of the day.
        std::size_t may = pages.size();
        for (std::size_t p = 0; p < pages.size() && may == pages.size(); ++p)
            if (findWord(pages[p], "1995-05-01(MON)") != nullptr) may = p;
        ASSERT_LT(may, pages.size());
        // The two pages before it are May's spread, its left-hand page even.
        ASSERT_GE(may, 2u);
        // An odd index is an even page number, which is a left-hand page, so the two pages of the
        // spread face each other.
        EXPECT_EQ((may - 2) % 2, 1u);
        EXPECT_NE(findWord(pages[may - 2], "5月"), nullptr);
        EXPECT_NE(findWord(pages[may - 2], "W18"), nullptr);
        EXPECT_NE(findWord(pages[may - 1], "メモ"), nullptr);
        // April's in front of the first page.
        EXPECT_NE(findWord(pages[1], "W14"), nullptr);
        EXPECT_NE(findWord(pages[2], "メモ"), nullptr);
    }
}

// A smoke test over papers and options: each print has to end without a message and show week 14,
// the week of 3 April. All pages are searched because on a sheet several of them share one page of
// the PDF.
TEST_P(Layouts, TheWeekOnSheetsAndOnEverySize) {
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--sheet=a4"},
                                                    {"-p", "a5"},
                                                    {"-p", "m5"},
                                                    {"-p", "mini6"},
                                                    {"-p", "narrow"},
                                                    {"--simplex", "--holes"}}) {
        SCOPED_TRACE(options.front());
        std::vector<std::string> arguments{"--layout=week", golden.string()};
        arguments.insert(arguments.begin(), options.begin(), options.end());
        const auto pages = printed(work / "sized.pdf", arguments);
        bool first = false;
        for (const auto& page : pages) first = first || findWord(page, "第14週") != nullptr;
        EXPECT_TRUE(first);
    }
}

// The advice of tovak-print's messages, taken: a file converted as they
// say prints at the size they promise, with no more options.
class AdviceTaken : public testing::ScratchTest {
  protected:
    // Only the messages are of interest, so out.html is written over by each call. With -v the
    // type size is named even when there is nothing to warn of, which sizeOf depends on.
    Result printHtml(const std::vector<std::string>& arguments) {
        std::vector<std::string> command{"--format=html", "-v", "-o", (work / "out.html").string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return print(command);
    }
    // The size the --verbose note names ("IPAGothic 5.0 pt"), in points.
    static double sizeOf(const std::string& said) {
        static const std::regex size(R"(, (\d+\.\d) pt, )");
        std::smatch match;
        EXPECT_TRUE(std::regex_search(said, match, size)) << said;
        // Gives 0 when no size is named, so a caller that expects at least 5.0 fails too, and no
        // unmatched group is converted.
        return match.empty() ? 0 : std::stod(match[1]);
    }
    // The options of the message's "tovak /H51 /L41".
    static std::vector<std::string> converterOptions(const std::string& said) {
        // The group takes in all the options following the name, as " /H51 /L41"; the stream below
        // then splits them at the spaces. Without a match the list is empty and the check on the
        // match has already failed.
        static const std::regex advice(R"(tovak((?: /[HL]\d+)+))");
        std::smatch match;
        EXPECT_TRUE(std::regex_search(said, match, advice)) << said;
        std::vector<std::string> options;
        std::istringstream words(match.empty() ? std::string() : match[1].str());
        for (std::string word; words >> word;) options.push_back(word);
        return options;
    }
};

TEST_F(AdviceTaken, AFileConvertedAsTheWarningAdvisesPrintsAtThePromisedSize) {
    const fs::path plain = convertExamples("plain", {"/S1995/04/01"});
    const Result small = printHtml({"-p", "m5", plain.string()});
    ASSERT_EQ(small.exitCode, 0);
    EXPECT_NE(small.err.find("too small to read below 5.0 pt"), std::string::npos) << small.err;
    std::vector<std::string> options = converterOptions(small.err);
    // A column is half the type size wide, so at 5.0 pt 51 columns take 127.5 pt, just under 45
    // mm. That is what a 62 mm page leaves between margins of 12 and 5 mm; a 52nd column would not
    // fit.
    EXPECT_EQ(options, (std::vector<std::string>{"/H51", "/L41"}));
    options.emplace_back("/S1995/04/01");
    const Result advised = printHtml({"-p", "m5", convertExamples("advised", options).string()});
    ASSERT_EQ(advised.exitCode, 0);
    EXPECT_EQ(advised.err.find("warning"), std::string::npos) << advised.err;
    EXPECT_GE(sizeOf(advised.err), 5.0);
    EXPECT_NE(advised.err.find("51 columns"), std::string::npos) << advised.err;
}

// A day longer than /L runs on down its page: the /L named is one whose
// pages hold it, and no wider lines are advised while the type is too
// small.
TEST_F(AdviceTaken, ADayLongerThanThePageIsHeldByThePagesOfTheLAdvised) {
    // One day of 60 appointments among days of one each, so that its length, not the width of the
    // lines, sets the longest page and with it the type size.
    std::string schedule;
    for (int day = 1; day <= 10; ++day)
        schedule += "2027/01/" + std::string(day < 10 ? "0" : "") + std::to_string(day) +
                    " 10:00 a day\r\n";
    for (int session = 0; session < 60; ++session)
        schedule += "2027/01/11 09:" + std::string(session < 10 ? "0" : "") +
                    std::to_string(session) + " session\r\n";
    for (int day = 12; day <= 31; ++day)
        schedule += "2027/01/" + std::to_string(day) + " 10:00 a day\r\n";
    const auto convert = [&](const std::string& name, std::vector<std::string> options) {
        fs::create_directories(work / name);
        writeFile(work / name / "ZT_SCHED.DAT", schedule);
        writeFile(work / name / "ZT_EVENT.DAT", "");
        // The options are taken by value, so putting the program in front and the start date at
        // the end leaves the caller's list as it was.
        options.insert(options.begin(), TOVAK_BINARY);
        options.emplace_back("/S2027/01/01");
        EXPECT_EQ(testing::runIn(work / name, options).exitCode, 0);
        return (work / name / "SCHEDPRT.DAT").string();
    };
    const Result small = printHtml({convert("long", {})});
    ASSERT_EQ(small.exitCode, 0);
    // A bible page with 5 mm margins has 453.5 pt of height. 84 lines at 4.3 pt take 84 * 4.3 *
    // 1.25 = 451.5 pt and at 4.4 pt 462, so the height decides and wider lines would only ask for
    // smaller type.
    EXPECT_NE(small.err.find("warning: the type is 4.3 pt (for pages of 84 lines"),
              std::string::npos)
        << small.err;
    EXPECT_EQ(small.err.find("/H"), std::string::npos) << small.err;
    const std::vector<std::string> options = converterOptions(small.err);
    EXPECT_EQ(options, std::vector<std::string>{"/L30"});
    const Result advised = printHtml({convert("advised", options)});
    ASSERT_EQ(advised.exitCode, 0);
    EXPECT_EQ(advised.err.find("warning"), std::string::npos) << advised.err;
    // At 5.0 pt a line takes 6.25 pt and the page holds 453.5 / 6.25, that is 72 lines. The day of
    // 60 therefore fits only when it starts near the top of its page, which the smaller /L brings
    // about.
    EXPECT_GE(sizeOf(advised.err), 5.0);
    // /L as the old advice had it: the day starts as far down its page.
    const Result unhelped = printHtml({convert("old", {"/L70"})});
    EXPECT_NE(unhelped.err.find("warning: the type is 4.3 pt"), std::string::npos) << unhelped.err;
}

// The week and the month set their appointments in sizes of their own,
// not the list's: --verbose names those, and where they are 5 pt or more
// there is no warning, though the list on the same paper has one.
TEST_F(AdviceTaken, TheWeekAndTheMonthNameTheSizesOfTheirOwnType) {
    const fs::path refill = convertExamples("plain", {"/S1995/04/01"});
    const struct {
        const char* paper;
        const char* layout;
        const char* said;
    } cases[] = {
        {"m5", "--layout=week", "appointments at 5.0 pt, a week a spread"},
        {"m5", "--layout=month", "appointments at 5.0 pt, a month a spread"},
        {"bible", "--layout=week", "appointments at 5.0 to 7.0 pt, a week a spread"},
        {"a5", "--layout=month", "appointments at 6.3 to 6.5 pt, a month a spread"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + " " + c.layout);
        const Result printed = printHtml({c.layout, "-p", c.paper, refill.string()});
        ASSERT_EQ(printed.exitCode, 0);
        EXPECT_EQ(printed.err.find("warning"), std::string::npos) << printed.err;
        EXPECT_NE(printed.err.find(c.said), std::string::npos) << printed.err;
    }
    // The same file and paper as the first two cases, printed as a list: this shows that the
    // missing warning there comes from the layout and not from the paper.
    const Result list = printHtml({"-p", "m5", refill.string()});
    EXPECT_NE(list.err.find("warning: the type is 4.1 pt"), std::string::npos) << list.err;
}

TEST_F(AdviceTaken, APageWithRoomForMoreColumnsNamesTheWidthThatFillsIt) {
    const Result wide =
        printHtml({"-p", "a5", convertExamples("plain", {"/S1995/04/01"}).string()});
    ASSERT_EQ(wide.exitCode, 0);
    const std::vector<std::string> lines = testing::splitLines(wide.err, "\n");
    // One line of advice and the verbose note after it. Once the advice has been taken only the
    // note is left, which is why the second print is expected to say a single line.
    ASSERT_EQ(lines.size(), 2u) << wide.err;
    EXPECT_NE(lines[0].find("the page has room for 85 columns at 8.7 pt"), std::string::npos);
    std::vector<std::string> options = converterOptions(lines[0]);
    EXPECT_EQ(options, std::vector<std::string>{"/H85"});
    options.emplace_back("/S1995/04/01");
    const Result filled = printHtml({"-p", "a5", convertExamples("filled", options).string()});
    ASSERT_EQ(filled.exitCode, 0);
    EXPECT_EQ(testing::splitLines(filled.err, "\n").size(), 1u) << filled.err;
    // The size stays as promised because the height had set it: at 8.7 pt 85 columns take 85 *
    // 4.35 = 369.8 pt of the 371.3 that 131 mm give, so the wider lines fill the page without
    // shrinking the type.
    EXPECT_DOUBLE_EQ(sizeOf(filled.err), 8.7);
    EXPECT_NE(filled.err.find("85 columns"), std::string::npos) << filled.err;
}

TEST_F(AdviceTaken, ASpreadTooSmallToReadNamesALargerPaperAndAFileOfNoDaysIsRefused) {
    const fs::path refill = convertExamples("plain", {"/S1995/04/01"});
    // Too small a page is not an error: the print is still made, with exit code 0, and the warning
    // names the remedy.
    for (const char* layout : {"--layout=week", "--layout=month"}) {
        const Result tiny = printHtml({layout, "-p", "40x60", refill.string()});
        EXPECT_EQ(tiny.exitCode, 0);
        EXPECT_NE(tiny.err.find("warning: a spread of this layout is too small to set at 5.0 pt on "
                                "a 40 x 60 mm page; print on larger paper (--paper "),
                  std::string::npos)
            << tiny.err;
    }
    // A rule and a line of text but no date heading. The week layout finds no day in it and has to
    // end with exit code 1 and a message, not with an empty print.
    writeFile(work / "notes.DAT", std::string(58, '-') + "\r\nsome notes\r\n");
    const Result none = printHtml({"--layout=week", (work / "notes.DAT").string()});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("nothing to lay out"), std::string::npos) << none.err;
}

// Only the tests on Layouts are run by both routes; those on AdviceTaken read messages, not pages,
// and run once.
INSTANTIATE_TEST_SUITE_P(Writers, Layouts,
                         ::testing::Values(testing::Route::pdf, testing::Route::browser),
                         testing::routeName);

}  // namespace
}  // namespace tovak::print
