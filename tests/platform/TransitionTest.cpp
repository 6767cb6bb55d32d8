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
    UIView::transitionWithView(view, 2.5, 0, [&] { view->setAlpha(0); }, [&](bool f) { finished.push_back(f); });
    EXPECT_EQ(view->alpha(), 0);
    process.mainQueue().advanceBy(2499ms);
    EXPECT_TRUE(finished.empty());
    process.mainQueue().advanceBy(1ms);
    EXPECT_EQ(finished, std::vector<bool> { true });
}

TEST(Transition, ZeroDurationCompletesOnALaterTurn)
{
    Process process;
    bool done = false;
    UIView::transitionWithView(std::make_shared<UIView>(), 0, 0, nullptr, [&](bool) { done = true; });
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
    UIView::transitionWithView(view, 3, 0, nullptr, record(1));
    UIView::transitionWithView(view, 1, 0, nullptr, record(2));
    UIView::interruptNextTransition();
    process.mainQueue().advanceBy(5s);
    UIView::transitionWithView(view, 1, 0, nullptr, record(3));
    process.mainQueue().advanceBy(5s);
    EXPECT_EQ(order, (std::vector<int> { 2, 1, 3 }));
    EXPECT_EQ(finished, (std::vector<bool> { false, true, true }));
}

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
