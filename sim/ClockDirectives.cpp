/*
 * Carries out `advance` and `settle` on a main queue, turning each bound it hits into a message
 * for the transcript. `advance` either moves the whole duration or does nothing. `settle` drains
 * the queue under a task count and a deadline, then reports why it stopped.
 */
#include "sim/ClockDirectives.h"

#include "sim/Scenario.h"
#include "sim/Transcript.h"

#include <algorithm>

namespace sim {

std::optional<std::string> ClockDirectives::advance(MainQueue& queue, std::chrono::nanoseconds duration)
{
    TimeDelta const limit = kClockLimit;
    // The duration is compared with the room left, not added to `now`, so a huge duration cannot
    // overflow. Example: standing 1 s before the limit, a 2 s advance is refused and the clock
    // stays put.
    if (duration > limit - queue.now()) {
        return "advance would take the clock past its limit of " + Transcript::formatTime(limit) + " s (it stands at "
            + Transcript::formatTime(queue.now()) + " s)";
    }
    queue.advanceBy(duration);
    return std::nullopt;
}

std::optional<std::string> ClockDirectives::settle(MainQueue& queue)
{
    TimeDelta const start = queue.now();
    TimeDelta const clockLimit = kClockLimit;
    TimeDelta const settleLimit = start + kSettleMaxTime;
    // The deadline is whichever comes first: the clock's limit or 24 h after `start`.
    MainQueue::Drained const drained = queue.runUntilEmpty({ kSettleMaxTasks, std::min(clockLimit, settleLimit) });
    // A task asked for later than the clock can count waits at its last value.
    std::string const due = drained.nextDue == TimeDelta::max()
        ? "the end of the clock's range (" + Transcript::formatTime(drained.nextDue) + " s, or later)"
        : Transcript::formatTime(drained.nextDue) + " s";
    switch (drained.stop) {
    case MainQueue::Drained::Stop::empty: return std::nullopt;
    case MainQueue::Drained::Stop::taskLimit:
        return "settle did not end: after " + std::to_string(kSettleMaxTasks) + " steps tasks are still queued (the next due at "
            + due + ")";
    case MainQueue::Drained::Stop::pastDeadline:
        // Names the clock's limit when that is the bound that stopped the run, since advancing
        // cannot help then.
        if (drained.nextDue > clockLimit)
            return "settle did not end: the next task is due at " + due + ", past the clock's limit of "
                + Transcript::formatTime(clockLimit) + " s";
        return "settle did not end: the next task is due at " + due + ", past settle's limit of "
            + std::to_string(kSettleMaxTime.count()) + " h from " + Transcript::formatTime(start) + " s; advance the clock to reach it";
    }
    // Only reached for a stop value the switch does not list.
    return std::nullopt;
}

} // namespace sim
