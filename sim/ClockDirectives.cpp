#include "sim/ClockDirectives.h"

#include "sim/Scenario.h"
#include "sim/Transcript.h"

#include <algorithm>

namespace sim {

std::optional<std::string> ClockDirectives::advance(MainQueue& queue, std::chrono::nanoseconds duration)
{
    TimeDelta const limit = kClockLimit;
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
    MainQueue::Drained const drained = queue.runUntilEmpty({ kSettleMaxTasks, std::min(clockLimit, settleLimit) });
    std::string const due = Transcript::formatTime(drained.nextDue);
    switch (drained.stop) {
    case MainQueue::Drained::Stop::empty: return std::nullopt;
    case MainQueue::Drained::Stop::taskLimit:
        return "settle did not end: after " + std::to_string(kSettleMaxTasks) + " steps tasks are still queued (the next due at "
            + due + " s)";
    case MainQueue::Drained::Stop::pastDeadline:
        if (drained.nextDue > clockLimit)
            return "settle did not end: the next task is due at " + due + " s, past the clock's limit of "
                + Transcript::formatTime(clockLimit) + " s";
        return "settle did not end: the next task is due at " + due + " s, past settle's limit of "
            + std::to_string(kSettleMaxTime.count()) + " h from " + Transcript::formatTime(start) + " s; advance the clock to reach it";
    }
    return std::nullopt;
}

} // namespace sim
