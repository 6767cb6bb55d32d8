#pragma once

#include "platform/process/MainQueue.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

// What the scenario language's `advance` and `settle` do to the main queue of
// a running process: the passing of virtual time, bounded by sim::kClockLimit
// and, for `settle`, by kSettleMaxTasks and kSettleMaxTime. The simulator's
// runner and the randomized event-order test both pass time through here, so a
// sequence the test prints replays the same in `appshell run`. Main thread.
namespace sim {

struct ClockDirectives {
    // `settle` runs at most this many tasks (each one a step), and none due more
    // than kSettleMaxTime after it began or past the clock's limit.
    static constexpr std::size_t kSettleMaxTasks = 100'000;
    static constexpr std::chrono::hours kSettleMaxTime { 24 };

    // Advances the clock by `duration`, running each task as it falls due.
    // Answers why it cannot when that would take the clock past its limit (and
    // then moves nothing).
    static std::optional<std::string> advance(MainQueue& queue, std::chrono::nanoseconds duration);

    // Runs until nothing is queued, advancing the clock as needed, within the
    // bounds above. Answers why it did not end when something is still queued.
    static std::optional<std::string> settle(MainQueue& queue);
};

} // namespace sim
