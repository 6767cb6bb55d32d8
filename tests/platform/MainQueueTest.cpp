/*
 * Checks the process's main queue on its virtual clock, and the dispatch calls that read the same
 * clock. Tasks are posted with an optional delay and only run when the test drains the queue.
 * runUntilIdle runs what is due now without moving the clock. advanceBy moves the clock forward,
 * running each task at its own due time. runUntilEmpty jumps from task to task until the queue is
 * empty or a bound stops it, and reports why it stopped. Every test first makes its own Process,
 * because the queue and its clock belong to that process.
 */
#include "platform/dispatch/dispatch.h"
#include "platform/process/Process.h"

#include <gtest/gtest.h>

#include <limits>

using namespace std::chrono_literals;

namespace {

TEST(MainQueue, TasksRunInDueOrderThenPostingOrder)
{
    Process process;
    MainQueue& queue = process.mainQueue();
    int bits = 0;
    // Each task adds its own bit; the order is recorded as a string.
    std::string order;
    // c and d share the 2 s due time, so they must run in posting order, c before d, once the
    // clock reaches 2 s.
    queue.post([&] { order += "c"; bits |= 4; }, 2s);
    queue.post([&] { order += "a"; bits |= 1; });
    queue.post([&] { order += "b"; bits |= 2; });
    queue.post([&] { order += "d"; bits |= 8; }, 2s);

    // Only a and b are due at 0 s, so bits becomes 1 | 2 = 3.
    queue.runUntilIdle();
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(queue.now(), 0s) << "running what is due lets no time pass";

    // 1999 ms is one millisecond short of 2 s, so neither delayed task runs yet and bits stays at
    // 3.
    queue.advanceBy(1999ms);
    EXPECT_EQ(bits, 3);
    // This millisecond reaches the shared due time exactly, and both c and d run within this one
    // call.
    queue.advanceBy(1ms);
    EXPECT_EQ(order, "abcd");
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(MainQueue, PostIsNeverRunInsideTheCall)
{
    Process process;
    bool ran = false;
    // post only queues the task, even with no delay; it waits for the next drain of the queue.
    process.mainQueue().post([&] { ran = true; });
    EXPECT_FALSE(ran);
    process.mainQueue().runUntilIdle();
    EXPECT_TRUE(ran);
}

TEST(MainQueue, AdvanceRunsEachTaskAtItsOwnTime)
{
    Process process;
    MainQueue& queue = process.mainQueue();
    std::vector<TimeDelta> seen;
    queue.post([&] {
        seen.push_back(queue.now());
        // This is posted from inside a task running at 1 s, so its delay counts from then: it is
        // due at 1.5 s, inside the 3 s advance, which runs it in the same call.
        queue.post([&] { seen.push_back(queue.now()); }, 500ms);
    }, 1s);
    queue.advanceBy(3s);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], 1s);
    EXPECT_EQ(seen[1], 1500ms);
    // advanceBy leaves the clock at the full target, not at the due time of the last task it ran.
    EXPECT_EQ(queue.now(), 3s);
}

TEST(MainQueue, RunUntilEmptyAdvancesAndIsBounded)
{
    Process process;
    MainQueue& queue = process.mainQueue();
    queue.post([] { }, 10s);
    EXPECT_EQ(queue.nextPendingDelay(), TimeDelta(10s));
    // Unlike runUntilIdle, this moves the clock forward to the task's due time so that it can run.
    EXPECT_TRUE(queue.runUntilEmpty().ended());
    EXPECT_EQ(queue.now(), 10s);

    // A task that always queues another never settles.
    std::function<void()> forever = [&] { queue.post(forever, 1s); };
    queue.post(forever);
    MainQueue::Drained const drained = queue.runUntilEmpty({ .maxTasks = 100 });
    EXPECT_FALSE(drained.ended());
    EXPECT_EQ(drained.stop, MainQueue::Drained::Stop::taskLimit);
    EXPECT_EQ(queue.now(), 109s) << "the 100th task ran at 10 s + 99 s";
    // nextDue is the task queued by the 100th run at 109 s plus 1 s; the limit kept it from
    // running.
    EXPECT_EQ(drained.nextDue, 110s);
}

