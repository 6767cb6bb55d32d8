/*
 * Tests the main view controller's setup, orientation handling and lifetime around the web
 * container. It checks what init wires up (the shell's command queue, a newly made command
 * delegate, the rewarded-video delegate and the banner flag reset), and that a failed container
 * init leaves all of it undone. Further tests cover orientation rules tied to the `isPortrait`
 * mode, the web view set-up before each page-loaded notification, rewarded-video completion, view
 * unload and reload, and the teardown of a whole `Process`. Some tests set a plain
 * `PWKViewController` beside the subclass to show which behaviour the shell adds. Expectations
 * read the fixture's `events` record through `mark` and `since`.
 */
#include "platform/AdMediation/MediationBannerView.h"
#include "platform/AdMediation/MediationInterstitialManager.h"
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/Foundation/NSNumber.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/UIKit/UIColor.h"
#include "platform/UIKit/UIWindow.h"
#include "platform/container/PWKPlugin.h"
#include "tests/shell/ShellFixture.h"

namespace {

class MainViewControllerTest : public ShellFixture { };

TEST_F(MainViewControllerTest, StateRightAfterInit)
{
    // The flag is set first so that init visibly clears it.
    flags().bannerShown = true;
    auto made = alloc_init<MainViewController>();
    ASSERT_TRUE(made);

    // The queue points back at the controller, which is why other tests cut that link before
    // destroying one.
    auto slot = std::dynamic_pointer_cast<MainCommandQueue>(made->commandQueue());
    ASSERT_TRUE(slot) << "the slot holds the shell's queue";
    EXPECT_EQ(slot->ctrl(), made);
    EXPECT_TRUE(slot->isPortrait());
    EXPECT_TRUE(made->isPortrait());
    EXPECT_FALSE(flags().bannerShown);
    // Init registers the controller as the rewarded-video delegate.
    EXPECT_EQ(RewardedVideo::sharedInstance()->delegate().get(), static_cast<RewardedVideoDelegate*>(made.get()));

    // The shell's choice: a command delegate made afresh, whose queue is the
    // shell's, in place of the container's delegate and its first queue.
    ASSERT_TRUE(made->commandDelegate());
    EXPECT_EQ(made->commandDelegate()->commandQueue(), slot) << "the command delegate's own queue is the shell's";
}

TEST_F(MainViewControllerTest, TheContainersOwnDelegateWouldKeepItsFirstQueue)
{
    auto plain = alloc_init<PWKViewController>();
    ASSERT_TRUE(plain);
    std::shared_ptr<PWKCommandQueue> const first = plain->commandQueue();
    // Replacing the queue after init leaves the container's delegate on its first queue. The shell
    // therefore makes its delegate anew.
    plain->setCommandQueue(std::make_shared<MainCommandQueue>(plain));
    EXPECT_EQ(plain->commandDelegate()->commandQueue(), first) << "what init would leave without a delegate made afresh";
}

TEST_F(MainViewControllerTest, FailedContainerInitialisationChangesNothing)
{
    flags().bannerShown = true;
    PWKViewController::setInitialisationFails(true);
    // A failed container init returns null before any of the shell's own set-up runs, so the flag
    // and the rewarded-video delegate stay untouched.
    EXPECT_EQ(alloc_init<MainViewController>(), nullptr);
    EXPECT_TRUE(flags().bannerShown);
    EXPECT_EQ(RewardedVideo::sharedInstance()->delegate(), nullptr);
}

// Portrait mode accepts only orientation 1 and landscape mode only 3. Every other value, including
// 0, 5, -1 and 2^40, is refused in both modes.
TEST_F(MainViewControllerTest, OrientationRule)
{
    auto made = alloc_init<MainViewController>();
    struct Case {
        UIInterfaceOrientation orientation;
        bool inPortraitMode;
        bool inLandscapeMode;
    } const cases[] = {
        { 1, true, false }, { 2, false, false }, { 3, false, true }, { 4, false, false },
        { 0, false, false }, { 5, false, false }, { -1, false, false }, { 1L << 40, false, false },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE("orientation " + std::to_string(c.orientation));
        made->setIsPortrait(true);
        EXPECT_EQ(made->shouldAutorotateToInterfaceOrientation(c.orientation), c.inPortraitMode);
        made->setIsPortrait(false);
        EXPECT_EQ(made->shouldAutorotateToInterfaceOrientation(c.orientation), c.inLandscapeMode);
    }
    made->setIsPortrait(true);
    // Each mask sets the bit of the one accepted orientation: 1 << 1 = 2 in portrait and 1 << 3 =
    // 8 in landscape.
    EXPECT_EQ(made->supportedInterfaceOrientations(), 2UL);
    made->setIsPortrait(false);
    EXPECT_EQ(made->supportedInterfaceOrientations(), 8UL);
}

TEST_F(MainViewControllerTest, AlwaysTurnsEvenWhenTheContainersAnswerIsSwitchedOff)
{
    auto made = alloc_init<MainViewController>();
    // The replacement hook is process-wide, so the plain container built below also answers false.
    PWKViewController::shouldAutorotateImp() = [](PWKViewController&) { return false; };
    EXPECT_TRUE(made->shouldAutorotate());
    auto plain = alloc_init<PWKViewController>();
    EXPECT_FALSE(plain->shouldAutorotate());
}

TEST_F(MainViewControllerTest, TheInterfaceTurnsToTheOneSupportedOrientation)
{
    launch();
    std::size_t const mark = events.mark();
    // The queue and the controller each keep their own portrait mode, so both are switched.
    queue()->setIsPortrait(false);
    controller()->setIsPortrait(false);
    UIDevice::currentDevice()->setValueForKey(NSNumber::numberWithInteger(3), "orientation");
    // Device orientation 4 is not supported in landscape mode, so only the device event appears
    // and the interface does not turn.
    UIDevice::currentDevice()->setValueForKey(NSNumber::numberWithInteger(4), "orientation");
    queue()->setIsPortrait(true);
    controller()->setIsPortrait(true);
    UIDevice::currentDevice()->setValueForKey(NSNumber::numberWithInteger(1), "orientation");
    // Each turn swaps the frame's width and height, and the record shows the frame once for the
    // root view and once for the web view.
    EXPECT_EQ(events.since(mark), (std::vector<std::string> { "device 3", "interface 3", "frame 0 0 568 320", "frame 0 0 568 320",
                                      "device 4", "device 1", "interface 1", "frame 0 0 320 568", "frame 0 0 320 568" }))
        << "the root view and the web view inside it follow";
}

TEST_F(MainViewControllerTest, EveryPageLoadSetsTheWebViewUpBeforeThePageLoadedNotification)
{
    launch();
    auto listener = std::make_shared<NSObject>();
    std::vector<std::string> atNotification;
    NSNotificationCenter::defaultCenter()->addObserver(*listener, [&](NSNotification const& n) {
        auto web = std::dynamic_pointer_cast<UIWebView>(n.object());
        bool const black = web && web->backgroundColor() && web->backgroundColor()->isEqual(*UIColor::blackColor());
        atNotification.push_back(std::string(black ? "black" : "not black") + (web && web->allowsInlineMediaPlayback() ? " inline" : ""));
    }, PWKPageDidLoadNotification);

    for (int load = 0; load < 2; ++load) {
        // The web view is reset before every load, so the second load proves the set-up is
        // repeated each time and not done only once.
        webView()->setBackgroundColor(UIColor::whiteColor());
        webView()->setAllowsInlineMediaPlayback(false);
        pageLoaded();
    }
    EXPECT_EQ(atNotification, (std::vector<std::string> { "black inline", "black inline" }));
}

// The rewarded-video SDK reports the end of a video that it showed, once: the
// shell only logs it, whatever the item.
TEST_F(MainViewControllerTest, VideoCompletedOnlyLogs)
{
    launch();
    auto const video = RewardedVideo::sharedInstance();
    auto const pageAsksForAVideo = [this] {
        // The page queues a bridge call to "showUad" on "ownVirtualPlugin", and `runDue` delivers
        // it so that a video is shown.
        webView()->pageEnqueueBridgeBatch(R"([[null,"ownVirtualPlugin","showUad",[]]])");
        webView()->pagePokeBridge();
        shell.runDue();
    };
    std::size_t const start = events.mark();
    // With no video shown, completion returns false and nothing is logged.
    EXPECT_FALSE(video->completeVideo("coins", false)) << "no video was shown";
    shell.runDue();
    EXPECT_TRUE(events.since(start).empty());

    struct Case {
        std::optional<std::string> item;
        bool skipped;
    } const cases[] = { { std::nullopt, false }, { std::nullopt, true }, { "coins", false }, { "coins", true } };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.item.value_or("no item") + (c.skipped ? ", skipped" : ""));
        pageAsksForAVideo();
        std::size_t const mark = events.mark();
        EXPECT_TRUE(video->completeVideo(c.item, c.skipped));
        // Each shown video accepts one completion, so a second call for the same video returns
        // false.
        EXPECT_FALSE(video->completeVideo(c.item, c.skipped)) << "the video has ended";
        shell.runDue();
        EXPECT_EQ(events.since(mark), std::vector<std::string> { "log uad finished" });
    }

    // Two videos shown, two ends.
    pageAsksForAVideo();
    // Two requests allow exactly two completions, and the third is refused.
    pageAsksForAVideo();
    std::size_t const mark = events.mark();
    EXPECT_TRUE(video->completeVideo("coins", false));
    EXPECT_TRUE(video->completeVideo("coins", true));
    EXPECT_FALSE(video->completeVideo("coins", false));
    shell.runDue();
    EXPECT_EQ(events.since(mark), (std::vector<std::string> { "log uad finished", "log uad finished" }));
    // Completing a video leaves portrait mode unchanged on both the controller and the queue.
    EXPECT_TRUE(controller()->isPortrait());
    EXPECT_TRUE(queue()->isPortrait());
}

