#include "schedulefile.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "platform/charset.h"
#include "platform/files.h"
#include "text/bytestring.h"
#include "text/utf16.h"
#include "text/utf8.h"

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
    // A schedule in UTF-16 is merged as the same text in UTF-8, and written
    // back in the order it came in.
    if (const Utf16Order order = utf16OrderOf(existing); order != Utf16Order::none) {
        MergedFile file = importedScheduleFile(utf8OfWholeFile(existing), newLines, replace);
        const std::string_view utf8 = std::string_view(file.bytes).substr(utf8ByteOrderMark.size());
        file.bytes = std::string(utf16Mark(order)) + utf8ToUtf16(utf8, order);
        return file;
    }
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

FileAsRead fileAsTovakReadsIt(std::string bytes) {
    FileAsRead file;
    if (!looksLikeUtf8(bytes)) {
        file.bytes = std::move(bytes);
        return file;
    }
    std::string_view text = bytes;
    if (text.starts_with(utf8ByteOrderMark)) text.remove_prefix(utf8ByteOrderMark.size());
    ConvertedText converted = utf8ToCp932(text);
    file.bytes = std::move(converted.text);
    file.missing = converted.replaced;
    if (file.missing > 0) {
        const SplitFile lines = splitLines(text);
        for (std::size_t i = 0; i < lines.lines.size() && file.firstMissingLine == 0; ++i)
            if (utf8ToCp932(lines.lines[i].text).replaced > 0)
                file.firstMissingLine = static_cast<int>(i) + 1;
    }
    return file;
}

std::string backupNameOf(std::string_view name) { return nameWithExtension(name, ".BAK"); }

}  // namespace tovak::ics
