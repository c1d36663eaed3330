#include "schedulefile.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "digits.h"
#include "platform/charset.h"
#include "platform/files.h"
#include "text/bytestring.h"
#include "text/scheduleline.h"
#include "text/utf8.h"

namespace tovak::ics {

namespace {

constexpr char ctrlZ = 0x1A;

}  // namespace

SplitFile splitScheduleFile(std::string_view bytes) {
    SplitFile file;
    const std::size_t stop = bytes.find(ctrlZ);
    if (stop != std::string_view::npos) {
        file.tail = bytes.substr(stop);
        bytes = bytes.substr(0, stop);
    }
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            file.lines.push_back({bytes.substr(at), bytes.substr(at)});
            break;
        }
        const std::size_t next =
            (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? end + 2
                                                                                     : end + 1;
        file.lines.push_back({bytes.substr(at, end - at), bytes.substr(at, next - at)});
        at = next;
    }
    return file;
}

bool readLineDate(std::string_view line, CalendarDate& date) {
    if (line.size() < dateField.length) return false;
    int year = 0;
    int month = 0;
    int day = 0;
    if (!readDigits(bytesAt(line, yearField.start, yearField.length), year) ||
        !readDigits(bytesAt(line, monthField.start, monthField.length), month) ||
        !readDigits(bytesAt(line, dayField.start, dayField.length), day))
        return false;
    date = {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
            static_cast<std::int16_t>(day)};
    return isPlainDate(date);
}

MergedFile mergeScheduleLines(std::string_view existing, const std::vector<std::string>& newLines) {
    const SplitFile file = splitScheduleFile(existing);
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
        adding.emplace_back(readLineDate(line, date) ? dayNumberOf(date) : 0, &line);
    }
    merged.added = adding.size();

    merged.bytes.reserve(existing.size() + adding.size() * 40);
    std::size_t next = 0;
    auto putNew = [&merged](const std::string& line) {
        merged.bytes += line;
        merged.bytes += lineEnd;
    };
    for (const FileLine& line : file.lines) {
        CalendarDate date;
        if (readLineDate(line.text, date)) {
            const DayNumber day = dayNumberOf(date);
            while (next < adding.size() && adding[next].first < day) putNew(*adding[next++].second);
        }
        merged.bytes += line.whole;
    }
    if (next < adding.size() && !file.lines.empty() &&
        file.lines.back().whole.size() == file.lines.back().text.size())
        merged.bytes += lineEnd;  // the last line had none
    while (next < adding.size()) putNew(*adding[next++].second);
    merged.bytes += file.tail;
    return merged;
}

std::string joinScheduleLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += lineEnd;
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
        const SplitFile lines = splitScheduleFile(text);
        for (std::size_t i = 0; i < lines.lines.size() && file.firstMissingLine == 0; ++i)
            if (utf8ToCp932(lines.lines[i].text).replaced > 0)
                file.firstMissingLine = static_cast<int>(i) + 1;
    }
    return file;
}

std::string backupNameOf(std::string_view name) { return nameWithExtension(name, ".BAK"); }

std::string olderBackupNameOf(std::string_view name) { return nameWithExtension(name, ".BK2"); }

}  // namespace tovak::ics
