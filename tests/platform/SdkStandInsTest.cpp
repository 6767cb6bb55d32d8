#include "platform/Analytics/UsageAnalytics.h"
#include "platform/Foundation/NSError.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/SplashAd/SplashAd.h"
#include "platform/UIKit/UIViewController.h"
#include "platform/UIKit/UIWindow.h"
#include "platform/process/Process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

// Everything the SDK stand-ins report to the process, as lines.
struct Recorder final : ProcessObserver {
    // One entry per observer callback, in arrival order. The tests compare the whole vector with
    // ElementsAre, so both count and order matter.
    std::vector<std::string> lines;
    // The policy is written in decimal, so a start with key k, policy 1 and channel c reads "start
    // k 1 c".
    void didStartAnalytics(std::string_view key, int policy, std::string_view channel) override
    {
        lines.push_back("start " + std::string(key) + " " + std::to_string(policy) + " " + std::string(channel));
    }
    void didRecordEvent(std::string_view name) override { lines.push_back("event " + std::string(name)); }
    void didBeginPageView(std::string_view name) override { lines.push_back("begin " + std::string(name)); }
    void didEndPageView(std::string_view name) override { lines.push_back("end " + std::string(name)); }
    void didLoadAndShowSplashAd() override { lines.push_back("splash show"); }
    void didShowRewardedVideo() override { lines.push_back("video show"); }
};

// Turns each splash delegate callback into a short string. It also remembers which ad sent the
// callback.
struct SplashRecorder : SplashAdDelegate {
    std::vector<std::string> calls;
    SplashAd* from = nullptr;
    void splashAdDidPresent(SplashAd& ad) override { note(ad, "presented"); }
    void splashAdDidFail(SplashAd& ad, NSError const& error) override { note(ad, "failed " + error.description()); }
    void splashAdWillLeaveApplication(SplashAd& ad) override { note(ad, "leave-app"); }
    void splashAdDidClick(SplashAd& ad) override { note(ad, "clicked"); }
    void splashAdDidClose(SplashAd& ad) override { note(ad, "closed"); }
    // Every override goes through here, so `from` always names the ad of the latest callback. The
    // pointer does not own the ad and is only compared.
    void note(SplashAd& ad, std::string call)
    {
        from = &ad;
        calls.push_back(std::move(call));
    }
};

class SdkStandIns : public ::testing::Test {
protected:
    // Registration happens in the constructor body, after `process` has been built. Removal
    // happens in the destructor body, which runs before either member is destroyed, so the process
    // never holds a dangling observer.
    SdkStandIns() { process.observers().add(&recorder); }
    ~SdkStandIns() override { process.observers().remove(&recorder); }

    // Declared before `recorder`, so it is constructed first and destroyed last.
    Process process;
    Recorder recorder;
};

TEST_F(SdkStandIns, SplashAdRecordsTheRequestAndReportsTheShow)
{
    auto ad = std::make_shared<SplashAd>("3916204758", "7305918264013857");
    // The delay is stored before loading and read back unchanged after the load.
    ad->setFetchDelay(3);
    // No ad has been loaded in this fixture's fresh process.
    EXPECT_EQ(SplashAd::lastLoaded(), nullptr);
    EXPECT_FALSE(ad->isLoading());

    // A null window is accepted.
    ad->loadAndShowInWindow(nullptr);
    EXPECT_EQ(ad->appId(), "3916204758");
    EXPECT_EQ(ad->placementId(), "7305918264013857");
    EXPECT_EQ(ad->fetchDelay(), 3);
    EXPECT_TRUE(ad->isLoading());
    // lastLoaded hands back the very ad that was loaded, not a copy.
    EXPECT_EQ(SplashAd::lastLoaded(), ad);
    EXPECT_THAT(recorder.lines, ElementsAre("splash show"));

    ad.reset();
    // The only owner has been dropped, and lastLoaded now yields null. So the process's reference
    // to the ad does not own it.
    EXPECT_EQ(SplashAd::lastLoaded(), nullptr) << "the process does not keep the ad alive";
}

