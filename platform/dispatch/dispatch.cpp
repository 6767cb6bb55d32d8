/*
 * Maps the dispatch calls onto the current process's main queue. Times are nanoseconds on its
 * virtual clock, clamped into the signed range that clock counts in. The queue handle is ignored.
 */
#include "platform/dispatch/dispatch.h"

#include "platform/process/Process.h"

#include <limits>

struct dispatch_queue_s { };

namespace {
// The one queue object; it carries no state (the state is the process's main queue).
dispatch_queue_s const kMainQueue {};

// The latest time the clock counts to.
constexpr std::int64_t kClockEnd = std::numeric_limits<std::int64_t>::max();

std::int64_t clockTime(dispatch_time_t when)
{
    // Unsigned times above the signed maximum clamp to it; for example, UINT64_MAX becomes
    // INT64_MAX.
    return when > static_cast<dispatch_time_t>(kClockEnd) ? kClockEnd : static_cast<std::int64_t>(when);
}
}

dispatch_time_t dispatch_time(dispatch_time_t when, std::int64_t delta)
{
    std::int64_t const base = when == DISPATCH_TIME_NOW ? Process::current().mainQueue().now().count() : clockTime(when);
    std::int64_t result = 0;
    // On overflow a positive delta saturates at the clock's end and a negative one at 0; other
    // negative sums also become 0.
    if (__builtin_add_overflow(base, delta, &result))
        result = delta > 0 ? kClockEnd : 0;
    return result < 0 ? 0 : static_cast<dispatch_time_t>(result);
}

dispatch_queue_t dispatch_get_main_queue()
{
    return const_cast<dispatch_queue_t>(&kMainQueue);
}

void dispatch_after(dispatch_time_t when, dispatch_queue_t, dispatch_block_t block)
{
    MainQueue& queue = Process::current().mainQueue();
    TimeDelta const due { clockTime(when) };
    queue.post(std::move(block), due - queue.now());
}

void dispatch_async(dispatch_queue_t, dispatch_block_t block)
{
    Process::current().mainQueue().post(std::move(block));
}
