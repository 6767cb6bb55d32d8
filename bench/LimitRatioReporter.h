#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console reporter of the benchmark programs, which also sets each
// measured benchmark beside its limit: after the usual table it prints, for
// every pair that ran with the same arguments, the measured CPU time per
// iteration divided by the limit's, and the goal when there is one. A limit is
// what no implementation can beat (decoding alone, the placement function
// alone, an empty process); both sides run in the same program run, so the
// ratio holds on a noisy machine. With repetitions the medians are compared.
//
// `runAll` is the benchmark programs' `main`: it runs the benchmarks selected
// on the command line and answers 1 when one of them stopped with an error
// (`State::SkipWithError`), else 0. Machine-readable results go to a file as
// usual (`--benchmark_out=FILE --benchmark_out_format=json`); the ratios are
// printed on the console only. Everything runs on the main thread.
class LimitRatioReporter : public benchmark::ConsoleReporter {
public:
    struct Pair {
        std::string measured;  // benchmark function name, e.g. "BM_BridgeEndToEnd"
        std::string limit;     // the limit's function name, run with the same arguments
        double goal = 0;       // the largest ratio aimed at; 0 for none
        std::string goalArgs;  // the goal holds for these arguments only (e.g. "1000"); empty: for all
    };

    explicit LimitRatioReporter(std::vector<Pair> pairs);

    static int runAll(int argc, char** argv, std::vector<Pair> pairs);

    void ReportRuns(std::vector<Run> const& reports) override;
    void Finalize() override;

    bool anyError() const { return anyError_; }

private:
    struct Seconds {
        double perIteration = 0;
        bool fromMedian = false;
    };

    std::vector<Pair> pairs_;
    // By benchmark function name, then by the rest of the run's name (arguments...).
    std::map<std::string, std::map<std::string, Seconds>> times_;
    bool anyError_ = false;
};
