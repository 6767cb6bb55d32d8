/*
 * Tests UIView::transitionWithView against a Process's main queue with a virtual clock. The
 * animation block runs at once, and the completion runs later from the queue, once the duration in
 * seconds has passed. A duration that is zero, negative or NaN completes on a later turn.
 * Durations too long for the clock complete at TimeDelta::max(). interruptNextTransition marks the
 * next completion as unfinished, and only that one.
 */
#include "platform/Foundation/NSString.h"
#include "platform/UIKit/UIView.h"
#include "platform/process/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(Transition, AnimationsRunAtOnceAndCompletionAfterTheDuration)
{
    Process process;
    auto view = std::make_shared<UIView>();
    std::vector<bool> finished;
    // Arguments: the view, 2.5 seconds, options 0, then the animation and completion blocks.
    UIView::transitionWithView(view, 2.5, 0, [&] { view->setAlpha(0); }, [&](bool f) { finished.push_back(f); });
    EXPECT_EQ(view->alpha(), 0);
    process.mainQueue().advanceBy(2499ms);
    EXPECT_TRUE(finished.empty());
    // 2499 ms plus 1 ms reaches exactly 2.5 s, and the completion fires on that boundary.
    process.mainQueue().advanceBy(1ms);
    EXPECT_EQ(finished, std::vector<bool> { true });
}

TEST(Transition, ZeroDurationCompletesOnALaterTurn)
{
    Process process;
    bool done = false;
    // A null animation block is accepted.
    UIView::transitionWithView(std::make_shared<UIView>(), 0, 0, nullptr, [&](bool) { done = true; });
    // Even a zero duration never completes inside the call.
    EXPECT_FALSE(done);
    process.mainQueue().runUntilIdle();
    EXPECT_TRUE(done);
}

TEST(Transition, InterruptingMakesOnlyTheNextOneToEndReportUnfinished)
{
    Process process;
    auto view = std::make_shared<UIView>();
    std::vector<int> order;
    std::vector<bool> finished;
    auto record = [&](int which) { return [&, which](bool f) { order.push_back(which); finished.push_back(f); }; };
    // The 3 s and 1 s transitions run at the same time on one view. The interrupt then applies to
    // whichever completes first.
    UIView::transitionWithView(view, 3, 0, nullptr, record(1));
    UIView::transitionWithView(view, 1, 0, nullptr, record(2));
    UIView::interruptNextTransition();
    process.mainQueue().advanceBy(5s);
    UIView::transitionWithView(view, 1, 0, nullptr, record(3));
    process.mainQueue().advanceBy(5s);
    EXPECT_EQ(order, (std::vector<int> { 2, 1, 3 }));
    // The 1 s transition ends first and takes the interrupt, so it reports false. The 3 s one and
    // the later third one report true, so the flag is used once.
    EXPECT_EQ(finished, (std::vector<bool> { false, true, true }));
}

TEST(Transition, ALongerDurationNeverCompletesSooner)
{
    // The clock counts nanoseconds, so its end is the largest TimeDelta.
    constexpr TimeDelta kClockEnd = TimeDelta::max();
    // Each duration in seconds, and when it completes after starting at 0 and
    // at 100 s: past the clock's end, at its end.
    struct Case {
        char const* name;
        double duration;
        TimeDelta endFromZero;
        TimeDelta endFrom100s;
    };
    double const infinity = std::numeric_limits<double>::infinity();
    // Example: 9.2e9 s is 9.2e18 ns, which fits below the maximum of about 9.223e18 ns. 9223372000
    // s from 0 also fits. Add 100 s (1e11 ns) and it passes the end, so it is clamped.
    Case const cases[] = {
        { "0", 0, 0ns, 100s },
        { "0.5", 0.5, 500ms, 100'500ms },
        { "1e9", 1e9, TimeDelta { 1'000'000'000'000'000'000 }, TimeDelta { 1'000'000'100'000'000'000 } },
        { "9.2e9", 9.2e9, TimeDelta { 9'200'000'000'000'000'000 }, TimeDelta { 9'200'000'100'000'000'000 } },
        { "9223372000, inside the clock from 0 only", 9'223'372'000.0, TimeDelta { 9'223'372'000'000'000'000 }, kClockEnd },
        { "1e12", 1e12, kClockEnd, kClockEnd },
        { "infinity", infinity, kClockEnd, kClockEnd },
        { "1e39 as the launch-image plug-in reads it", static_cast<double>(NSString::floatValue("1e39") / 1000.0f), kClockEnd, kClockEnd },
    };
    // Holds the previous completion time for each start, so each row must end no sooner than the
    // row before.
    TimeDelta previous[2] {};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        for (TimeDelta start : { 0s, 100s }) {
            Process process;
            process.mainQueue().advanceBy(start);
            std::vector<TimeDelta> ends;
            UIView::transitionWithView(std::make_shared<UIView>(), c.duration, 0, nullptr, [&](bool) { ends.push_back(process.mainQueue().now()); });
            // The queue must fully drain, so a task set at the clock's end still runs.
            EXPECT_TRUE(process.mainQueue().runUntilEmpty().ended());
            ASSERT_EQ(ends.size(), 1u);
            EXPECT_EQ(ends.front(), start == 0s ? c.endFromZero : c.endFrom100s) << "from " << start.count() << " ns";
            TimeDelta& before = previous[start == 0s ? 0 : 1];
            EXPECT_GE(ends.front(), before) << "a longer duration completes no sooner";
            before = ends.front();
        }
    }
}

// -1, NaN and negative infinity each behave like zero: all three complete on one idle run.
TEST(Transition, UnusableDurationsCountAsZero)
{
    Process process;
    int completions = 0;
    for (double duration : { -1.0, std::nan(""), -std::numeric_limits<double>::infinity() })
        UIView::transitionWithView(std::make_shared<UIView>(), duration, 0, nullptr, [&](bool) { ++completions; });
    process.mainQueue().runUntilIdle();
    EXPECT_EQ(completions, 3);
}

} // namespace
