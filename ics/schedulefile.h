// The schedule file ZT_SCHED.DAT as bytes: its lines, their dates, and the
// new lines of an import merged into it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar.h"
#include "formats/filenames.h"
#include "formats/lines.h"
#include "formats/scheduleline.h"

namespace tovak::ics {

// A line of a file being written: its text and the line end after it
// (empty for a last line that had none).
struct KeptLine {
    std::string_view text;
    std::string_view end;
};

// The lines with the new ones (in the schedule's order) put in: a new line
// goes before the first line of a later date, or of its own date and a
// later time (a line without a time comes before the day's timed ones; a
// line without a readable date is passed over), or at the end, with the
// organiser's line end; then the tail.
std::string withLinesInserted(const std::vector<KeptLine>& lines,
                              const std::vector<std::string_view>& adding, std::string_view tail);

struct MergedFile {
    std::string bytes;
    std::size_t added = 0;
    std::size_t alreadyThere = 0;
};

// The existing file with the new lines (in the schedule's order) put in:
// every existing line stays, byte for byte and in its order; a new line goes
// before the first existing line of a later date, or of its date and a later
// time (withLinesInserted), or at the end; a new line that the file already
// holds, byte for byte, is not added again (a line there twice takes two).
MergedFile mergeScheduleLines(std::string_view existing, const std::vector<std::string>& newLines);

// The new lines alone, each with the organiser's line end.
std::string joinScheduleLines(const std::vector<std::string>& lines);

// The schedule file after an import of the new lines (code page 932): merged
// into the existing bytes, or in place of them with replace. A file written
// in UTF-8, which tovak reads as well, takes the new lines in UTF-8 and keeps
// its byte-order mark first, so that it stays one text that tovak reads whole.
MergedFile importedScheduleFile(std::string_view existing, const std::vector<std::string>& newLines,
                                bool replace);

// How new lines go into an existing schedule file: a file written in UTF-8,
// which tovak reads as well, takes them in UTF-8 after its byte-order mark,
// so that it stays one text that tovak reads whole; any other in code page 932.
struct ScheduleEncoding {
    bool utf8 = false;
    std::string_view byteOrderMark;  // empty, or the file's own
};

ScheduleEncoding scheduleEncodingOf(std::string_view existing);

// A line of code page 932 as the file takes it.
std::string lineAsWritten(const ScheduleEncoding& encoding, const std::string& cp932Line);

// One of the organiser's files as tovak reads it: written in UTF-8 (a
// byte-order mark, or UTF-8 text beyond ASCII), its bytes in code page 932
// without the byte-order mark, a character code page 932 lacks becoming 〓;
// any other file as it stands.
struct FileAsRead {
    std::string bytes;
    std::size_t missing = 0;  // characters that became 〓
    int firstMissingLine = 0;
};

FileAsRead fileAsTovakReadsIt(std::string bytes);

// The names of the backups beside a file: its extension replaced by .BAK
// (the file before the last import that changed it) and .BK2 (the one
// before that).
std::string backupNameOf(std::string_view name);
std::string olderBackupNameOf(std::string_view name);

}  // namespace tovak::ics
