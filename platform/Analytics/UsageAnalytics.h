#pragma once

#include <string>
#include <string_view>
#include <vector>

// The usage-analytics client: the application starts a session with its key, a
// report policy and a channel label, then counts named events and begins and
// ends named page views. All of it is class-level, as in the real client.
//
// This stand-in sends nothing anywhere: it keeps what was recorded in the
// current process (a process global, so every process starts empty) and reports
// each call to the process's observers. Events and page views are recorded
// whether or not a session was started; `record().started` tells. Main thread only.
class UsageAnalytics {
public:
    UsageAnalytics() = delete;

    // Reports `ProcessObserver::didStartAnalytics`. A later start replaces the values.
    static void startWithAppKey(std::string_view key, int reportPolicy, std::string_view channel);
    // Reports `didRecordEvent`.
    static void event(std::string_view name);
    // Reports `didBeginPageView` / `didEndPageView`. Begin and end are not paired up.
    static void beginLogPageView(std::string_view name);
    static void endLogPageView(std::string_view name);

    struct Record {
        bool started = false;
        std::string appKey;
        int reportPolicy = 0;
        std::string channel;
        std::vector<std::string> events;
        std::vector<std::string> pageViewsBegun, pageViewsEnded;
    };

    // What was recorded in the current process, in call order.
    static Record const& record();
};
