#include "platform/dispatch/dispatch.h"
#include "platform/process/Process.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(MainQueue, TasksRunInDueOrderThenPostingOrder)
{
    Process process;
    MainQueue& queue = process.mainQueue();
    int bits = 0;
    // Each task adds its own bit; the order is recorded as a string.
    std::string order;
    queue.post([&] { order += "c"; bits |= 4; }, 2s);
    queue.post([&] { order += "a"; bits |= 1; });
    queue.post([&] { order += "b"; bits |= 2; });
    queue.post([&] { order += "d"; bits |= 8; }, 2s);

    queue.runUntilIdle();
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(queue.now(), 0s) << "running what is due lets no time pass";

    queue.advanceBy(1999ms);
    EXPECT_EQ(bits, 3);
    queue.advanceBy(1ms);
    EXPECT_EQ(order, "abcd");
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(MainQueue, PostIsNeverRunInsideTheCall)
{
    Process process;
    bool ran = false;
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
        queue.post([&] { seen.push_back(queue.now()); }, 500ms);
    }, 1s);
    queue.advanceBy(3s);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], 1s);
    EXPECT_EQ(seen[1], 1500ms);
    EXPECT_EQ(queue.now(), 3s);
}

TEST(MainQueue, RunUntilEmptyAdvancesAndIsBounded)
{
    Process process;
    MainQueue& queue = process.mainQueue();
    queue.post([] { }, 10s);
    EXPECT_EQ(queue.nextPendingDelay(), TimeDelta(10s));
    EXPECT_TRUE(queue.runUntilEmpty());
    EXPECT_EQ(queue.now(), 10s);

    // A task that always queues another never settles.
    std::function<void()> forever = [&] { queue.post(forever, 1s); };
    queue.post(forever);
    EXPECT_FALSE(queue.runUntilEmpty(100));
}

TEST(Dispatch, AfterUsesTheVirtualClock)
{
    Process process;
    process.mainQueue().advanceBy(5s);
    TimeDelta ranAt {};
    dispatch_after(dispatch_time(DISPATCH_TIME_NOW, 2 * NSEC_PER_SEC), dispatch_get_main_queue(),
        [&] { ranAt = process.mainQueue().now(); });
    process.mainQueue().advanceBy(2s);
    EXPECT_EQ(ranAt, 7s);
}

} // namespace