TEST_F(SdkStandIns, SdkComponentsDoNotOwnTheWindowOrThePresenter)
{
    auto window = std::make_shared<UIWindow>();
    auto const ad = std::make_shared<SplashAd>("a", "p");
    ad->loadAndShowInWindow(window);
    EXPECT_EQ(ad->window().lock(), window);

    auto presenter = std::make_shared<UIViewController>();
    auto const video = RewardedVideo::sharedInstance();
    video->startWithGameId("5820417", presenter);
    EXPECT_EQ(video->presenter(), presenter);

    // Both counts are still 1 after handing the objects to the SDK, so neither the ad nor the
    // video added an owner.
    EXPECT_EQ(window.use_count(), 1);
    EXPECT_EQ(presenter.use_count(), 1);
    window.reset();
    presenter.reset();
    EXPECT_TRUE(ad->window().expired());
    // presenter() returns an owning pointer built on demand. It turns null as soon as the caller's
    // handle goes.
    EXPECT_EQ(video->presenter(), nullptr);
}

TEST_F(SdkStandIns, SplashAdSendsEachCallbackToItsDelegate)
{
    using Phase = SplashAd::Phase;
    // One callback under test. presentFirst first moves the ad on screen, because clicked,
    // leave-app and closed are accepted only there. `after` is the phase expected once the
    // callback is accepted.
    struct Case {
        char const* name;
        bool presentFirst;
        std::function<bool(SplashAd&)> report;
        char const* call;
        Phase after;
    };
    // A failure leaves the ad loading. Only closing moves it out of onScreen.
    Case const cases[] = {
        { "presented", false, [](SplashAd& ad) { return ad.reportPresented(); }, "presented", Phase::onScreen },
        { "failed", false, [](SplashAd& ad) { return ad.reportFailed("no fill"); }, "failed no fill", Phase::loading },
        { "clicked", true, [](SplashAd& ad) { return ad.reportClicked(); }, "clicked", Phase::onScreen },
        { "leave-app", true, [](SplashAd& ad) { return ad.reportLeftApplication(); }, "leave-app", Phase::onScreen },
        { "closed", true, [](SplashAd& ad) { return ad.reportClosed(); }, "closed", Phase::closed },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const ad = std::make_shared<SplashAd>("a", "p");
        auto const delegate = std::make_shared<SplashRecorder>();
        ad->setDelegate(delegate);
        ad->loadAndShowInWindow(nullptr);
        if (c.presentFirst) {
            EXPECT_TRUE(ad->reportPresented());
            // Drops the "presented" entry, so only the callback under test is left to compare.
            delegate->calls.clear();
        }
        EXPECT_TRUE(c.report(*ad));
        EXPECT_THAT(delegate->calls, ElementsAre(c.call));
        // The ad passes itself to the delegate, so `from` must equal the ad that was asked to
        // report.
        EXPECT_EQ(delegate->from, ad.get());
        EXPECT_EQ(ad->phase(), c.after);
    }
}

