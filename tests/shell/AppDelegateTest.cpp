/*
 * Tests the application delegate's launch through ShellFixture: cookie and cache set-up, the order
 * of view, window, splash ad, analytics and rewarded video, the splash placeholder by screen
 * height, which idioms get the launch ad, the splash callbacks and the close hand-over to the
 * page, settings, URL opening, memory warnings and window orientations. Most tests call launch()
 * and then read the delegate, the global flags and the recorded events. Table-driven cases build
 * their own Process and RecordingObserver, so each case's launch is observed apart. Observers
 * added for a launch are removed before they go out of scope.
 */
#include "platform/Analytics/UsageAnalytics.h"
#include "platform/Foundation/NSHTTPCookieStorage.h"
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/Foundation/NSURL.h"
#include "platform/Foundation/NSURLCache.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/SplashAd/SplashAd.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIColor.h"
#include "platform/UIKit/UIImage.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIWindow.h"
#include "platform/container/PWKPlugin.h"
#include "shell/ShellSettings.h"
#include "tests/shell/ShellFixture.h"

#include <cmath>
#include <string>

namespace {

class AppDelegateTest : public ShellFixture { };

TEST_F(AppDelegateTest, InitSetsTheCookiePolicyAndInstallsTheURLCache)
{
    launch();
    EXPECT_EQ(NSHTTPCookieStorage::sharedHTTPCookieStorage()->cookieAcceptPolicy(), NSHTTPCookieAcceptPolicyAlways);
    auto cache = NSURLCache::sharedURLCache();
    EXPECT_EQ(cache->memoryCapacity(), 8'388'608UL);
    EXPECT_EQ(cache->diskPath(), "nsurlcache");
    EXPECT_EQ(cache->cachedResponseCount(), 1U) << "the start page loaded through the installed cache";
    // 32 MiB on disk: a response of that size is kept (alone), and one byte more
    // in the cache pushes it out.
    cache->storeCachedResponse("https://example.test/32MiB", std::string(33'554'432, 'x'));
    EXPECT_EQ(cache->currentDiskUsage(), 33'554'432UL) << "kept";
    cache->storeCachedResponse("https://example.test/1B", "x");
    EXPECT_EQ(cache->currentDiskUsage(), 1UL) << "pushed out";
    // No fault was recorded during the launch or the cache use above.
    EXPECT_TRUE(process.faults().empty());
}

TEST_F(AppDelegateTest, LaunchOrderViewThenWindowThenSplashThenAnalyticsThenRewardedVideo)
{
    // At each callback the observer records which later launch steps have already happened, as one
    // suffix per step, so the strings show the order.
    struct OrderCheck final : ProcessObserver {
        std::vector<std::string> seen;
        void didLoadAndShowSplashAd() override
        {
            AppDelegate& app = *LaunchedShell::appDelegate();
            seen.push_back(std::string("splash") + (app.viewController()->isViewLoaded() ? " view-loaded" : "")
                + (app.window()->isKeyWindow() && !app.window()->isHidden() ? " window-visible" : "")
                + (UsageAnalytics::record().started ? " analytics" : "") + (RewardedVideo::sharedInstance()->started() ? " video" : ""));
        }
        void didStartAnalytics(std::string_view, int, std::string_view) override
        {
            seen.push_back(std::string("analytics") + (RewardedVideo::sharedInstance()->started() ? " video" : ""));
        }
    } check;
    process.observers().add(&check);
    launch();
    process.observers().remove(&check);

    // The splash loads after the view is loaded and the window is key and visible, but before
    // analytics starts; analytics starts before rewarded video.
    EXPECT_EQ(check.seen, (std::vector<std::string> { "splash view-loaded window-visible", "analytics" }));
    auto video = RewardedVideo::sharedInstance();
    EXPECT_TRUE(video->started());
    EXPECT_EQ(video->gameId(), "5820417");
    EXPECT_EQ(video->presenter(), controller());
    EXPECT_TRUE(events.contains("analytics start 4f1e9b02c7d3a68e1b5c0f97 1 app story"));
    EXPECT_EQ(appDelegate().window()->rootViewController(), controller());
    // The window covers exactly the main screen's bounds.
    EXPECT_EQ(appDelegate().window()->frame(), UIScreen::mainScreen()->bounds());
}

TEST_F(AppDelegateTest, SplashPlaceholderFollowsTheScreenHeight)
{
    // The heights straddle the switch: 567.9 still gets the small placeholder, exactly 568.0 and
    // anything larger gets -568h, and the test expects NaN, which compares false, to get the small
    // one.
    struct Case {
        char const* name;
        CGFloat width, height;
        char const* placeholder;
    } const cases[] = {
        { "480 points", 320, 480, "LaunchImage" },
        { "567.9 points", 320, 567.9, "LaunchImage" },
        { "exactly 568.0 points", 320, 568.0, "LaunchImage-568h" },
        { "667 points", 375, 667, "LaunchImage-568h" },
        { "736 points", 414, 736, "LaunchImage-568h" },
        { "not a number", 320, std::nan(""), "LaunchImage" },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Process caseProcess;
        RecordingObserver seen;
        caseProcess.observers().add(&seen);
        // Only the expected placeholder is put in the package, at the screen's size, so an "image
        // found" line proves which name the delegate asked for.
        launch(ShellSetup::phone(c.width, c.height).withImage(c.placeholder, CGSizeMake(c.width, c.height)));
        caseProcess.observers().remove(&seen);

        auto splash = appDelegate().splash();
        ASSERT_TRUE(splash);
        EXPECT_EQ(SplashAd::lastLoaded(), splash);
        EXPECT_TRUE(seen.contains(std::string("image ") + c.placeholder + " found"));
        ASSERT_TRUE(splash->backgroundColor());
        ASSERT_TRUE(splash->backgroundColor()->patternImage());
        EXPECT_EQ(splash->backgroundColor()->patternImage()->name(), c.placeholder);
        // No info keys are set here, so the ids and the fetch delay are the built-in values.
        EXPECT_EQ(splash->appId(), "3916204758");
        EXPECT_EQ(splash->placementId(), "7305918264013857");
        EXPECT_EQ(splash->fetchDelay(), 3);
        // The splash holds the window weakly, so lock() must still reach the delegate's window.
        EXPECT_EQ(splash->window().lock(), appDelegate().window());
        EXPECT_EQ(splash->delegate().get(), static_cast<SplashAdDelegate*>(&appDelegate()));
    }
}

TEST_F(AppDelegateTest, AMissingPlaceholderImageStillStartsTheSplash)
{
    launch();
    ASSERT_TRUE(appDelegate().splash());
    // With the default set-up the -568h placeholder is looked up but not in the package; the ad
    // still shows, with no pattern image.
    EXPECT_TRUE(events.contains("image LaunchImage-568h missing"));
    EXPECT_TRUE(events.contains("splash show"));
    EXPECT_EQ(appDelegate().splash()->backgroundColor()->patternImage(), nullptr);
}

TEST_F(AppDelegateTest, OnlyAPhoneGetsALaunchAdvertisement)
{
    // Only the phone idiom, or no answer to the idiom query, gets the ad; analytics and rewarded
    // video start on every device.
    struct Case {
        char const* name;
        std::optional<UIUserInterfaceIdiom> idiom;
        bool splash;
    } const cases[] = {
        { "phone", UIUserInterfaceIdiomPhone, true },
        { "no answer to the idiom query counts as a phone", std::nullopt, true },
        { "tablet", UIUserInterfaceIdiomPad, false },
        { "other idiom", 2, false },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Process caseProcess;
        RecordingObserver seen;
        caseProcess.observers().add(&seen);
        ShellSetup setup;
        setup.idiom = c.idiom;
        launch(setup);
        EXPECT_EQ(appDelegate().splash() != nullptr, c.splash);
        EXPECT_EQ(SplashAd::lastLoaded() != nullptr, c.splash);
        EXPECT_EQ(seen.contains("splash show"), c.splash);
        EXPECT_TRUE(UsageAnalytics::record().started);
        EXPECT_TRUE(RewardedVideo::sharedInstance()->started());
        caseProcess.observers().remove(&seen);
    }
}

TEST_F(AppDelegateTest, SplashCallbacksLogTheirLineAndThreeOfThemAskToClose)
{
    // Each callback writes its numbered log line; the failure text is appended with no separator.
    // Only presented, failed and closed add "log ok sp" and leave a close pending; leave-app and
    // clicked only log.
    struct Case {
        char const* name;
        bool onScreen;  // the callback comes with the ad on screen (presented before, unobserved)
        void (*send)(SplashAd&);
        std::vector<std::string> lines;
        bool asksToClose;
    } const cases[] = {
        { "presented", false, [](SplashAd& s) { s.reportPresented(); }, { "log 0 AppDelegate::splashAdDidPresent", "log ok sp" }, true },
        { "failed", false, [](SplashAd& s) { s.reportFailed("no fill"); }, { "log 1 AppDelegate::splashAdDidFailno fill", "log ok sp" }, true },
        { "leave-app", true, [](SplashAd& s) { s.reportLeftApplication(); }, { "log 2 AppDelegate::splashAdWillLeaveApplication" }, false },
        { "clicked", true, [](SplashAd& s) { s.reportClicked(); }, { "log 3 AppDelegate::splashAdDidClick" }, false },
        { "closed", true, [](SplashAd& s) { s.reportClosed(); }, { "log 4 AppDelegate::splashAdDidClose", "log ok sp" }, true },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Process caseProcess;
        RecordingObserver seen;
        launch();
        // For the on-screen cases the ad is presented first and the pending flag cleared, so only
        // the callback under test can set it; the observer is added afterwards, so those lines are
        // not recorded.
        if (c.onScreen) {
            ASSERT_TRUE(appDelegate().splash()->reportPresented());
            flags().splashClosePending = false;
        }
        caseProcess.observers().add(&seen);
        c.send(*appDelegate().splash());
        caseProcess.observers().remove(&seen);
        EXPECT_EQ(seen.lines, c.lines);
        EXPECT_EQ(flags().splashClosePending, c.asksToClose);
    }
}

TEST_F(AppDelegateTest, CloseRequestsFollowTheThreeHandOverStates)
{
    launch();
    auto splash = appDelegate().splash();

    // Page not ready, then close pending: each request only logs and stays pending.
    std::size_t mark = events.mark();
    // Two requests before the page is ready: the second arrives while the close is already pending
    // and still evaluates no script.
    splash->reportFailed("no network");
    splash->reportFailed("timeout");
    EXPECT_TRUE(flags().splashClosePending);
    EXPECT_FALSE(flags().jsReady);
    // rfind with position 0 is a prefix test, so no recorded line may begin with "js ".
    for (std::string const& line : events.since(mark))
        EXPECT_NE(line.rfind("js ", 0), 0U) << line;

    // Page ready (the ready command sets the flags; here the test does): every request evaluates.
    flags().jsReady = true;
    flags().splashClosePending = false;
    mark = events.mark();
    splash->reportPresented();
    splash->reportClosed();
    EXPECT_EQ(events.since(mark), (std::vector<std::string> { "log 0 AppDelegate::splashAdDidPresent", "log ok sp", "log close sp",
                                      "js window.closeSplash();", "log 4 AppDelegate::splashAdDidClose", "log ok sp",
                                      "log close sp", "js window.closeSplash();" }));
    EXPECT_FALSE(flags().splashClosePending);
}

// The component may fail before load-and-show returns, while the launch
// handler still runs: no command of the page can have run, so the close becomes
// pending, and "ready" makes it once.
TEST_F(AppDelegateTest, AFailureInsideLoadAndShowMakesTheClosePending)
{
    // Reacts only to log lines beginning "1 ", the failure callback's number, and notes whether
    // the delegate had stored the splash and started analytics at that moment.
    struct AtFailure final : ProcessObserver {
        std::vector<std::string> seen;
        void didWriteLog(std::string_view line) override
        {
            if (line.rfind("1 ", 0) != 0)
                return;
            AppDelegate& app = *LaunchedShell::appDelegate();
            seen.push_back(std::string(app.splash() ? "splash stored" : "splash not stored yet")
                + (UsageAnalytics::record().started ? ", analytics started" : ""));
        }
    } atFailure;
    process.observers().add(&atFailure);
    // The next load-and-show reports a failure from inside the call, with this text appended to
    // the log line.
    SplashAd::failInsideNextLoadAndShow(": no network");
    launch();
    process.observers().remove(&atFailure);

    EXPECT_EQ(atFailure.seen, std::vector<std::string> { "splash not stored yet" }) << "the failure came inside the call";
    EXPECT_TRUE(events.contains("log 1 AppDelegate::splashAdDidFail: no network"));
    EXPECT_TRUE(flags().splashClosePending);
    EXPECT_FALSE(flags().jsReady);
    EXPECT_FALSE(events.contains("js window.closeSplash();"));
    ASSERT_TRUE(appDelegate().splash()) << "stored after the call all the same";
    EXPECT_TRUE(appDelegate().splash()->isLoading()) << "the component waits on until its fetch delay ends";
    EXPECT_TRUE(UsageAnalytics::record().started) << "the launch goes on";
    EXPECT_TRUE(RewardedVideo::sharedInstance()->started());

    std::size_t const mark = events.mark();
    // The page sends "ready" over the bridge twice: the first carries out the pending close once,
    // the second only logs.
    auto const ready = [] {
        webView()->pageEnqueueBridgeBatch(R"([[null,"ownVirtualPlugin","ready",[]]])");
        webView()->pagePokeBridge();
    };
    ready();
    ready();
    EXPECT_EQ(events.since(mark), (std::vector<std::string> { "log ready oc", "js window.closeSplash();", "log ready oc" }));
    EXPECT_FALSE(flags().splashClosePending);
}

TEST_F(AppDelegateTest, ShellSettingsComeFromTheInformationPropertyListOrTheBuiltInValues)
{
    ShellSetup setup;
    // Only two keys are given; the placement id, the video game id and the slot keys keep their
    // built-in values.
    setup.info = { { "SplashAdApplicationId", "1111111111" }, { "AnalyticsAppKey", "00000000000000000000000a" } };
    launch(setup);
    EXPECT_EQ(appDelegate().splash()->appId(), "1111111111");
    EXPECT_EQ(appDelegate().splash()->placementId(), "7305918264013857");
    EXPECT_EQ(UsageAnalytics::record().appKey, "00000000000000000000000a");
    EXPECT_EQ(RewardedVideo::sharedInstance()->gameId(), "5820417");
    ShellSettings const& settings = ShellSettings::current();
    EXPECT_EQ(settings.phoneMainSlotKey, "3b9e0f7a61c4d28e5a0b7c3f9d164e2a");
    EXPECT_EQ(settings.phoneTestSlotKey, "c1e47a09b3f2d65e8a71c0b94e3d2f58");
    EXPECT_EQ(settings.padMainSlotKey, "9d2c61b07e4a3f85c2e90d1b6a7f4e03");
    EXPECT_EQ(settings.padTestSlotKey, "e07b3d94a2c58f16b0e4d7a93c1f62b8");
}

TEST_F(AppDelegateTest, OpenURLPostsOneNotificationWithTheURLAndAnswersWhetherOneWasGiven)
{
    launch();
    auto listener = std::make_shared<NSObject>();
    std::vector<std::string> posted;
    // Collects each posted URL as a string, or "?" when the notification's object is not an NSURL.
    NSNotificationCenter::defaultCenter()->addObserver(*listener, [&](NSNotification const& n) {
        auto url = std::dynamic_pointer_cast<NSURL>(n.object());
        posted.push_back(url ? url->absoluteString() : "?");
    }, PWKPluginHandleOpenURLNotification);

    auto application = UIApplication::sharedApplication();
    EXPECT_TRUE(application->receiveOpenURL(NSURL::URLWithString("myapp://open?x=1")));
    EXPECT_EQ(posted, std::vector<std::string> { "myapp://open?x=1" });
    // A null URL posts nothing and answers false.
    EXPECT_FALSE(application->receiveOpenURL(nullptr));
    EXPECT_EQ(posted.size(), 1U);

    // The URL is handed to the page only after the page reports its load finished.
    EXPECT_FALSE(events.contains("hand-over myapp://open?x=1")) << "the page has not loaded yet";
    pageLoaded();
    EXPECT_TRUE(events.contains("hand-over myapp://open?x=1"));
}

TEST_F(AppDelegateTest, MemoryWarningEmptiesTheInstalledCache)
{
    launch();
    auto cache = NSURLCache::sharedURLCache();
    cache->storeCachedResponse("https://example.test/a", "body");
    // Two entries: the start page cached at launch and the one stored here.
    ASSERT_EQ(cache->cachedResponseCount(), 2U);
    UIApplication::sharedApplication()->receiveMemoryWarning();
    // The warning empties the installed cache but keeps the same cache object.
    EXPECT_EQ(NSURLCache::sharedURLCache(), cache) << "the cache installed at launch stays, as it was configured";
    EXPECT_EQ(cache->cachedResponseCount(), 0U);
}

TEST_F(AppDelegateTest, TheWindowAllowsAllFourOrientationsAtAllTimes)
{
    launch();
    auto application = UIApplication::sharedApplication();
    for (bool portrait : { true, false }) {
        controller()->setIsPortrait(portrait);
        // The answer is the same mask whether the controller is in portrait or not.
        EXPECT_EQ(appDelegate().applicationSupportedInterfaceOrientationsForWindow(*application, appDelegate().window().get()), 30UL);
    }
}

} // namespace
