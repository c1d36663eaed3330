#include "readwarnings.h"

#include "cli/messages.h"
#include "plan.h"

namespace tovak::print {

namespace {

// The converter ends a page when fewer than this many of its lines are left.
constexpr int fullestPageGap = 10;

}  // namespace

void warnOfUtf8(const std::string& name, const RefillDocument& document, bool verbose) {
    const Utf8Reading& reading = document.utf8;
    // The scan sets this flag for every converted input, UTF-16 included, which is why utf16 is
    // checked below to word the note.
    if (!reading.utf8) return;
    if (verbose)
        cli::sayNote(name, document.utf16 == Utf16Order::none
                               ? "read as UTF-8 and converted to Shift-JIS (CP932)"
                               : "read as UTF-16 and converted to Shift-JIS (CP932)");
    if (reading.replaced == 0) return;
    const std::string count = std::to_string(reading.replaced);
    cli::sayWarning(
        name, reading.firstReplacedLine,
        (reading.replaced == 1 ? "a character that Shift-JIS (CP932) lacks prints"
                               : count + " characters that Shift-JIS (CP932) lacks print") +
            std::string(" as \xE3\x80\x93, the first on this line"));
}

void warnOfSlips(const std::string& name, const RefillDocument& document) {
    // The scan stores only the first namedSlips slips here but counts them all in slips.
    for (const auto& [line, form] : document.firstSlips)
        cli::sayWarning(name, line,
                        std::string(lineFormWords(form).english) +
                            " in the schedule line of this day: it prints where tovak put it");
    // Each stored slip was also counted, so this unsigned subtraction cannot wrap. With 8 slips
    // and 5 stored, the last warning speaks of 3 more days.
    const std::size_t more = document.slips - document.firstSlips.size();
    if (more > 0)
        cli::sayWarning(name, 0,
                        "and " + std::to_string(more) + (more == 1 ? " more day" : " more days") +
                            " whose schedule line gave no real date");
}

void warnOfCtrlZ(const std::string& name, const RefillDocument& document) {
    // The scan leaves this 0 when nothing but line ends and further Ctrl-Z bytes follow, so a file
    // merely closed by a Ctrl-Z gives no warning.
    if (document.ctrlZLine == 0) return;
    cli::sayWarning(
        name, document.ctrlZLine,
        "a Ctrl-Z (the end of a file in DOS) ends the text here; the rest of the file, " +
            std::to_string(document.unreadBytes) + " bytes, was not read");
}

void warnIfCutShort(const std::string& name, const RefillDocument& document) {
    // Holds the last line read when that line is not a rule as wide as the file's first one; an
    // empty file leaves it 0.
    if (document.cutShortLine == 0) return;
    cli::sayWarning(name, document.cutShortLine,
                    "the file ends here, in the middle of a page (tovak ends a refill file "
                    "with a rule line): it may have been cut short, by an interrupted tovak or "
                    "a full disk; convert again with tovak");
}

bool warnIfUnlikeARefillFile(const std::string& name, const RefillDocument& document,
                             int pageLines) {
    // An empty reason means the file passes; otherwise the text is set into the warning as it
    // stands.
    const std::string reason =
        unlikeARefillFile(static_cast<int>(document.pages.size()), longestPage(document),
                          document.ruleLines, pageLines, document.days);
    if (reason.empty()) return false;
    cli::sayWarning(name, 0,
                    "this does not look like a refill file made by tovak: " + reason +
                        "; print the SCHEDPRT.DAT that tovak writes");
    return true;
}

// Builds one warning from up to three parts: the size, a remedy if there is one, and the hint
// about /H and /L. The hint allows for pages that end early: with size.lines at 66, a longest page
// of 56 gives none, since 56 + 10 is not below 66, but 55 does. Widths get no such slack.
void warnOfSmallType(const std::string& name, const TypeSize& size, const PrintOptions& options,
                     const RefillDocument& document) {
    // A size exactly at the limit still counts as easy to read.
    if (size.sizePt >= smallestEasySizePt) return;
    std::string text = "the type is " + describePoints(size.sizePt) + " (for pages of " +
                       std::to_string(size.lines) + " lines of " + std::to_string(size.columns) +
                       " columns), too small to read below " + describePoints(smallestEasySizePt);
    const std::string remedy = smallTypeRemedy(size, document.days, options.bindingMm,
                                               options.marginMm, !options.simplex, options.paper);
    if (!remedy.empty()) text += "; " + remedy;
    // A file narrower than --columns (its rule lines are as wide as its /H)
    // or with pages shorter than --lines allow (a page ends fewer than ten
    // lines short of /L) was made with other /H or /L.
    if (widestLine(document) < size.columns || longestPage(document) + fullestPageGap < size.lines)
        text +=
            "; a file made with other /H or /L gives them as --columns and --lines (this one's "
            "lines are " +
            std::to_string(widestLine(document)) + " columns wide, its longest page " +
            std::to_string(longestPage(document)) + " lines)";
    cli::sayWarning(name, 0, text);
}

}  // namespace tovak::print