TEST_F(MainViewControllerTest, ViewUnloadDropsTheWebViewAndTheNextAccessLoadsItAgain)
{
    launch();
    controller()->unloadView();
    EXPECT_FALSE(controller()->isViewLoaded());
    // Unloading the view drops the web view. The next `view` access builds a new one, places it in
    // the window and requests "index.html" again.
    EXPECT_EQ(webView(), nullptr);
    std::shared_ptr<UIView> view = controller()->view();
    ASSERT_TRUE(webView());
    EXPECT_EQ(view->superview().get(), appDelegate().window().get()) << "the window shows the reloaded view";
    EXPECT_EQ(webView()->requestURL(), "index.html");
}

TEST_F(MainViewControllerTest, ControllerAndQueueLiveUntilTheProcessEndsAndNoLonger)
{
    std::weak_ptr<MainViewController> weakController;
    std::weak_ptr<PWKCommandQueue> weakQueue;
    {
        // The controller and its queue belong to `own`. Once it ends, neither may outlive it.
        Process own;
        launch();
        weakController = controller();
        weakQueue = controller()->commandQueue();
        EXPECT_FALSE(weakController.expired());
    }
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakQueue.expired());
}

// The process tears its objects down newest first; the application's objects
// that end then look the SDKs up without making them anew.
TEST_F(MainViewControllerTest, TheProcessEndsWithoutAskingForNewProcessWideObjects)
{
    struct Faults final : ProcessObserver {
        std::vector<std::string> seen;
        void didReportFault(std::string_view what) override { seen.emplace_back(what); }
    };
    for (bool const viewLoadedAgain : { false, true }) {
        SCOPED_TRACE(viewLoadedAgain ? "after a view reload" : "after a session");
        Faults faults;
        {
            Process own;
            own.observers().add(&faults);
            launch();
            pageLoaded();
            // The banner, the interstitial and a show are used so that the SDK objects exist when
            // the process ends.
            controller()->showBanner();
            controller()->adBannerView()->placeAd();
            auto& manager = MediationInterstitialManager::sharedManager();
            manager.existingInterstitial(controller()->getSlotKey())->setStatus(1);
            controller()->showAd();
            if (viewLoadedAgain) {
                // The second run reloads the view first, so teardown also covers a controller that
                // registered twice.
                controller()->unloadView();
                controller()->view();
            }
            ASSERT_TRUE(faults.seen.empty());
        }
        // The streamed message is built only when the check fails, so `front` is read only when a
        // fault exists.
        EXPECT_TRUE(faults.seen.empty()) << faults.seen.front();
    }
}

} // namespace
