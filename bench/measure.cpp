// Times one benchmark workload: measure TOVAK DIR RUNS [--vs=BEFORE] [OPTION...]
// Runs tovak in DIR RUNS times, interleaved with the floor (reading the inputs
// with cat to /dev/null, then copying the produced SCHEDPRT.DAT to a new file
// in DIR with cat) and with `true`, all started the same way. Before each run
// the files the runs write are removed, so that every run writes a new file,
// and the floor's copy starts once tovak's file is on the disk, so that
// neither side meets the other's unwritten pages (at a gigabyte they would
// hold it up). Prints one table row: medians of wall time, output size and
// speed, peak memory, the floor and tovak's ratio to it, and tovak's
// start-up cost over `true`. With --vs, BEFORE (another build of tovak) runs
// beside it, run for run, the order turned round each time, and the row
// ends in BEFORE's median and the median and quartiles of tovak's time over
// BEFORE's, pair by pair.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
    double seconds;
    long peakKiB;
};

// Starts argv in dir with standard output going to outPath, and waits.
Sample runOnce(const std::string& dir, const std::vector<std::string>& argv, const char* outPath) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        const int out = open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_WRONLY);
        dup2(out, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> args(argv.size() + 1, nullptr);
        std::transform(argv.begin(), argv.end(), args.begin(),
                       [](const std::string& a) { return const_cast<char*>(a.c_str()); });
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "measure: %s failed in %s\n", argv[0].c_str(), dir.c_str());
        std::exit(1);
    }
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

// The value a fraction of the way up the sorted values, between the two
// nearest where it falls between them (0.5: the median).
double quantile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const double at = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - static_cast<double>(below)) * (values[above] - values[below]);
}

double median(const std::vector<double>& values) { return quantile(values, 0.5); }

// The file's pages on the disk, so that the next writer starts with none of
// them waiting to be written.
void settle(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: measure TOVAK DIR RUNS [--vs=BEFORE] [OPTION...]\n");
        return 2;
    }
    const std::string tovak = argv[1];
    const std::string dir = argv[2];
    const int runs = std::max(1, std::atoi(argv[3]));
    int first = 4;
    std::string before;
    if (argc > 4 && std::string(argv[4]).rfind("--vs=", 0) == 0) {
        before = std::string(argv[4]).substr(5);
        first = 5;
    }
    std::vector<std::string> command{tovak};
    std::vector<std::string> beforeCommand{before};
    for (int i = first; i < argc; ++i) {
        command.emplace_back(argv[i]);
        beforeCommand.emplace_back(argv[i]);
    }

    std::vector<double> times, beforeTimes, ratios, floors, trues;
    long peak = 0;
    const std::string refill = dir + "/SCHEDPRT.DAT";
    const std::string copy = dir + "/FLOOR.DAT";
    runOnce(dir, command, "/dev/null");  // warm the page cache
    settle(dir + "/ZT_SCHED.DAT");
    // One run of a build: its own file new, and nothing of the last run's
    // left to write.
    const auto timeRun = [&](const std::vector<std::string>& argv) {
        unlink(refill.c_str());
        unlink(copy.c_str());
        return runOnce(dir, argv, "/dev/null");
    };
    off_t size = 0;
    for (int i = 0; i < runs; ++i) {
        double theirs = 0;
        if (!before.empty() && i % 2 == 1) theirs = timeRun(beforeCommand).seconds;
        const Sample s = timeRun(command);
        const double ours = s.seconds;
        times.push_back(ours);
        peak = std::max(peak, s.peakKiB);
        struct stat info {};
        if (stat(refill.c_str(), &info) == 0) size = info.st_size;
        // The floor copies tovak's own file.
        settle(refill);
        const Sample read = runOnce(dir, {"cat", "ZT_SCHED.DAT", "ZT_EVENT.DAT"}, "/dev/null");
        const Sample write = runOnce(dir, {"cat", "SCHEDPRT.DAT"}, "FLOOR.DAT");
        floors.push_back(read.seconds + write.seconds);
        trues.push_back(runOnce(dir, {"true"}, "/dev/null").seconds);
        if (!before.empty() && i % 2 == 0) theirs = timeRun(beforeCommand).seconds;
        if (!before.empty()) {
            beforeTimes.push_back(theirs);
            ratios.push_back(ours / theirs);
        }
    }
    unlink(copy.c_str());
    const double outputMB = static_cast<double>(size) / 1e6;
    const double t = median(times);
    const double floor = median(floors);
    std::printf("%10.1f %10.1f %9.0f %9.1f %10.1f %7.2f %10.2f", t * 1e3, outputMB, outputMB / t,
                static_cast<double>(peak) / 1024.0, floor * 1e3, t / floor,
                (t - median(trues)) * 1e3);
    if (!before.empty())
        std::printf(" %10.1f %7.2f %5.2f-%4.2f", median(beforeTimes) * 1e3, median(ratios),
                    quantile(ratios, 0.25), quantile(ratios, 0.75));
    std::printf("\n");
    return 0;
}
