#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

// Virtual time: nanoseconds since the simulated process started. Nothing in
// the platform reads the machine's clock.
using TimeDelta = std::chrono::nanoseconds;

// The main queue of one simulated process and its virtual monotonic clock.
// There is one main thread; tasks run on it in due-time order, and tasks due
// at the same moment run first-in-first-out. Nothing ever waits in real time:
// time passes only through `advanceBy`, `advanceClock` and `runUntilEmpty`.
class MainQueue {
public:
    using Task = std::function<void()>;

    // Virtual time now.
    TimeDelta now() const { return now_; }

    // Queues `task` to run on a later turn, `delay` from now (never inside this call,
    // even with a delay of zero). A negative delay counts as zero.
    void post(Task task, TimeDelta delay = TimeDelta::zero());

    // Runs every task that is due now, including those that they queue for now.
    // Tasks with a remaining delay stay queued, and no virtual time elapses.
    void runUntilIdle();

    // Advances the clock by `delta`, running each task as it falls due, in time order;
    // the clock stands at each task's due time while it runs. Ends with `runUntilIdle`
    // at the new time.
    void advanceBy(TimeDelta delta);

    // Moves the clock without running anything.
    void advanceClock(TimeDelta delta) { now_ += delta; }

    // How far `runUntilEmpty` may go: at most `maxTasks` tasks, and none due
    // after `deadline` (virtual time since the start, not from now).
    struct Bounds {
        std::size_t maxTasks = 1'000'000;
        TimeDelta deadline = TimeDelta::max();
    };

    // How `runUntilEmpty` ended.
    struct Drained {
        enum class Stop {
            empty,         // nothing is queued
            pastDeadline,  // the next task is due after the deadline
            taskLimit,     // `maxTasks` tasks ran and more are queued
        };
        Stop stop = Stop::empty;
        // When the next queued task is due; zero when nothing is queued.
        TimeDelta nextDue {};

        bool ended() const { return stop == Stop::empty; }
    };

    // Runs until nothing is queued, advancing the clock to each next due time
    // and running the tasks in time order, within `bounds`: it stops once
    // `maxTasks` tasks have run, or before a task due after the deadline (the
    // clock stays where the last task ran). The answer says whether nothing is
    // left and, when something is, why it stopped and when the next task is due.
    Drained runUntilEmpty(Bounds bounds);
    Drained runUntilEmpty() { return runUntilEmpty(Bounds {}); }

    std::size_t pendingCount() const { return tasks_.size(); }

    // Delay until the next queued task is due (zero when one is due now).
    std::optional<TimeDelta> nextPendingDelay() const;

private:
    bool runOneDueBy(TimeDelta limit);

    TimeDelta now_ {};
    std::uint64_t nextSequence_ = 0;
    // Ordered by (due time, posting order).
    std::map<std::pair<TimeDelta, std::uint64_t>, Task> tasks_;
};
