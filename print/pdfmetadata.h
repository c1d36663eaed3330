// What the PDF says of itself besides its pages: a title as people file it,
// and dates that are the same on every run when the build asks for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovak::print {

// The refill file's name without its folders, and its first and last day:
// "SCHEDPRT.DAT, 1995-04-01 to 1995-06-30". A local path is never part of
// it; standard input ("-") has the dates alone, and so has a pipe or a
// device `readOnce` by a name the system gives it (the shell's <(...) as
// /dev/fd/63, /dev/stdin, /proc/self/fd/0), which names no file of the
// user's. A FIFO of the user's own naming keeps its name.
std::string documentTitle(std::string_view input, std::string_view firstDate,
                          std::string_view lastDate, bool readOnce = false);

// The PDF's creation and modification date: the time SOURCE_DATE_EPOCH
// gives (whole seconds since 1970, in UTC) when it is set, so that the same
// input gives the same bytes; otherwise the time of the run. Written as
// YYYY-MM-DDThh:mm:ssZ. Nothing when SOURCE_DATE_EPOCH is set but is not
// such a number.
std::optional<std::string> pdfDate(const char* sourceDateEpoch);

}  // namespace tovak::print
