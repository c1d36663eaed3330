// Times the conversion inside one process, memory to memory: no fork, no
// disk, so that a change of a few percent shows in one sitting.
//   inprocess DIR RUNS [OPTION...]
// Reads DIR's ZT_SCHED.DAT and ZT_EVENT.DAT once, converts them RUNS times
// (after one run to warm up) into an output that only counts its bytes, and
// prints the minimum and median time, the output size and the speed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run/conversion.h"
#include "run/options.h"

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "inprocess: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tovak;
    if (argc < 3) {
        std::fprintf(stderr, "usage: inprocess DIR RUNS [OPTION...]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int runs = std::max(1, std::atoi(argv[2]));
    std::string arguments;
    for (int i = 3; i < argc; ++i) arguments += std::string(argv[i]) + " ";
    const auto settings = parseOptions(arguments);
    if (!settings) {
        std::fprintf(stderr, "inprocess: bad options %s\n", arguments.c_str());
        return 2;
    }
    const std::string schedule = readWhole(dir + "/ZT_SCHED.DAT");
    const std::string events = readWhole(dir + "/ZT_EVENT.DAT");
    std::vector<double> times;
    std::size_t bytes = 0;
    for (int i = 0; i <= runs; ++i) {
        LineReader scheduleFile = memoryInput(schedule);
        LineReader eventFile = memoryInput(events);
        OutputBuffer out = memoryOutput();
        out.memory->keep = false;
        const auto start = std::chrono::steady_clock::now();
        // As a run does: an input that looks like UTF-8 is read as UTF-8.
        chooseInputCharset(scheduleFile);
        chooseInputCharset(eventFile);
        RefillWriter writer = convertSchedule(scheduleFile, eventFile, std::move(out), *settings,
                                              CalendarDate{1995, 1, 1});
        flushOutput(writer.output);
        const auto end = std::chrono::steady_clock::now();
        bytes = writer.output.memory->count;
        if (i > 0) times.push_back(std::chrono::duration<double>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%10.2f %10.2f %10.1f %9.0f\n", times.front() * 1e3, median * 1e3,
                static_cast<double>(bytes) / 1e6, static_cast<double>(bytes) / 1e6 / median);
    return 0;
}
