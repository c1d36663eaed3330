/*
 * Reads and writes the saved state of imports, and derives the identities by which calendars are
 * found in it. Writing escapes the fields and puts tabs and line ends between them; reading goes
 * the other way, parting a line at its tabs before undoing the escapes, so that a tab inside a
 * value is not taken for a separator. An identity is made from a file's name or from an address,
 * and findCalendar compares it byte for byte. Nothing is kept here between calls: the state
 * belongs to the caller.
 */
#include "importstate.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "digits.h"
#include "platform/asciicase.h"
#include "platform/files.h"

namespace tovak::ics {

namespace {

// Compared with the whole first line, and the only one written, so a state read as version 1 is
// version 2 once it is written again.
constexpr std::string_view firstLine = "tovak-ics-state\t2";
// Version 1, before found lines were told apart, read as described above.
constexpr std::string_view firstLineOfVersion1 = "tovak-ics-state\t1";
constexpr std::string_view importedMark = "imported";
constexpr std::string_view foundMark = "found";
constexpr std::string_view byHandMark = "by-hand";
constexpr std::string_view hexDigits = "0123456789ABCDEF";

bool needsEscape(char c) {
    // As a plain char, a byte above 0x7F may be negative and would pass for one below 0x20, so
    // UTF-8 text beyond ASCII would be escaped.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '%';
}

// Appends the text with each control byte and '%' as %XX; the runs between
// them go in whole.
void appendEscaped(std::string& out, std::string_view text) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!needsEscape(text[i])) continue;
        const auto byte = static_cast<unsigned char>(text[i]);
        out.append(text.substr(from, i - from));
        out += '%';
        out += hexDigits[byte >> 4];
        out += hexDigits[byte & 0xF];
        from = i + 1;
    }
    // After an escape at the very end, from equals the size and this adds nothing.
    out.append(text.substr(from));
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

// Takes small letters too, though appendEscaped writes capitals; -1 stands for a character that is
// no hex digit.
int hexValue(char c) {
    const auto at = hexDigits.find(asciiUpper(c));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Decoded bytes are not looked at again, so %2541 gives %41 and not A. On false, out holds the
// part decoded before the broken escape.
bool unescaped(std::string_view text, std::string& out) {
    out.clear();
    const std::size_t percent = text.find('%');
    if (percent == std::string_view::npos) {
        out.assign(text);
        return true;
    }
    out.reserve(text.size());
    out.assign(text.substr(0, percent));
    for (std::size_t i = percent; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape cut short by the end of the text counts as broken: in "a%4" the second digit
        // is missing, low is -1 and the text fails.
        const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high << 4 | low);
        i += 2;
    }
    return true;
}

// The fields of a line between its tabs, into fields (whose room is kept
// from line to line).
void splitFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    for (;;) {
        const std::size_t tab = line.find('\t');
        // An empty line still gives one empty field, and a tab at the end one more, so fields[0]
        // is there after every call. The views point into the line and last no longer than its
        // bytes.
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return;
        line.remove_prefix(tab + 1);
    }
}

// 64-bit FNV-1a.
std::uint64_t hashOf(std::string_view bytes) {
    // The hash ends up in saved identities: another start, factor or order would leave calendars
    // saved by address unfindable.
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), asciiLower);
    return out;
}

}  // namespace

std::string importStateNameOf(std::string_view scheduleName) {
    return nameWithExtension(scheduleName, ".IMP");
}

