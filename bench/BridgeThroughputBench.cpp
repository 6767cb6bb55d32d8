// Bridge throughput: batches of 1, 10 and 1,000 commands that mix every action
// of "ownVirtualPlugin", put on the bridge by the page and carried out by the
// shell of a launched phone, beside decoding the same batches alone.
//
// One iteration handles one batch; the batches take turns so that every action
// runs equally often. The page's side puts a copy of the batch text on the
// bridge and pokes it; the container decodes it and runs each command through
// the shell's command queue; what that queues for now (plug-in results) runs
// before the iteration ends, as the run loop would run it.
#include "bench/AllocationCounter.h"
#include "bench/LimitRatioReporter.h"
#include "platform/Analytics/UsageAnalytics.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/container/PWKBridgeBatch.h"
#include "platform/container/PWKInvokedCommand.h"
#include "shell/MainCommandQueue.h"
#include "shell/ShellFlags.h"
#include "sim/LaunchedShell.h"
#include "sim/OutsideEvents.h"
#include "sim/ShellSetup.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kActionCount = 18;

// Every action of the service, in the order the queue matches them, with the
// arguments a page sends.
std::vector<PWKInvokedCommand> actionCycle()
{
    struct Row {
        char const* action;
        nlohmann::json arguments;
    };
    Row const rows[] = {
        { "showAd", nlohmann::json::array() },
        { "openUrl", { "https://example.com/store/item?id=42" } },
        { "showWebPlayer", nlohmann::json::array() },
        { "showAdTest", nlohmann::json::array() },
        { "event", { "level_complete" } },
        { "beginView", { "home" } },
        { "endView", { "home" } },
        { "toPortrait", nlohmann::json::array() },
        { "toLandscape", nlohmann::json::array() },
        { "check", nlohmann::json::array() },
        { "ready", nlohmann::json::array() },
        { "bannerCheck", nlohmann::json::array() },
        { "showUad", nlohmann::json::array() },
        { "showBanner", nlohmann::json::array() },
        { "showBannerTest", nlohmann::json::array() },
        { "hideBanner", nlohmann::json::array() },
        { "checkApp", { "weixin://" } },
        { "isPad", nlohmann::json::array() },
    };
    static_assert(std::size(rows) == kActionCount);
    std::vector<PWKInvokedCommand> cycle;
    for (Row const& row : rows) {
        PWKInvokedCommand command;
        command.service = std::string(MainCommandQueue::kService);
        command.action = row.action;
        command.arguments = row.arguments;
        cycle.push_back(std::move(command));
    }
    return cycle;
}

// The batch texts of `size` commands that, taken in turn, run every action
// equally often: as many batches as it takes to end at the start of a cycle.
std::vector<std::string> mixedBatches(std::size_t size)
{
    std::vector<PWKInvokedCommand> const cycle = actionCycle();
    std::size_t const count = std::lcm(size, cycle.size()) / size;
    std::vector<std::string> batches;
    std::size_t next = 0;
    for (std::size_t b = 0; b < count; ++b) {
        std::vector<PWKInvokedCommand> commands;
        for (std::size_t i = 0; i < size; ++i, ++next) {
            PWKInvokedCommand command = cycle[next % cycle.size()];
            command.callbackId = "cb" + std::to_string(next);
            commands.push_back(std::move(command));
        }
        batches.push_back(PWKBridgeBatch::encode(commands));
    }
    return batches;
}

// What the process keeps of the log and of analytics is emptied, outside the
// timed region, once the log holds this many lines (the lines' storage is
// kept, so the log stops growing after the first time).
constexpr std::size_t kRecordLimit = 4096;

// Empties what `process` keeps of every log line and analytics call.
void dropRecords(Process& process)
{
    process.log().clear();
    UsageAnalytics::Record& record = process.global<UsageAnalytics::Record>();
    record.events.clear();
    record.pageViewsBegun.clear();
    record.pageViewsEnded.clear();
}

void setCounters(benchmark::State& state, std::size_t commands, std::uint64_t allocations)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(commands));
    state.counters["allocs_per_cmd"] = commands ? static_cast<double>(allocations) / static_cast<double>(commands) : 0;
}

void BM_BridgeDecodeAlone(benchmark::State& state)
{
    std::vector<std::string> const batches = mixedBatches(static_cast<std::size_t>(state.range(0)));
    for (std::string const& text : batches) {
        if (!PWKBridgeBatch::decode(text).errors.empty()) {
            state.SkipWithError("a batch does not decode cleanly");
            return;
        }
    }
    std::size_t next = 0;
    std::size_t commands = 0;
    std::uint64_t const before = AllocationCounter::count();
    for (auto _ : state) {
        PWKBridgeBatch batch = PWKBridgeBatch::decode(batches[next]);
        commands += batch.commands.size();
        benchmark::DoNotOptimize(batch);
        next = (next + 1) % batches.size();
    }
    setCounters(state, commands, AllocationCounter::count() - before);
}

void BM_BridgeEndToEnd(benchmark::State& state)
{
    std::size_t const size = static_cast<std::size_t>(state.range(0));
    std::vector<std::string> const batches = mixedBatches(size);
    LaunchedShell shell(ShellSetup::phone());
    if (!shell.launched()) {
        state.SkipWithError("the shell did not launch");
        return;
    }
    sim::OutsideEvents::deliver(sim::directive::PageLoaded {});
    shell.runDue();
    std::shared_ptr<UIWebView> const page = LaunchedShell::webView();
    MainQueue& mainQueue = shell.process().mainQueue();
    SystemLog const& log = shell.process().log();

    std::size_t next = 0;
    std::size_t commands = 0;
    std::uint64_t allocations = 0;
    std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        page->pageEnqueueBridgeBatch(batches[next]);
        page->pagePokeBridge();
        mainQueue.runUntilIdle();
        commands += size;
        next = (next + 1) % batches.size();
        if (log.lines().size() >= kRecordLimit) {
            state.PauseTiming();
            allocations += AllocationCounter::count() - before;
            dropRecords(shell.process());
            before = AllocationCounter::count();
            state.ResumeTiming();
        }
    }
    allocations += AllocationCounter::count() - before;
    setCounters(state, commands, allocations);

    if (!shell.process().faults().empty())
        state.SkipWithError(("platform fault: " + shell.process().faults().front()).c_str());
    else if (LaunchedShell::queue()->waitingCount() != 0 || (commands >= kActionCount && !ShellFlags::current().jsReady))
        state.SkipWithError("the commands did not all run");
}

BENCHMARK(BM_BridgeDecodeAlone)->Arg(1)->Arg(10)->Arg(1000);
BENCHMARK(BM_BridgeEndToEnd)->Arg(1)->Arg(10)->Arg(1000);

} // namespace

int main(int argc, char** argv)
{
    return LimitRatioReporter::runAll(argc, argv, { { "BM_BridgeEndToEnd", "BM_BridgeDecodeAlone", 1.5, "1000" } });
}
