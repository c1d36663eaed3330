// The whole conversion in memory. The input is split at its first two 0xFF
// bytes (never part of a Shift-JIS character) into the command tail, the
// event file and the schedule file. The clock says 1995-05-08. The fast
// converter and the one built from the plain twins must give the same bytes,
// and so must the fast converter writing a file in small blocks through its
// writer thread.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "checks.h"
#include "plain_conversion.h"
#include "run/conversion.h"
#include "run/messages.h"
#include "run/options.h"
#include "writer/refillwriter.h"

namespace {

using namespace tovak;
using fuzzing::check;

// Far-future dates ask for millions of days; the run is stopped past this,
// which still holds two pages of the widest lines.
constexpr std::size_t outputCap = std::size_t{32} * 1024;

struct Parts {
    std::string_view arguments, events, schedule;
};

Parts split(std::string_view input) {
    Parts parts;
    const std::size_t first = input.find('\xFF');
    if (first == std::string_view::npos) {
        parts.schedule = input;
        return parts;
    }
    parts.arguments = input.substr(0, first);
    const std::string_view rest = input.substr(first + 1);
    const std::size_t second = rest.find('\xFF');
    if (second == std::string_view::npos) {
        parts.events = rest;
        return parts;
    }
    parts.events = rest.substr(0, second);
    parts.schedule = rest.substr(second + 1);
    return parts;
}

// Each input read as the run reads it: one that reads as UTF-8 (or begins
// with a UTF-16 byte-order mark) through the conversion to code page 932,
// which the plain build makes through the system's converter alone.
void chooseCharsets(LineReader& schedule, LineReader& events) {
    static_cast<void>(chooseInputCharset(schedule));
    static_cast<void>(chooseInputCharset(events));
}

// Runs the conversion; false when the output would have passed the cap and
// was stopped, with what it had written in out.
bool convert(const Parts& parts, const RunSettings& settings, std::string& out) {
    LineReader schedule = memoryInput(parts.schedule);
    LineReader events = memoryInput(parts.events);
    chooseCharsets(schedule, events);
    try {
        const RefillWriter writer = convertSchedule(schedule, events, memoryOutput(outputCap),
                                                    settings, CalendarDate{1995, 5, 8});
        out = memoryContents(writer.output);
        return true;
    } catch (OutputLimitReached& stopped) {
        out = std::move(stopped.bytes);
        return false;
    }
}

// Where the file output goes: a directory of this process's own, removed at
// its end.
std::string fileOutputDirectory;
void removeFileOutputDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(fileOutputDirectory, ignored);
}

// Blocks of a few lines, so that an output under the cap is handed to the
// writer thread many times over.
constexpr std::size_t fileBlock = 512;

// The conversion once more, into a file; its bytes.
std::string convertToFile(const Parts& parts, const RunSettings& settings) {
    LineReader schedule = memoryInput(parts.schedule);
    LineReader events = memoryInput(parts.events);
    chooseCharsets(schedule, events);
    OutputFile file;
    const std::string name = fileOutputDirectory + "/SCHEDPRT.DAT";
    check(openOutputFile(name, file) == openedFine, "the file output could not be opened");
    RefillWriter writer = convertSchedule(schedule, events, fileOutput(std::move(file), fileBlock),
                                          settings, CalendarDate{1995, 5, 8});
    closeOutput(writer.output);
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run stopped at the cap may have left out the last lines the other got
// in under it: the shorter output is the start of the longer.
bool oneStartsTheOther(std::string_view a, std::string_view b) {
    return a.size() <= b.size() ? b.substr(0, a.size()) == a : a.substr(0, b.size()) == b;
}

// The page structure: every form feed stands on a line of its own after the
// free-memo heading, which follows a rule line; every line fits the width.
void checkRefill(std::string_view bytes, const RunSettings& settings) {
    const auto lines = fuzzing::refillLines(bytes);
    check(!lines.empty(), "no closing rule line");
    const std::string dashes(settings.lineWidth, '-');
    const std::string doubles(settings.lineWidth, '=');
    const std::string_view last = lines.back();
    check(last == dashes || last == doubles, "the last line is not a rule line");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        check(line.size() <= settings.lineWidth, "a line is longer than the line width");
        if (line.find('\x0C') != std::string_view::npos) {
            check(line == "\x0C", "a form feed inside a line");
            check(i >= 2 && lines[i - 1] == freeMemoHeading,
                  "a form feed without the free-memo heading");
            check(lines[i - 2] == dashes || lines[i - 2] == doubles,
                  "a page break without its rule line");
            check(i + 1 < lines.size() && lines[i + 1] == dashes,
                  "a page does not start with a '-' rule");
        }
        if (line == freeMemoHeading)
            check(i + 1 < lines.size() && lines[i + 1] == "\x0C",
                  "a heading without its form feed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovak-fuzz-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr, "no directory for the file output");
    fileOutputDirectory = pattern;
    check(std::atexit(removeFileOutputDirectory) == 0,
          "the file output's directory would be left behind");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const Parts parts = split(input);
    const auto settings = parseOptions(parts.arguments);
    if (!settings) return 0;
    std::string first;
    const bool complete = convert(parts, *settings, first);
    if (complete) {
        checkRefill(first, *settings);
        check(convertToFile(parts, *settings) == first,
              "the file written in blocks differs from the conversion");
    }
    const auto plain =
        plainTwins::convertPlainly(parts.arguments, parts.events, parts.schedule, outputCap);
    check(plain.has_value(), "the plain twins refused the options");
    if (complete && plain->complete) {
        check(plain->bytes == first, "the fast paths and their plain twins gave other bytes");
    } else {
        check(oneStartsTheOther(first, plain->bytes),
              "the fast paths and their plain twins began to differ");
    }
    return 0;
}