// The ad is presented once, while it loads; it is tapped and closed only while
// on screen; it fails only while it loads (more than once: a failure, then the
// time-out at the end of the fetch delay). A callback out of its phase is
// refused: nothing is sent and the phase stays.
TEST_F(SdkStandIns, SplashAdCallbacksFollowTheAdsLife)
{
    using Phase = SplashAd::Phase;
    // A plain function pointer: these lambdas capture nothing, so they convert to it.
    struct Step {
        char const* name;
        bool (*report)(SplashAd&);
    };
    Step const presented { "presented", [](SplashAd& ad) { return ad.reportPresented(); } };
    Step const failed { "failed", [](SplashAd& ad) { return ad.reportFailed("x"); } };
    Step const clicked { "clicked", [](SplashAd& ad) { return ad.reportClicked(); } };
    Step const leaveApp { "leave-app", [](SplashAd& ad) { return ad.reportLeftApplication(); } };
    Step const closed { "closed", [](SplashAd& ad) { return ad.reportClosed(); } };
    // For each phase, `accepted` names the reports that must return true there. Every report not
    // listed must be refused.
    struct Case {
        Phase phase;
        std::vector<Step> steps;  // from a fresh ad, reaching `phase`
        std::vector<char const*> accepted;
    } const cases[] = {
        { Phase::idle, {}, {} },
        { Phase::loading, {}, { "presented", "failed" } },
        { Phase::loading, { failed, failed }, { "presented", "failed" } },
        { Phase::onScreen, { presented }, { "clicked", "leave-app", "closed" } },
        { Phase::onScreen, { failed, presented, clicked, leaveApp }, { "clicked", "leave-app", "closed" } },
        { Phase::closed, { presented, closed }, {} },
    };
    for (auto const& c : cases) {
        // Each of the five reports is tried on a fresh ad for every case: 6 cases times 5 reports
        // gives 30 runs. The trace names the report and the steps that led up to it.
        for (Step const& tried : { presented, failed, clicked, leaveApp, closed }) {
            std::string trace = "then " + std::string(tried.name) + " after:";
            for (Step const& step : c.steps)
                trace += std::string(" ") + step.name;
            SCOPED_TRACE(trace);
            auto const ad = std::make_shared<SplashAd>("a", "p");
            auto const delegate = std::make_shared<SplashRecorder>();
            ad->setDelegate(delegate);
            // The idle case never loads, so the ad stays idle, and every report is refused.
            if (c.phase != Phase::idle)
                ad->loadAndShowInWindow(nullptr);
            for (Step const& step : c.steps)
                ASSERT_TRUE(step.report(*ad));
            ASSERT_EQ(ad->phase(), c.phase);
            std::size_t const calls = delegate->calls.size();
            // Membership is tested by text. tried.name is compared with each accepted name through
            // string_view, not by pointer.
            bool const accepted = std::find_if(c.accepted.begin(), c.accepted.end(),
                                      [&](char const* name) { return std::string_view(name) == tried.name; })
                != c.accepted.end();
            EXPECT_EQ(tried.report(*ad), accepted);
            // An accepted report sends exactly one delegate call, and a refused one sends none.
            // For example, closed from loading is refused, so the count stays the same.
            EXPECT_EQ(delegate->calls.size(), calls + (accepted ? 1 : 0));
            // The phase after an accepted report is checked in the table-driven test above, not
            // here.
            if (!accepted) {
                EXPECT_EQ(ad->phase(), c.phase);
            }
        }
    }
}

TEST_F(SdkStandIns, SplashAdNeverFailsOnItsOwn)
{
    auto const ad = std::make_shared<SplashAd>("a", "p");
    auto const delegate = std::make_shared<SplashRecorder>();
    ad->setDelegate(delegate);
    ad->setFetchDelay(3);
    ad->loadAndShowInWindow(nullptr);
    // Sixty seconds is far past the 3-second fetch delay.
    process.mainQueue().advanceBy(60s);
    EXPECT_THAT(delegate->calls, IsEmpty());
    EXPECT_TRUE(ad->isLoading());
    // An empty queue shows that loading scheduled no time-out task. A time-out can only come from
    // a reportFailed call.
    EXPECT_EQ(process.mainQueue().pendingCount(), 0u);
}

