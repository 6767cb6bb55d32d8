/*
 * Implements the class-level analytics calls. Each call writes into a per-process Record and then
 * tells the process's observers about it. Every call updates the record before it notifies, so an
 * observer that reads `record()` during the notification already sees the new value.
 */
#include "platform/Analytics/UsageAnalytics.h"

#include "platform/process/Process.h"

namespace {

UsageAnalytics::Record& processRecord()
{
    // All four entry points and `record()` go through this one accessor, so they share a single
    // Record for each process.
    return Process::current().global<UsageAnalytics::Record>();
}

} // namespace

void UsageAnalytics::startWithAppKey(std::string_view key, int reportPolicy, std::string_view channel)
{
    auto& record = processRecord();
    record.started = true;
    record.appKey = key;
    record.reportPolicy = reportPolicy;
    record.channel = channel;
    Process::current().observers().notify([&](ProcessObserver& o) { o.didStartAnalytics(key, reportPolicy, channel); });
}

void UsageAnalytics::event(std::string_view name)
{
    processRecord().events.emplace_back(name);
    Process::current().observers().notify([&](ProcessObserver& o) { o.didRecordEvent(name); });
}

void UsageAnalytics::beginLogPageView(std::string_view name)
{
    processRecord().pageViewsBegun.emplace_back(name);
    Process::current().observers().notify([&](ProcessObserver& o) { o.didBeginPageView(name); });
}

void UsageAnalytics::endLogPageView(std::string_view name)
{
    processRecord().pageViewsEnded.emplace_back(name);
    Process::current().observers().notify([&](ProcessObserver& o) { o.didEndPageView(name); });
}

UsageAnalytics::Record const& UsageAnalytics::record()
{
    return processRecord();
}