std::string calendarIdentityOfFile(std::string_view name) {
    // Both separators count on every system: "cal/work.ics" and "cal\work.ics" each become
    // "file:work.ics".
    const std::size_t slash = name.find_last_of("/\\");
    return std::string(fileIdentityStart) +
           std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::string calendarIdentityOfAddress(std::string_view address) {
    const std::size_t fragment = address.find('#');
    // Cut before anything else, so addresses that differ only after the # are one calendar.
    address = address.substr(0, fragment);
    const std::size_t colon = address.find("://");
    std::string scheme = lowered(colon == std::string_view::npos ? "" : address.substr(0, colon));
    if (scheme == "webcal") scheme = "https";  // the same calendar by the apps' own scheme
    std::string_view rest = colon == std::string_view::npos ? address : address.substr(colon + 3);
    // A query may follow the host with no slash between. From "u:p@HOST/a?b" the authority is
    // "u:p@HOST" and the path "/a?b"; the path keeps its case, while scheme and host are lowered.
    const std::size_t authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    const std::string_view path =
        authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    // The last @ is taken, for a password may hold one too; the path was split off before, so an @
    // in it does not matter.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    const std::string host = lowered(authority);
    const std::uint64_t hash = hashOf(scheme + "://" + host + std::string(path));
    std::string identity = std::string(addressIdentityStart) + scheme + "://" + host + "/#";
    // Sixteen digits from the top four bits down, leading zeros included, so the length of the
    // hash never varies.
    for (int shift = 60; shift >= 0; shift -= 4)
        identity += "0123456789abcdef"[(hash >> shift) & 0xF];
    return identity;
}

// The view points into the calendar, so it goes stale when that field is set or the calendar goes.
// With a name held twice the first counts, here as in setField.
std::string_view fieldOf(const CalendarRecord& calendar, std::string_view name) {
    for (const auto& [key, value] : calendar.fields)
        if (key == name) return value;
    return {};
}

void setField(CalendarRecord& calendar, std::string_view name, std::string_view value) {
    for (auto& [key, old] : calendar.fields) {
        if (key == name) {
            old = value;
            return;
        }
    }
    calendar.fields.emplace_back(name, value);
}

// The pointer leads into state.calendars and may dangle once a calendar is added or removed.
const CalendarRecord* findCalendar(const ImportState& state, std::string_view identity) {
    const auto found =
        std::find_if(state.calendars.begin(), state.calendars.end(),
                     [identity](const CalendarRecord& c) { return c.identity == identity; });
    return found == state.calendars.end() ? nullptr : &*found;
}

CalendarRecord* findCalendar(ImportState& state, std::string_view identity) {
    const auto found =
        std::find_if(state.calendars.begin(), state.calendars.end(),
                     [identity](const CalendarRecord& c) { return c.identity == identity; });
    return found == state.calendars.end() ? nullptr : &*found;
}

// On false the state is left empty, never half read; problem is set only then, with its line
// counted from 1.
bool readImportState(std::string_view bytes, ImportState& state, StateProblem& problem) {
    state.calendars.clear();
    int number = 0;
    bool version1 = false;
    auto fail = [&](std::string reason) {
        problem = {number, std::move(reason)};
        state.calendars.clear();
        return false;
    };
    // The fields of a line and their unescaped values, kept from line to
    // line with their room.
    std::vector<std::string_view> fields;
    std::vector<std::string> values;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A last line without a line end is read too, and leaves nothing for another round.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // Line ends of CR LF are accepted. A CR within a value is written as %0D, so none is lost
        // here.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        if (number == 1) {
            version1 = line == firstLineOfVersion1;
            if (line != firstLine && !version1) return fail("not a state file of tovak-ics import");
            continue;
        }
        if (line.empty()) continue;
        splitFields(line, fields);
        values.resize(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (!unescaped(fields[i], values[i])) return fail("a broken %XX escape");
        if (values[0] == "calendar" && values.size() == 2) {
            state.calendars.push_back({values[1], {}, {}});
            continue;
        }
        // Past this check back() is valid; it is taken afresh for each record, since push_back
        // above may move the calendars.
        if (state.calendars.empty()) return fail("a record before the first calendar");
        CalendarRecord& calendar = state.calendars.back();
        // Appended without looking for the same name, so order and repeats survive a read and a
        // write.
        if (values[0] == "field" && values.size() == 3) {
            calendar.fields.emplace_back(values[1], values[2]);
        } else if (values[0] == "line" && values.size() == 6) {
            ImportedLine imported;
            imported.uid = values[1];
            imported.instance = values[2];
            // A seventh character fails the line, even when it is only a leading zero.
            if (!readDigits(values[3], imported.day) || values[3].size() > 6)
                return fail("a day that is not a number");
            // Version 1 had no such mark, so one in its lines fails just below.
            const bool found = values[4] == foundMark && !version1;
            if (values[4] != importedMark && values[4] != byHandMark && !found)
                return fail("neither imported, found nor by-hand");
            imported.byHand = values[4] == byHandMark;
            // In version 1 "imported" sets found, while "by-hand" still sets byHand alone; the two
            // are never both set here.
            imported.found = found || (version1 && values[4] == importedMark);
            imported.line = values[5];
            calendar.lines.push_back(std::move(imported));
        } else {
            // A known record with the wrong number of fields ends here as well, such as "field"
            // without a value. The name is escaped to keep its control bytes out of the message.
            return fail("an unknown record '" + escaped(values[0]) + "'");
        }
    }
    return true;
}

std::string importStateText(const ImportState& state) {
    // Each record goes straight into the text, reserved for its size as
    // written without escapes.
    std::size_t size = firstLine.size() + 1;
    for (const CalendarRecord& calendar : state.calendars) {
        // Nine for "calendar" and its tab, one for the line end.
        size += calendar.identity.size() + 10;
        for (const auto& [key, value] : calendar.fields) size += key.size() + value.size() + 8;
        size = std::accumulate(calendar.lines.begin(), calendar.lines.end(), size,
                               [](std::size_t sum, const ImportedLine& line) {
                                   // Of the 24, "line", five tabs and the line end take 10 and the
                                   // longest mark 8, which leaves 6 for the day. Escapes may need
                                   // more, and the string then grows.
                                   return sum + line.uid.size() + line.instance.size() +
                                          line.line.size() + 24;
                               });
    }
    std::string out;
    out.reserve(size);
    out.append(firstLine);
    out += '\n';
    for (const CalendarRecord& calendar : state.calendars) {
        out.append("calendar\t");
        appendEscaped(out, calendar.identity);
        out += '\n';
        for (const auto& [key, value] : calendar.fields) {
            out.append("field\t");
            appendEscaped(out, key);
            out += '\t';
            appendEscaped(out, value);
            out += '\n';
        }
        for (const ImportedLine& line : calendar.lines) {
            out.append("line\t");
            appendEscaped(out, line.uid);
            out += '\t';
            appendEscaped(out, line.instance);
            out += '\t';
            out.append(std::to_string(line.day));
            out += '\t';
            // byHand is asked first, so a line with both set would come back as by-hand alone.
            out.append(line.byHand ? byHandMark : line.found ? foundMark : importedMark);
            out += '\t';
            appendEscaped(out, line.line);
            out += '\n';
        }
    }
    return out;
}

}  // namespace tovak::ics
