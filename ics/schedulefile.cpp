#include "schedulefile.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "platform/charset.h"
#include "platform/files.h"
#include "text/bytestring.h"
#include "text/linereader.h"
#include "text/utf8.h"
#include "text/utf8input.h"

namespace tovak::ics {

MergedFile mergeScheduleLines(std::string_view existing, const std::vector<std::string>& newLines) {
    const SplitFile file = splitLines(existing);
    std::unordered_map<std::string_view, std::size_t> held;
    for (const FileLine& line : file.lines) ++held[line.text];

    // The new lines to add, with their day numbers.
    std::vector<std::pair<DayNumber, const std::string*>> adding;
    MergedFile merged;
    for (const std::string& line : newLines) {
        const auto there = held.find(line);
        if (there != held.end() && there->second > 0) {
            --there->second;
            ++merged.alreadyThere;
            continue;
        }
        CalendarDate date;
        adding.emplace_back(readScheduleDate(line, date) ? dayNumberOf(date) : 0, &line);
    }
    merged.added = adding.size();

    merged.bytes.reserve(existing.size() + adding.size() * 40);
    std::size_t next = 0;
    auto putNew = [&merged](const std::string& line) {
        merged.bytes += line;
        merged.bytes += organiserLineEnd;
    };
    for (const FileLine& line : file.lines) {
        CalendarDate date;
        if (readScheduleDate(line.text, date)) {
            const DayNumber day = dayNumberOf(date);
            while (next < adding.size() && adding[next].first < day) putNew(*adding[next++].second);
        }
        merged.bytes += line.whole;
    }
    if (next < adding.size() && !file.lines.empty() &&
        file.lines.back().whole.size() == file.lines.back().text.size())
        merged.bytes += organiserLineEnd;  // the last line had none
    while (next < adding.size()) putNew(*adding[next++].second);
    merged.bytes += file.tail;
    return merged;
}

std::string joinScheduleLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += organiserLineEnd;
    }
    return bytes;
}

MergedFile importedScheduleFile(std::string_view existing, const std::vector<std::string>& newLines,
                                bool replace) {
    const bool utf8 = looksLikeUtf8(existing);
    const std::string_view mark =
        utf8 && existing.starts_with(utf8ByteOrderMark) ? utf8ByteOrderMark : std::string_view{};
    std::vector<std::string> converted;
    if (utf8)
        std::transform(newLines.begin(), newLines.end(), std::back_inserter(converted),
                       [](const std::string& line) { return cp932ToUtf8(line).text; });
    const std::vector<std::string>& lines = utf8 ? converted : newLines;
    MergedFile file;
    if (replace) {
        file.bytes = joinScheduleLines(lines);
        file.added = lines.size();
    } else {
        file = mergeScheduleLines(existing.substr(mark.size()), lines);
    }
    file.bytes.insert(0, mark);
    return file;
}

// Through the converter's own conversion, chunk by chunk: the same start
// judged UTF-8, the same bytes, the same characters missing.
FileAsRead fileAsTovakReadsIt(std::string bytes) {
    FileAsRead file;
    LineReader reader = memoryInput(bytes);
    if (chooseInputCharset(reader) != InputCharset::utf8) {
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

}  // namespace tovak::ics