// Each bound stops the run where it says, and the answer says which and when
// the next task is due; the bits of the tasks that ran add up in `ran`.
TEST(MainQueue, RunUntilEmptySaysWhyItStopped)
{
    using Stop = MainQueue::Drained::Stop;
    // In the row that reaches no bound, nextDue is 0 s because nothing is left. In the deadline
    // rows the clock stays at 2 s, the last task run, not at the deadline itself. With maxTasks 0
    // nothing runs and nextDue is 0 s, the due time of the first task.
    struct Case {
        char const* name;
        MainQueue::Bounds bounds;
        Stop stop;
        TimeDelta nextDue;
        TimeDelta clock;  // where the clock stands afterwards
        int ran;
    } const cases[] = {
        { "no bound reached", {}, Stop::empty, 0s, 3s, 1 + 2 + 4 + 8 },
        { "the deadline before the third", { .deadline = 2999ms }, Stop::pastDeadline, 3s, 2s, 1 + 2 + 4 },
        { "a deadline at a task's due time runs it", { .deadline = 2s }, Stop::pastDeadline, 3s, 2s, 1 + 2 + 4 },
        { "the task limit first", { .maxTasks = 2 }, Stop::taskLimit, 2s, 1s, 1 + 2 },
        { "the task limit with the deadline due next", { .maxTasks = 3, .deadline = 2s }, Stop::taskLimit, 3s, 2s, 1 + 2 + 4 },
        { "a deadline in the past runs nothing later", { .deadline = 0s }, Stop::pastDeadline, 1s, 0s, 1 },
        { "no task may run", { .maxTasks = 0 }, Stop::taskLimit, 0s, 0s, 0 },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new Process, so it starts with an empty queue and the clock at 0 s.
        Process process;
        MainQueue& queue = process.mainQueue();
        int ran = 0;
        queue.post([&] { ran += 1; });
        queue.post([&] {
            ran += 2;
            queue.post([&] { ran += 4; }, 1s);  // due at 2 s
        }, 1s);
        // Together with the nested post, this gives runs at 0 s, 1 s, 2 s and 3 s, adding bits 1,
        // 2, 4 and 8.
        queue.post([&] { ran += 8; }, 3s);
        MainQueue::Drained const drained = queue.runUntilEmpty(c.bounds);
        EXPECT_EQ(drained.stop, c.stop);
        EXPECT_EQ(drained.ended(), c.stop == Stop::empty);
        EXPECT_EQ(drained.nextDue, c.nextDue);
        EXPECT_EQ(queue.now(), c.clock);
        EXPECT_EQ(ran, c.ran);
    }
}

TEST(Dispatch, AfterUsesTheVirtualClock)
{
    Process process;
    process.mainQueue().advanceBy(5s);
    TimeDelta ranAt {};
    // DISPATCH_TIME_NOW counts from the virtual clock, now at 5 s, so the block is due at 7 s and
    // the 2 s advance runs it.
    dispatch_after(dispatch_time(DISPATCH_TIME_NOW, 2 * NSEC_PER_SEC), dispatch_get_main_queue(),
        [&] { ranAt = process.mainQueue().now(); });
    process.mainQueue().advanceBy(2s);
    EXPECT_EQ(ranAt, 7s);
}

TEST(Dispatch, TimesStayOnTheClock)
{
    Process process;
    process.mainQueue().advanceBy(5s);
    // The latest time dispatch_time returns is the int64 maximum in nanoseconds, which is below
    // the unsigned maximum of dispatch_time_t.
    constexpr auto kEnd = static_cast<dispatch_time_t>(std::numeric_limits<std::int64_t>::max());
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Adding to now saturates at kEnd instead of wrapping around.
    EXPECT_EQ(dispatch_time(DISPATCH_TIME_NOW, kMax), kEnd);
    EXPECT_EQ(dispatch_time(kEnd, 1), kEnd);
    EXPECT_EQ(dispatch_time(std::numeric_limits<dispatch_time_t>::max(), 0), kEnd);
    // Negative offsets clamp at 0; one second back from 5 s gives 4 s.
    EXPECT_EQ(dispatch_time(DISPATCH_TIME_NOW, std::numeric_limits<std::int64_t>::min()), 0u);
    EXPECT_EQ(dispatch_time(DISPATCH_TIME_NOW, -NSEC_PER_SEC), static_cast<dispatch_time_t>(4 * NSEC_PER_SEC));

    bool ran = false;
    // The unsigned maximum clamps to kEnd, about 292 years of nanoseconds, so a year's advance
    // never reaches it.
    dispatch_after(std::numeric_limits<dispatch_time_t>::max(), dispatch_get_main_queue(), [&] { ran = true; });
    process.mainQueue().advanceBy(std::chrono::hours(24 * 365));
    EXPECT_FALSE(ran);
}

} // namespace
