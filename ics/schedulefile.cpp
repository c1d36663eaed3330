#include "schedulefile.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <unordered_map>

#include "platform/charset.h"
#include "platform/files.h"
#include "text/bytestring.h"
#include "text/linereader.h"
#include "text/utf16.h"
#include "text/utf8.h"
#include "text/utf8input.h"

namespace tovak::ics {

MergedFile mergeScheduleLines(std::string_view existing, const std::vector<std::string>& newLines) {
    const SplitFile file = splitLines(existing);
    std::unordered_map<std::string_view, std::size_t> held;
    for (const FileLine& line : file.lines) ++held[line.text];

    std::vector<std::string_view> adding;
    MergedFile merged;
    for (const std::string& line : newLines) {
        const auto there = held.find(line);
        if (there != held.end() && there->second > 0) {
            --there->second;
            ++merged.alreadyThere;
            continue;
        }
        adding.push_back(line);
    }
    merged.added = adding.size();

    std::vector<KeptLine> kept(file.lines.size());
    std::transform(file.lines.begin(), file.lines.end(), kept.begin(), [](const FileLine& line) {
        return KeptLine{line.text, line.whole.substr(line.text.size())};
    });
    merged.bytes = withLinesInserted(kept, adding, file.tail);
    return merged;
}

namespace {

// Where a line stands among the lines of the schedule: its day, then its
// start, a line without a time before the day's timed ones, as the import
// orders its own lines; day 0 for a line whose date cannot be read.
struct LinePlace {
    DayNumber day = 0;
    int startMinute = untimed;
    friend bool operator<(const LinePlace& a, const LinePlace& b) {
        return a.day != b.day ? a.day < b.day : a.startMinute < b.startMinute;
    }
};

LinePlace placeOf(std::string_view line) {
    const ScheduleFields fields = readScheduleLine(line);
    if (!fields.dated) return {};
    return {dayNumberOf(fields.date), fields.startMinute};
}

}  // namespace

std::string withLinesInserted(const std::vector<KeptLine>& lines,
                              const std::vector<std::string_view>& adding, std::string_view tail) {
    std::string bytes;
    const std::size_t size =
        std::accumulate(lines.begin(), lines.end(), tail.size() + organiserLineEnd.size(),
                        [](std::size_t sum, const KeptLine& line) {
                            return sum + line.text.size() + line.end.size();
                        });
    bytes.reserve(std::accumulate(adding.begin(), adding.end(), size,
                                  [](std::size_t sum, std::string_view line) {
                                      return sum + line.size() + organiserLineEnd.size();
                                  }));
    // New lines end as the file's lines do (a file of LF stays one); in a
    // file without a line end yet, with the organiser's CR LF.
    const auto ended = std::find_if(lines.begin(), lines.end(),
                                    [](const KeptLine& line) { return !line.end.empty(); });
    const std::string_view lineEnd = ended == lines.end() ? organiserLineEnd : ended->end;
    std::size_t next = 0;
    auto putNew = [&bytes, lineEnd](std::string_view line) {
        bytes += line;
        bytes += lineEnd;
    };
    // Where the new lines stand, in their order.
    std::vector<LinePlace> places(adding.size());
    for (std::size_t i = 0; i < adding.size(); ++i) places[i] = placeOf(adding[i]);
    for (const KeptLine& line : lines) {
        if (const LinePlace place = placeOf(line.text); place.day != 0) {
            while (next < adding.size() && places[next] < place) putNew(adding[next++]);
        }
        bytes += line.text;
        bytes += line.end;
    }
    if (next < adding.size() && !lines.empty() && lines.back().end.empty())
        bytes += lineEnd;  // the last line had none
    while (next < adding.size()) putNew(adding[next++]);
    bytes += tail;
    return bytes;
}

std::string joinScheduleLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += organiserLineEnd;
    }
    return bytes;
}

ScheduleEncoding scheduleEncodingOf(std::string_view existing) {
    ScheduleEncoding encoding;
    encoding.utf8 = readsAsUtf8(existing);
    if (encoding.utf8 && existing.starts_with(utf8ByteOrderMark))
        encoding.byteOrderMark = utf8ByteOrderMark;
    return encoding;
}

std::string lineAsWritten(const ScheduleEncoding& encoding, const std::string& cp932Line) {
    return encoding.utf8 ? cp932ToUtf8(cp932Line).text : cp932Line;
}

MergedFile importedScheduleFile(std::string_view existing, const std::vector<std::string>& newLines,
                                bool replace) {
    // A schedule in UTF-16 is merged as the same text in UTF-8, and written
    // back in the order it came in.
    if (const Utf16Order order = utf16OrderOf(existing); order != Utf16Order::none) {
        MergedFile file = importedScheduleFile(utf8OfWholeFile(existing), newLines, replace);
        const std::string_view utf8 = std::string_view(file.bytes).substr(utf8ByteOrderMark.size());
        file.bytes = std::string(utf16Mark(order)) + utf8ToUtf16(utf8, order);
        return file;
    }
    const ScheduleEncoding encoding = scheduleEncodingOf(existing);
    std::vector<std::string> converted;
    if (encoding.utf8)
        std::transform(
            newLines.begin(), newLines.end(), std::back_inserter(converted),
            [&encoding](const std::string& line) { return lineAsWritten(encoding, line); });
    const std::vector<std::string>& lines = encoding.utf8 ? converted : newLines;
    MergedFile file;
    if (replace) {
        file.bytes = joinScheduleLines(lines);
        file.added = lines.size();
    } else {
        file = mergeScheduleLines(existing.substr(encoding.byteOrderMark.size()), lines);
    }
    file.bytes.insert(0, encoding.byteOrderMark);
    return file;
}

// Through the converter's own conversion, chunk by chunk: the same start
// judged UTF-8, the same bytes, the same characters missing.
FileAsRead fileAsTovakReadsIt(std::string bytes) {
    FileAsRead file;
    LineReader reader = memoryInput(bytes);
    const InputCharset charset = chooseInputCharset(reader);
    if (charset != InputCharset::utf8 && charset != InputCharset::utf16) {
        file.bytes = std::move(bytes);
        return file;
    }
    for (std::string_view chunk = reader.unread; !chunk.empty(); chunk = readUtf8Chunk(reader)) {
        file.bytes.append(chunk);
        reader.unread = {};
    }
    const MissingCharacters missing = missingCharacters(reader);
    file.missing = missing.count;
    file.firstMissingLine = static_cast<int>(missing.firstLine);
    return file;
}

std::string backupNameOf(std::string_view name) { return nameWithExtension(name, ".BAK"); }

std::string olderBackupNameOf(std::string_view name) { return nameWithExtension(name, ".BK2"); }

}  // namespace tovak::ics