TEST_F(SdkStandIns, SplashAdCanBeMadeToFailInsideLoadAndShow)
{
    // Records whether the caller's variable already held the ad at the moment the failure arrived.
    struct Checking final : SplashRecorder {
        std::shared_ptr<SplashAd> const* held = nullptr;
        // Starts true, so if the failure callback never runs, the check on heldAtFailure fails.
        bool heldAtFailure = true;
        void splashAdDidFail(SplashAd& ad, NSError const& error) override
        {
            // Reads `stored` through the pointer during the callback. The test never assigns
            // `stored`, so this reflects its state while loadAndShowInWindow is still running.
            heldAtFailure = static_cast<bool>(*held);
            SplashRecorder::splashAdDidFail(ad, error);
        }
    };
    auto const delegate = std::make_shared<Checking>();
    std::shared_ptr<SplashAd> stored;
    delegate->held = &stored;
    // Arms a one-shot failure in the fixture's process before the ad even exists.
    SplashAd::failInsideNextLoadAndShow("no network");
    auto ad = std::make_shared<SplashAd>("a", "p");
    ad->setDelegate(delegate);
    ad->loadAndShowInWindow(nullptr);
    // The show is still reported to the observers, although the load then fails.
    EXPECT_THAT(recorder.lines, ElementsAre("splash show"));
    EXPECT_THAT(delegate->calls, ElementsAre("failed no network")) << "inside the call";
    EXPECT_FALSE(delegate->heldAtFailure) << "before the caller could store the component";
    EXPECT_TRUE(ad->isLoading()) << "a failure leaves it loading until the fetch delay ends";
    EXPECT_EQ(SplashAd::lastLoaded(), ad);

    auto const next = std::make_shared<SplashAd>("a", "p");
    next->setDelegate(delegate);
    next->loadAndShowInWindow(nullptr);
    // The list still holds only the first failure, so arming was used up by the first ad.
    EXPECT_THAT(delegate->calls, ElementsAre("failed no network")) << "only the next one fails";
    EXPECT_TRUE(next->isLoading());
    {
        // This failure is armed inside a separate process that is destroyed at once. The third ad,
        // back in the fixture's process, gets no failure.
        Process other;
        SplashAd::failInsideNextLoadAndShow("elsewhere");
    }
    auto const third = std::make_shared<SplashAd>("a", "p");
    third->setDelegate(delegate);
    third->loadAndShowInWindow(nullptr);
    EXPECT_EQ(delegate->calls.size(), 1U) << "per process";
}

TEST_F(SdkStandIns, SplashAdHoldsItsDelegateWeakly)
{
    auto const ad = std::make_shared<SplashAd>("a", "p");
    auto delegate = std::make_shared<SplashRecorder>();
    ad->setDelegate(delegate);
    // setDelegate added no owner, so resetting the test's handle destroys the delegate.
    EXPECT_EQ(delegate.use_count(), 1);
    delegate.reset();
    EXPECT_EQ(ad->delegate(), nullptr);
    ad->loadAndShowInWindow(nullptr);
    // With no delegate, the full life still runs: failed, then presented, then closed. Each report
    // is accepted.
    EXPECT_TRUE(ad->reportFailed("gone"));
    EXPECT_TRUE(ad->reportPresented());
    EXPECT_TRUE(ad->reportClosed());
    EXPECT_EQ(ad->phase(), SplashAd::Phase::closed) << "the ad's life goes on without a delegate";
}

TEST_F(SdkStandIns, SplashAdSurvivesADelegateThatDropsItDuringACallback)
{
    // The delegate owns the ad that calls it. Resetting in the close callback drops the last owner
    // while reportClosed is still running.
    struct Owner final : SplashRecorder {
        std::shared_ptr<SplashAd> ad;
        void splashAdDidClose(SplashAd& closed) override
        {
            ad.reset();
            // The component is still alive until the callback returns.
            SplashRecorder::note(closed, "closed " + closed.appId());
        }
    };
    auto const owner = std::make_shared<Owner>();
    owner->ad = std::make_shared<SplashAd>("a", "p");
    // The ad holds its delegate weakly, so this pair forms no ownership cycle.
    owner->ad->setDelegate(owner);
    owner->ad->loadAndShowInWindow(nullptr);
    // Puts the ad on screen, the only phase in which closing is accepted. The return value is not
    // needed.
    owner->ad->reportPresented();
    owner->calls.clear();
    owner->ad->reportClosed();
    EXPECT_EQ(owner->ad, nullptr);
    EXPECT_THAT(owner->calls, ElementsAre("closed a"));
}

