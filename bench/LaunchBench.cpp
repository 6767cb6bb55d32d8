// Launch: `app::main` until the launch handler returns, with the start page
// requested, on a phone (with the launch advertisement) and on a tablet,
// beside constructing an empty simulated process.
//
// Each iteration makes a fresh process and sets the device, the package and
// the container's configuration up (the launch-image plug-in made while the
// view loads, and its image in the package), and registers the application's
// classes, all outside the timed region, as the simulator does before `launch`.
// Only `app::main` is timed; the process is torn down outside it too.
#include "bench/AllocationCounter.h"
#include "bench/LimitRatioReporter.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/process/Process.h"
#include "sim/LaunchedShell.h"
#include "sim/ShellSetup.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

namespace {

ShellSetup launchSetup(bool tablet)
{
    if (tablet)
        return ShellSetup::tablet().withLaunchImagePlugin().withImage("Default-Portrait", { 768, 1024 });
    return ShellSetup::phone().withLaunchImagePlugin().withImage("Default-568h", { 320, 568 });
}

void BM_Launch(benchmark::State& state, bool tablet)
{
    ShellSetup const setup = launchSetup(tablet);
    std::optional<LaunchedShell> shell;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shell.emplace();
        setup.apply();
        LaunchedShell::registerClasses();
        std::uint64_t const before = AllocationCounter::count();
        state.ResumeTiming();

        int const result = shell->runMain();

        state.PauseTiming();
        allocations += AllocationCounter::count() - before;
        auto const page = LaunchedShell::webView();
        bool const started = result == 0 && page && page->requestURL() && shell->process().faults().empty();
        shell.reset();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the launch did not request the start page");
            break;
        }
    }
    state.counters["allocs_per_launch"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_EmptyProcess(benchmark::State& state)
{
    std::uint64_t const before = AllocationCounter::count();
    for (auto _ : state) {
        Process process;
        benchmark::DoNotOptimize(&process);
    }
    state.counters["allocs_per_process"] = benchmark::Counter(static_cast<double>(AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_EmptyProcess);
BENCHMARK_CAPTURE(BM_Launch, phone, false);
BENCHMARK_CAPTURE(BM_Launch, tablet, true);

} // namespace

int main(int argc, char** argv)
{
    return LimitRatioReporter::runAll(argc, argv,
        { { "BM_Launch/phone", "BM_EmptyProcess", 0, {} }, { "BM_Launch/tablet", "BM_EmptyProcess", 0, {} } });
}
