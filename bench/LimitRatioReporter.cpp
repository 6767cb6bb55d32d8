/*
 * A console reporter that, after the usual table, prints each measured benchmark's CPU time per
 * iteration divided by its limit's. `ReportRuns` files each run's time in seconds under its
 * function name, then the rest of its name, and prefers the median when repetitions run.
 * `Finalize` then pairs entries whose rest matches. `runAll` runs everything through one reporter
 * and turns any run error into exit code 1.
 */
#include "bench/LimitRatioReporter.h"

#include <cstdio>
#include <ostream>
#include <utility>

LimitRatioReporter::LimitRatioReporter(std::vector<Pair> pairs)
    : benchmark::ConsoleReporter(OO_Tabular)
    , pairs_(std::move(pairs))
{
}

int LimitRatioReporter::runAll(int argc, char** argv, std::vector<Pair> pairs)
{
    benchmark::Initialize(&argc, argv);
    // Unrecognised flags end the program with 2 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    LimitRatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.anyError() ? 1 : 0;
}

void LimitRatioReporter::ReportRuns(std::vector<Run> const& reports)
{
    ConsoleReporter::ReportRuns(reports);
    for (Run const& run : reports) {
        if (run.error_occurred) {
            anyError_ = true;
            continue;
        }
        // Other aggregates (mean, stddev) are ignored, while plain repetitions are stored until a
        // median replaces them.
        bool const median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median)
            continue;
        // Without function name and repetitions, measured and limit runs with the same arguments
        // share a key.
        benchmark::BenchmarkName rest = run.run_name;
        rest.function_name.clear();
        rest.repetitions.clear();
        Seconds& slot = times_[run.run_name.function_name][rest.str()];
        // Once a median filled the slot, later plain runs cannot overwrite it.
        if (slot.fromMedian && !median)
            continue;
        // The adjusted time is in the run's unit: 250 in milliseconds becomes 250 / 1000 = 0.25
        // seconds.
        slot.perIteration = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        slot.fromMedian = median;
    }
}

void LimitRatioReporter::Finalize()
{
    std::ostream& out = GetOutputStream();
    bool header = false;
    for (Pair const& pair : pairs_) {
        auto const measured = times_.find(pair.measured);
        auto const limit = times_.find(pair.limit);
        if (measured == times_.end() || limit == times_.end())
            continue;
        for (auto const& [rest, seconds] : measured->second) {
            auto const limitRun = limit->second.find(rest);
            // A limit of zero would divide by zero, so it is skipped.
            if (limitRun == limit->second.end() || limitRun->second.perIteration <= 0)
                continue;
            if (!header) {
                out << "\nAgainst the limit (CPU time per iteration, measured / limit):\n";
                header = true;
            }
            double const ratio = seconds.perIteration / limitRun->second.perIteration;
            std::string const name = pair.measured + (rest.empty() ? "" : "/" + rest);
            char line[256];
            bool const hasGoal = pair.goal > 0 && (pair.goalArgs.empty() || pair.goalArgs == rest);
            if (hasGoal)
                std::snprintf(line, sizeof line, "  %-44s %9.2fx   goal <= %.2fx: %s\n", name.c_str(), ratio, pair.goal,
                    ratio <= pair.goal ? "met" : "MISSED");
            else
                std::snprintf(line, sizeof line, "  %-44s %9.2fx\n", name.c_str(), ratio);
            out << line << "    beside " << pair.limit << (rest.empty() ? "" : "/" + rest) << '\n';
        }
    }
    out.flush();
}