TEST_F(SdkStandIns, AnalyticsRecordsAndReportsInOrder)
{
    // Events are recorded and reported even before the SDK is started.
    UsageAnalytics::event("early");
    UsageAnalytics::startWithAppKey("4f838ec9fa1312f64dfb4196", 1, "app story");
    UsageAnalytics::event("toshowPad");
    UsageAnalytics::beginLogPageView("menu");
    UsageAnalytics::endLogPageView("menu");
    // Ending a page view that was never begun is still recorded. The begun and ended lists are
    // kept independently.
    UsageAnalytics::endLogPageView("never begun");

    EXPECT_THAT(recorder.lines, ElementsAre("event early", "start 4f838ec9fa1312f64dfb4196 1 app story", "event toshowPad",
                                    "begin menu", "end menu", "end never begun"));
    // The record is read by reference, after all the calls above.
    auto const& record = UsageAnalytics::record();
    EXPECT_TRUE(record.started);
    EXPECT_EQ(record.appKey, "4f838ec9fa1312f64dfb4196");
    EXPECT_EQ(record.reportPolicy, 1);
    EXPECT_EQ(record.channel, "app story");
    EXPECT_THAT(record.events, ElementsAre("early", "toshowPad"));
    EXPECT_THAT(record.pageViewsBegun, ElementsAre("menu"));
    EXPECT_THAT(record.pageViewsEnded, ElementsAre("menu", "never begun"));
}

TEST_F(SdkStandIns, AnalyticsStartsEmptyInEveryProcess)
{
    UsageAnalytics::event("in the outer process");
    {
        // While the inner process exists, the static UsageAnalytics calls read its own empty
        // record. Once it ends, the outer record is seen again with its one event.
        Process inner;
        EXPECT_FALSE(UsageAnalytics::record().started);
        EXPECT_THAT(UsageAnalytics::record().events, IsEmpty());
    }
    EXPECT_THAT(UsageAnalytics::record().events, ElementsAre("in the outer process"));
}

// Formats each completion as key and outcome. A missing key is written as "-".
struct VideoRecorder final : RewardedVideoDelegate {
    std::vector<std::string> calls;
    void rewardedVideoDidComplete(std::optional<std::string> const& key, bool skipped) override
    {
        calls.push_back(key.value_or("-") + (skipped ? " skipped" : " ended"));
    }
};

TEST_F(SdkStandIns, RewardedVideoIsOnePerProcess)
{
    auto const shared = RewardedVideo::sharedInstance();
    EXPECT_EQ(RewardedVideo::sharedInstance(), shared);
    std::weak_ptr<RewardedVideo> inner;
    {
        Process other;
        // The inner process hands out its own instance, distinct from the outer one.
        inner = RewardedVideo::sharedInstance();
        EXPECT_NE(inner.lock(), shared);
    }
    EXPECT_TRUE(inner.expired()) << "the component goes with its process";
}

TEST_F(SdkStandIns, RewardedVideoCanShowOnlyOnceStartedWithAGameIdAndAZone)
{
    // gameId and zone are optional so that the table can leave out the start call and the zone
    // call.
    struct Case {
        char const* name;
        std::optional<std::string> gameId;  // none: never started
        std::optional<std::string> zone;    // none: none selected
        bool ready;
        bool canShow;
    } const cases[] = {
        { "not started, no zone", std::nullopt, std::nullopt, true, false },
        { "not started, zone selected", std::nullopt, "video", true, false },
        { "started, no zone", "5820417", std::nullopt, true, false },
        { "started without a game id, zone selected", "", "video", true, false },
        { "started, zone selected", "5820417", "video", true, true },
        { "started, zone selected, no video ready", "5820417", "video", false, false },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Process per case gives a shared instance that has not been started and has no
        // zone.
        Process fresh;
        auto const video = RewardedVideo::sharedInstance();
        // Readiness is set before starting. From the table, canShow is true only when started with
        // a non-empty game id, a zone is selected and a video is ready. The empty-id row shows
        // that "" counts as not started.
        video->setCanShow(c.ready);
        if (c.gameId)
            video->startWithGameId(*c.gameId, nullptr);
        if (c.zone) {
            EXPECT_TRUE(video->setZone(*c.zone));
        }
        EXPECT_EQ(video->canShow(), c.canShow);
        // videoReady reflects setCanShow alone, whatever the start or zone state.
        EXPECT_EQ(video->videoReady(), c.ready);
    }
}

