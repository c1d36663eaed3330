// Times one benchmark workload: measure TOVAK DIR RUNS [OPTION...]
// Runs tovak in DIR RUNS times, interleaved with the floor (reading the inputs
// with cat to /dev/null, then copying the produced SCHEDPRT.DAT to a new file
// in DIR with cat) and with `true`, all started the same way. Before each run
// the file it writes is removed, so that both sides write a new file. Prints one
// table row: medians of wall time, output size and speed, peak memory, the
// floor and tovak's ratio to it, and tovak's start-up cost over `true`.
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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: measure TOVAK DIR RUNS [OPTION...]\n");
        return 2;
    }
    const std::string tovak = argv[1];
    const std::string dir = argv[2];
    const int runs = std::max(1, std::atoi(argv[3]));
    std::vector<std::string> command{tovak};
    for (int i = 4; i < argc; ++i) command.emplace_back(argv[i]);

    std::vector<double> times, floors, trues;
    long peak = 0;
    runOnce(dir, command, "/dev/null");  // warm the page cache
    // Both sides write a new file: the last run's is removed before timing.
    const std::string refill = dir + "/SCHEDPRT.DAT";
    const std::string copy = dir + "/FLOOR.DAT";
    for (int i = 0; i < runs; ++i) {
        unlink(refill.c_str());
        const Sample s = runOnce(dir, command, "/dev/null");
        times.push_back(s.seconds);
        peak = std::max(peak, s.peakKiB);
        unlink(copy.c_str());
        const Sample read = runOnce(dir, {"cat", "ZT_SCHED.DAT", "ZT_EVENT.DAT"}, "/dev/null");
        const Sample write = runOnce(dir, {"cat", "SCHEDPRT.DAT"}, "FLOOR.DAT");
        floors.push_back(read.seconds + write.seconds);
        trues.push_back(runOnce(dir, {"true"}, "/dev/null").seconds);
    }
    struct stat info {};
    stat((dir + "/SCHEDPRT.DAT").c_str(), &info);
    unlink(copy.c_str());
    const double outputMB = static_cast<double>(info.st_size) / 1e6;
    const double t = median(times);
    const double floor = median(floors);
    std::printf("%10.1f %10.1f %9.0f %9.1f %10.1f %7.2f %10.2f\n", t * 1e3, outputMB, outputMB / t,
                static_cast<double>(peak) / 1024.0, floor * 1e3, t / floor,
                (t - median(trues)) * 1e3);
    return 0;
}
