// The console table of Google Benchmark, plus ratios between benchmarks printed after it: each benchmark's real
// time per iteration is kept in seconds, so ratios hold across time units. A benchmark that stops on its own check
// (SkipWithError) ends the program there, exit status 1 and the check's words on stderr: Google Benchmark would exit 0
// for it, and crashes computing the complexity of a family none of whose runs finished.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchutil {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour codes only on a terminal: redirected to a file or a pipe, the table stays plain text.
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
                perIteration_[run.benchmark_name()] = run.GetAdjustedRealTime() * secondsPer(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred)
                continue;
            std::fflush(stdout);
            std::fprintf(stderr, "%s: the benchmark's own check failed: %s\n", run.benchmark_name().c_str(),
                         run.error_message.c_str());
            std::fflush(stderr);
            // Nothing after it is worth a run; _Exit, as the benchmark's objects may still be alive up the stack.
            std::_Exit(1);
        }
    }

    // The time of `over` divided by that of `under`; 0 when either did not run.
    double ratio(const std::string& over, const std::string& under) const {
        const auto a = perIteration_.find(over);
        const auto b = perIteration_.find(under);
        return a != perIteration_.end() && b != perIteration_.end() && b->second > 0 ? a->second / b->second : 0.0;
    }

    // "LABEL: RATIO", nothing when either benchmark did not run.
    void printRatio(const char* label, const std::string& over, const std::string& under) const {
        const double r = ratio(over, under);
        if (r > 0)
            std::printf("%s: %.1f\n", label, r);
    }

private:
    static double secondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kSecond:
            return 1.0;
        case benchmark::kMillisecond:
            return 1e-3;
        case benchmark::kMicrosecond:
            return 1e-6;
        default:
            return 1e-9;
        }
    }

    std::map<std::string, double> perIteration_;
};

// A benchmark program's main: runs what the command line selects, then `printRatios` (when given) with the reporter.
inline int runWithRatios(int argc, char** argv,
                         const std::function<void(const RatioReporter&)>& printRatios = nullptr) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    if (printRatios)
        printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace benchutil