TEST_F(SdkStandIns, RewardedVideoZonesAndReadiness)
{
    auto const video = RewardedVideo::sharedInstance();
    EXPECT_TRUE(video->startWithGameId("5820417", nullptr));
    EXPECT_TRUE(video->started());
    EXPECT_EQ(video->gameId(), "5820417");
    // selectedZone is optional and tests false while no zone has been chosen.
    EXPECT_FALSE(video->selectedZone());

    EXPECT_TRUE(video->setZone("video")) << "every zone can be selected by default";
    EXPECT_EQ(video->selectedZone(), "video");
    video->setZoneAvailable("video", false);
    video->setZoneAvailable("rewarded", true);
    EXPECT_TRUE(video->setZone("rewarded"));
    EXPECT_FALSE(video->setZone("video"));
    EXPECT_EQ(video->selectedZone(), "rewarded") << "a refused zone keeps the selection";

    EXPECT_TRUE(video->canShow());
    video->setCanShow(false);
    // canShow is false here, yet show() below still succeeds and reports. show() does not check
    // canShow.
    EXPECT_FALSE(video->canShow());
    EXPECT_THAT(recorder.lines, IsEmpty());
    EXPECT_TRUE(video->show());
    EXPECT_THAT(recorder.lines, ElementsAre("video show"));
}

TEST_F(SdkStandIns, RewardedVideoCompletionReachesALiveDelegateOnly)
{
    auto const video = RewardedVideo::sharedInstance();
    auto delegate = std::make_shared<VideoRecorder>();
    video->setDelegate(delegate);
    EXPECT_EQ(video->delegate(), delegate);
    // setDelegate added no owner.
    EXPECT_EQ(delegate.use_count(), 1) << "the component does not own its delegate";

    video->show();
    video->show();
    // Each show adds one playing video, and each accepted completion takes one away.
    EXPECT_EQ(video->playingCount(), 2);
    EXPECT_TRUE(video->completeVideo(std::nullopt, false));
    EXPECT_TRUE(video->completeVideo("coins", true));
    EXPECT_THAT(delegate->calls, ElementsAre("- ended", "coins skipped"));

    video->show();
    delegate.reset();
    EXPECT_EQ(video->delegate(), nullptr);
    // Completing with no delegate is still accepted and still uses up a show: the playing count
    // goes from 1 to 0.
    EXPECT_TRUE(video->completeVideo("coins", false));
    EXPECT_EQ(video->playingCount(), 0);
}

// The SDK reports the end of a video only for one it showed, once per show.
TEST_F(SdkStandIns, RewardedVideoEndsOnlyAVideoItShowed)
{
    auto const video = RewardedVideo::sharedInstance();
    auto const delegate = std::make_shared<VideoRecorder>();
    video->setDelegate(delegate);
    // The playing count is 0, so completion is refused.
    EXPECT_FALSE(video->completeVideo("coins", false)) << "nothing shown";
    video->show();
    EXPECT_TRUE(video->completeVideo("coins", false));
    // The one show has already been completed, so a second completion is refused. Only one "ended"
    // line reaches the delegate.
    EXPECT_FALSE(video->completeVideo("coins", false)) << "that video has ended";
    EXPECT_THAT(delegate->calls, ElementsAre("coins ended"));
}

} // namespace
