/*
 * Tests how the main view controller handles interstitial ads through the mediation SDK's shared
 * interstitial slots. It covers which main and test keys each device idiom uses, the random draw
 * of `appkey`, how status notifications set the two ready flags, and how show, presenting-query,
 * dismiss and expiry callbacks act on the slot whose key is `appkey`. The fixture registers a
 * `SlotEvents` observer on the process, so a test can read log lines, analytics events and SDK
 * shows in the order they happened, clearing them with `take` between steps. Tests that need a
 * known draw seed the process random source before the view loads. Interstitials live in the
 * shared manager, so they are found by key and can outlive a controller.
 */
#include "platform/AdMediation/MediationInterstitialManager.h"
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/container/PWKPlugin.h"
#include "platform/UIKit/UIWindow.h"
#include "shell/ShellSettings.h"
#include "tests/shell/ShellFixture.h"

#include <gmock/gmock.h>

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Slot keys by device idiom and role, compared only as opaque strings.
constexpr char kPhoneMain[] = "3b9e0f7a61c4d28e5a0b7c3f9d164e2a";
constexpr char kPhoneTest[] = "c1e47a09b3f2d65e8a71c0b94e3d2f58";
constexpr char kPadMain[] = "9d2c61b07e4a3f85c2e90d1b6a7f4e03";
constexpr char kPadTest[] = "e07b3d94a2c58f16b0e4d7a93c1f62b8";

// Seeds whose first `random()` value leaves 64 and 65 modulo 100: the two
// sides of the draw's boundary.
constexpr std::uint32_t kSeedDrawing64 = 35;
constexpr std::uint32_t kSeedDrawing65 = 17;

// What the slots show of themselves: log lines, analytics events and the
// shows asked of the SDK, in order.
struct SlotEvents final : ProcessObserver {
    // Each entry starts with its kind ("log ", "event " or "show "), so one vector keeps the order
    // across all three kinds.
    std::vector<std::string> lines;
    void didWriteLog(std::string_view line) override { lines.push_back("log " + std::string(line)); }
    void didRecordEvent(std::string_view name) override { lines.push_back("event " + std::string(name)); }
    void didShowInterstitial(std::string_view key) override { lines.push_back("show " + std::string(key)); }
    // Returns what was collected and empties the buffer, so the next expectation sees only what
    // happened after this call.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

class InterstitialTest : public ShellFixture {
protected:
    // The observer is a member, so it is added here and removed in the destructor; otherwise the
    // process would keep the address of a destroyed member.
    InterstitialTest() { process.observers().add(&slots); }
    ~InterstitialTest() override { process.observers().remove(&slots); }

    // Launches with a draw that makes `appkey` the phone main key.
    void launchDrawingMain(ShellSetup const& device = {})
    {
        // A remainder of 64 is below the 65 bound, so the view load that `launch` triggers draws
        // the main key.
        Process::current().random().seed(kSeedDrawing64);
        launch(device);
        // Drops the launch's own log lines so that tests start from an empty record.
        slots.take();
    }

    // Launched with the main key drawn, the main slot's ad loaded and shown by "showAd".
    std::shared_ptr<MediationInterstitial> launchShowingMainAd()
    {
        launchDrawingMain();
        auto const main = slot(kPhoneMain);
        // Status 1 posts the ready notification that sets the main flag, which `showAd` needs
        // before it presents anything.
        main->setStatus(1);
        controller()->showAd();
        // Status 2 is the shown state that callers of this helper build on.
        EXPECT_EQ(main->status(), 2);
        return main;
    }

    static MediationInterstitialManager& manager() { return MediationInterstitialManager::sharedManager(); }
    // Returns null when the manager holds no interstitial for the key, and several tests assert
    // exactly that.
    static std::shared_ptr<MediationInterstitial> slot(std::string const& key) { return manager().existingInterstitial(key); }
    static void postStatus(std::optional<std::string> key, std::optional<long> code)
    {
        // Posts with no sender object. The key and the code are optional, so a test can send a
        // notification that lacks either field.
        MediationInterstitial::postStatusNotification(nullptr, std::move(key), code);
    }

    SlotEvents slots;
};

// Only the pad idiom selects the pad keys. Idiom 2 and a device that gives no idiom both fall back
// to the phone keys.
TEST_F(InterstitialTest, SlotKeysFollowTheIdiom)
{
    struct Case {
        char const* name;
        std::optional<UIUserInterfaceIdiom> idiom;
        char const* main;
        char const* test;
    } const cases[] = {
        { "phone", UIUserInterfaceIdiomPhone, kPhoneMain, kPhoneTest },
        { "tablet", UIUserInterfaceIdiomPad, kPadMain, kPadTest },
        { "other idiom", 2, kPhoneMain, kPhoneTest },
        { "no idiom answer", std::nullopt, kPhoneMain, kPhoneTest },
    };
    // One controller serves every case, so the test shows that the keys follow the current device
    // idiom on each call rather than being fixed when the controller is made.
    auto const made = alloc_init<MainViewController>();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        UIDevice::currentDevice()->setUserInterfaceIdiom(c.idiom);
        EXPECT_EQ(made->getSlotKey(), c.main);
        EXPECT_EQ(made->getSlotKeyTest(), c.test);
    }
}

// The title of each SDK status code, as UTF-8 text.
TEST_F(InterstitialTest, TitlesByStatusCode)
{
    // Codes 0 to 5 each have their own title. Every other value, including 6, -1 and both int32
    // extremes, gets one shared fallback title.
    struct Case {
        std::int32_t code;
        char const* title;
    } const cases[] = {
        { 0, "轮换中" },
        { 1, "等展示" },
        { 2, "展示中" },
        { 3, "等重启" },
        { 4, "已过期" },
        { 5, "已销毁" },
        { 6, "未知" },
        { -1, "未知" },
        { INT32_MIN, "未知" },
        { INT32_MAX, "未知" },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        EXPECT_EQ(MainViewController::titleByStatusCode(c.code), c.title);
    }
}

TEST_F(InterstitialTest, ViewLoadSubscribesDrawsAndRegistersWithBothSlots)
{
    launch();
    auto const controller = this->controller();
    EXPECT_TRUE(NSNotificationCenter::defaultCenter()->isObserving(controller.get(), MediationInterstitial::kStatusNotification));
    // The draw is the first random value modulo 100, checked against 65: 1804289383 % 100 = 83,
    // which is not below 65, so the test key is chosen.
    EXPECT_EQ(controller->appkey(), kPhoneTest) << "the unseeded sequence's first value is 1804289383";
    for (char const* key : { kPhoneMain, kPhoneTest }) {
        SCOPED_TRACE(key);
        auto const interstitial = slot(key);
        ASSERT_TRUE(interstitial);
        EXPECT_EQ(interstitial->delegate().get(), static_cast<MediationInterstitialDelegate*>(controller.get()));
        // Both slots report status 3 as soon as the view load has created them.
        EXPECT_EQ(interstitial->status(), 3);
    }
    // The creations' status-3 notifications reached the subscribed handler and changed nothing.
    EXPECT_FALSE(flags().mainSlotReady);
    EXPECT_FALSE(flags().testSlotReady);
    // `events` is the fixture's own record, separate from `slots`, so this checks that nothing
    // logged a wait-for-show.
    EXPECT_FALSE(events.contains("log wait show"));
}

// Remainder 64 takes the main key and 65 takes the test key. On a tablet the drawn key is still a
// phone key.
TEST_F(InterstitialTest, TheDrawTakesTheMainKeyFor65OutOf100)
{
    struct Case {
        char const* name;
        std::uint32_t seed;
        ShellSetup device;
        char const* appkey;
    } const cases[] = {
        { "remainder 64 on a phone", kSeedDrawing64, {}, kPhoneMain },
        { "remainder 65 on a phone", kSeedDrawing65, {}, kPhoneTest },
        { "remainder 64 on a tablet", kSeedDrawing64, ShellSetup::tablet(), kPhoneMain },
        { "remainder 65 on a tablet", kSeedDrawing65, ShellSetup::tablet(), kPhoneTest },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh process per case starts each draw from its seed, so earlier cases' draws cannot
        // advance the sequence.
        Process fresh;
        fresh.random().seed(c.seed);
        c.device.apply();
        auto const made = alloc_init<MainViewController>();
        EXPECT_FALSE(made->appkey()) << "absent until the view loads";
        // Reading `view` loads the view, and the load is what performs the draw.
        made->view();
        EXPECT_EQ(made->appkey(), c.appkey);
        // The queue holds the controller, so the link is cut to let it be destroyed at the end of
        // each case.
        std::dynamic_pointer_cast<MainCommandQueue>(made->commandQueue())->setCtrl(nullptr);
    }
}

// Only code 1 sets a flag. The appkey's main key marks the main slot, and every other key,
// including an unknown key, a pad key on a phone or no key at all, marks the test slot.
TEST_F(InterstitialTest, OnlyStatusOneMarksASlot)
{
    launchDrawingMain();
    struct Case {
        char const* name;
        std::optional<std::string> key;
        std::optional<long> code;
        bool main;
        bool test;
    } const cases[] = {
        { "main key, 1", kPhoneMain, 1, true, false },
        { "test key, 1", kPhoneTest, 1, false, true },
        { "other key, 1", "ffffffffffffffffffffffffffffffff", 1, false, true },
        { "tablet main key on a phone, 1", kPadMain, 1, false, true },
        { "no appKey, 1", std::nullopt, 1, false, true },
        { "main key, 0", kPhoneMain, 0, false, false },
        { "main key, 2", kPhoneMain, 2, false, false },
        { "main key, 3", kPhoneMain, 3, false, false },
        { "main key, 4", kPhoneMain, 4, false, false },
        { "main key, 5", kPhoneMain, 5, false, false },
        { "main key, 6", kPhoneMain, 6, false, false },
        { "main key, -1", kPhoneMain, -1, false, false },
        { "main key, 2^32 + 1", kPhoneMain, (1L << 32) + 1, false, false },
        { "main key, no status", kPhoneMain, std::nullopt, false, false },
        { "nothing at all", std::nullopt, std::nullopt, false, false },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are reset so that each outcome comes from this case's notification alone.
        flags().mainSlotReady = flags().testSlotReady = false;
        postStatus(c.key, c.code);
        EXPECT_EQ(flags().mainSlotReady, c.main);
        EXPECT_EQ(flags().testSlotReady, c.test);
        if (c.main || c.test)
            EXPECT_THAT(slots.take(), ElementsAre("log wait show"));
        else
            EXPECT_THAT(slots.take(), IsEmpty());
    }
}

// Once a flag is set, statuses 0 and 2 to 5 do not clear it. Only the show, the presenting query
// and dismiss paths clear it.
TEST_F(InterstitialTest, StatusesOtherThanOneLeaveASetFlagSet)
{
    launchDrawingMain();
    postStatus(kPhoneMain, 1);
    postStatus(kPhoneTest, 1);
    for (long const code : { 0L, 2L, 3L, 4L, 5L }) {
        postStatus(kPhoneMain, code);
        postStatus(kPhoneTest, code);
    }
    EXPECT_TRUE(flags().mainSlotReady);
    EXPECT_TRUE(flags().testSlotReady);
}

TEST_F(InterstitialTest, ShowAdWithTheMainSlotNotReadyOnlyLogs)
{
    launchDrawingMain();
    // The test slot is made ready both ways, so only the main-first rule explains why it is not
    // shown.
    postStatus(kPhoneTest, 1);
    slot(kPhoneTest)->setStatus(1);
    slots.take();

    controller()->showAd();
    // With the main flag down, `showAd` logs its request and stops, and it leaves `appkey`
    // unchanged.
    EXPECT_THAT(slots.take(), ElementsAre("log request cp")) << "the test slot is not tried";
    EXPECT_EQ(controller()->appkey(), kPhoneMain);
    EXPECT_TRUE(flags().testSlotReady);
}

// Phone shows `kPhoneMain` and records "toshow". Tablet shows `kPadMain` and records "toshowPad".
TEST_F(InterstitialTest, ShowingAMainSlotPresentsItRecordsTheEventAndClearsItsFlag)
{
    struct Case {
        char const* name;
        ShellSetup device;
        char const* key;
        char const* event;
    } const cases[] = {
        { "phone", {}, kPhoneMain, "event toshow" },
        { "tablet", ShellSetup::tablet(), kPadMain, "event toshowPad" },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh process gives each device a new shared manager. The fixture registered `slots`
        // only on its own process, so it is added here and removed before `fresh` ends.
        Process fresh;
        fresh.observers().add(&slots);
        launchDrawingMain(c.device);
        slot(c.key)->setStatus(1);
        ASSERT_TRUE(flags().mainSlotReady);
        slots.take();

        controller()->showAd();
        EXPECT_THAT(slots.take(), ElementsAre("log request cp", std::string("show ") + c.key, c.event));
        // After a show, `appkey` becomes the shown slot's key. On a tablet that is the pad key
        // replacing the drawn phone key.
        EXPECT_EQ(controller()->appkey(), c.key) << "the first show replaces the drawn phone key";
        EXPECT_FALSE(flags().mainSlotReady) << "cleared by the presenting view controller query";
        EXPECT_EQ(controller()->presentedViewController(), slot(c.key)->adViewController());
        EXPECT_EQ(slot(c.key)->status(), 2);
        fresh.observers().remove(&slots);
    }
}

// `showAdTest` shows a ready test slot and sets `appkey` to the test key, but records no analytics
// event.
TEST_F(InterstitialTest, ShowAdTestShowsAReadyTestSlotWithoutAnEvent)
{
    launchDrawingMain();
    slot(kPhoneTest)->setStatus(1);
    slots.take();

    controller()->showAdTest();
    EXPECT_THAT(slots.take(), ElementsAre("log request cp", std::string("show ") + kPhoneTest));
    EXPECT_EQ(controller()->appkey(), kPhoneTest);
    EXPECT_FALSE(flags().testSlotReady);
    EXPECT_EQ(slot(kPhoneTest)->status(), 2);

    // The first show cleared the test flag, so a second call only logs.
    controller()->showAdTest();
    EXPECT_THAT(slots.take(), ElementsAre("log request cp")) << "not ready any more";
}

TEST_F(InterstitialTest, RequestsForOtherKeysAreDropped)
{
    launchDrawingMain();
    slot(kPhoneMain)->setStatus(1);
    slot(kPhoneTest)->setStatus(1);
    slots.take();
    // A key that is neither the main key nor the test key is logged and ignored, and `appkey`
    // keeps its drawn value.
    controller()->requestAd("ffffffffffffffffffffffffffffffff");
    EXPECT_THAT(slots.take(), ElementsAre("log request cp"));
    EXPECT_EQ(controller()->appkey(), kPhoneMain);
}

TEST_F(InterstitialTest, OnATabletTheDrawnPhoneKeyHasNoSlotOfItsOwn)
{
    // On a tablet only the pad keys get slots, yet `appkey` is still drawn from the phone keys.
    launchDrawingMain(ShellSetup::tablet());
    EXPECT_EQ(controller()->appkey(), kPhoneMain);
    EXPECT_TRUE(slot(kPadMain));
    EXPECT_TRUE(slot(kPadTest));
    EXPECT_FALSE(slot(kPhoneMain));
    EXPECT_FALSE(slot(kPhoneTest));
    // With a phone key current, the callbacks act on the test slot's flag.
    flags().mainSlotReady = flags().testSlotReady = true;
    // `appkey` (`kPhoneMain`) is compared with the idiom's main key (`kPadMain`). They differ, so
    // the test flag is cleared even though the pad main slot is the one asking.
    controller()->viewControllerForPresentingInterstitial(*slot(kPadMain));
    EXPECT_TRUE(flags().mainSlotReady);
    EXPECT_FALSE(flags().testSlotReady);
}

TEST_F(InterstitialTest, AnExpiredSlotKeepsItsFlagAndIsNotLoadedAgain)
{
    launchDrawingMain();
    auto const main = slot(kPhoneMain);
    main->setStatus(1);
    int const loads = main->loadCount();
    // The controller answers the expiry question with false, so the slot stays at status 4 and is
    // not loaded again.
    main->reportExpired();
    EXPECT_EQ(main->status(), 4) << "the expired query answered false";
    EXPECT_EQ(main->loadCount(), loads);
    EXPECT_TRUE(flags().mainSlotReady);
    slots.take();

    // Two rounds show that the set flag lets `showAd` call the SDK again each time, while no
    // presenting query ever comes to clear the flag.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("show " + std::to_string(round + 1));
        controller()->showAd();
        EXPECT_THAT(slots.take(), ElementsAre("log request cp", std::string("show ") + kPhoneMain, "event toshow"));
        EXPECT_EQ(controller()->presentedViewController(), nullptr) << "the SDK shows nothing";
        EXPECT_TRUE(flags().mainSlotReady);
    }
}

TEST_F(InterstitialTest, ThePresentingQueryDismissesClearsAndAnswersTheController)
{
    launchDrawingMain();
    auto const controller = this->controller();
    struct Case {
        char const* name;
        bool presenting;
    } const cases[] = { { "presenting nothing", false }, { "presenting a page", true } };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        flags().mainSlotReady = flags().testSlotReady = true;
        // The presenting query dismisses whatever the controller is presenting, clears the flag of
        // the `appkey` slot (the main slot here), and answers with the controller.
        if (c.presenting)
            controller->presentViewController(alloc_init<UIViewController>(), false, nullptr);
        auto const answer = slot(kPhoneTest)->askPresentingViewController();
        EXPECT_EQ(answer, controller);
        EXPECT_EQ(controller->presentedViewController(), nullptr);
        EXPECT_FALSE(flags().mainSlotReady) << "the appkey slot's flag, whichever slot asks";
        EXPECT_TRUE(flags().testSlotReady);
    }
}

TEST_F(InterstitialTest, TheDismissedCallbackClearsTheAppkeySlotAndCancelsItsPendingShow)
{
    launchDrawingMain();
    auto const main = slot(kPhoneMain);
    // Makes a show pending on the main slot, which the dismissed callback must cancel.
    main->showInterstitial(true);  // the SDK's own wait-and-show
    ASSERT_TRUE(main->isShowPending());
    flags().mainSlotReady = flags().testSlotReady = true;

    // The callback acts on the `appkey` slot, which is the main slot here, whichever slot reports
    // the dismissal.
    controller()->interstitialDidDismiss(*slot(kPhoneTest));  // whichever slot reports it
    EXPECT_FALSE(flags().mainSlotReady);
    EXPECT_TRUE(flags().testSlotReady);
    EXPECT_FALSE(main->isShowPending());
    // The expiry answer is false here as well, so a dismissed slot is never reloaded through this
    // path.
    EXPECT_FALSE(controller()->interstitialShouldLoadAgainAfterExpiry(*main));
}

// Showing the other slot while an ad is on screen: the presenting query's
// `closeAd` takes the shown ad down, and the SDK, seeing its ad go, closes it
// (dismissed callback) and loads that slot again.
TEST_F(InterstitialTest, ShowingTheOtherSlotOverAShownAdClosesItAndItsSlotLoadsAgain)
{
    auto const main = launchShowingMainAd();
    auto const test = slot(kPhoneTest);
    test->setStatus(1);
    test->showInterstitial(true);  // a wait-and-show that the dismissed callback cancels
    int const mainLoads = main->loadCount();

    // `showAdTest` first sets `appkey` to the test key. The SDK's presenting query then closes the
    // main slot's ad, and the later dismissed callback therefore acts on the test slot.
    controller()->showAdTest();
    EXPECT_EQ(controller()->appkey(), kPhoneTest);
    EXPECT_EQ(test->status(), 2);
    EXPECT_EQ(controller()->presentedViewController(), test->adViewController()) << "the test slot's ad in place of the main slot's";
    EXPECT_EQ(main->status(), 2) << "until the main slot's ad has gone off screen";

    // The SDK reacts to its ad going away only when the main queue runs, so the main slot stays at
    // status 2 until the queue is drained.
    process.mainQueue().runUntilIdle();
    EXPECT_EQ(main->status(), 3) << "the SDK closed the ad and loads the slot again";
    EXPECT_EQ(main->loadCount(), mainLoads + 1);
    EXPECT_EQ(main->adViewController(), nullptr);
    EXPECT_EQ(test->status(), 2) << "the test slot's ad stays";
    EXPECT_FALSE(test->isShowPending()) << "the dismissed callback acted on the appkey slot";
    EXPECT_FALSE(flags().mainSlotReady);
    EXPECT_FALSE(flags().testSlotReady);

    main->setStatus(1);
    EXPECT_TRUE(flags().mainSlotReady) << "ready again with the slot's next ad";
    // Returns true because the test slot's ad is still on screen to close.
    EXPECT_TRUE(test->reportDismissed());
    EXPECT_EQ(controller()->presentedViewController(), nullptr);
    EXPECT_EQ(test->status(), 3);
    // No step of the exchange reported a fault to the process.
    EXPECT_TRUE(process.faults().empty());
}

// The query that comes when the shown ad opens a page takes the ad itself down:
// the SDK then closes it and loads the slot again.
TEST_F(InterstitialTest, ThePresentingQueryWhileTheSlotsAdIsShownClosesIt)
{
    auto const main = launchShowingMainAd();
    // The shown main slot asks, and the query dismisses that same slot's ad.
    EXPECT_EQ(main->askPresentingViewController(), controller());
    EXPECT_EQ(controller()->presentedViewController(), nullptr);
    process.mainQueue().runUntilIdle();
    EXPECT_EQ(main->status(), 3);
    EXPECT_FALSE(flags().mainSlotReady);
    // The SDK has already closed the ad, so there is nothing left for this dismissal to close.
    EXPECT_FALSE(main->reportDismissed()) << "nothing left to close";
}

TEST_F(InterstitialTest, AShowDismissLoadCycle)
{
    auto const main = launchShowingMainAd();
    // Dismissing clears the flag, and the next status 1 sets it again, so the slot can be shown
    // once more.
    main->reportDismissed();
    EXPECT_EQ(controller()->presentedViewController(), nullptr);
    EXPECT_FALSE(flags().mainSlotReady);
    main->setStatus(1);
    EXPECT_TRUE(flags().mainSlotReady) << "ready again with the next loaded ad";
    slots.take();
    controller()->showAd();
    EXPECT_THAT(slots.take(), ElementsAre("log request cp", std::string("show ") + kPhoneMain, "event toshow"));
    EXPECT_EQ(main->status(), 2);
}

TEST_F(InterstitialTest, ViewUnloadEndsTheSubscriptionAndALaterLoadRegistersAgain)
{
    launchDrawingMain();
    auto const controller = this->controller();
    auto const main = slot(kPhoneMain);
    controller->unloadView();
    // Unloading the view ends every notification subscription, so a later status notification
    // changes no flag and logs nothing.
    EXPECT_FALSE(NSNotificationCenter::defaultCenter()->isObserving(controller.get(), MediationInterstitial::kStatusNotification));
    EXPECT_FALSE(NSNotificationCenter::defaultCenter()->isObserving(controller.get(), PWKPluginHandleOpenURLNotification))
        << "every subscription of the controller ends";
    postStatus(kPhoneMain, 1);
    EXPECT_FALSE(flags().mainSlotReady);
    EXPECT_THAT(slots.take(), IsEmpty());

    // The delegate is cleared so that reloading the view must be what sets it again.
    main->setDelegate({});
    process.random().seed(kSeedDrawing65);
    controller->view();
    EXPECT_EQ(slot(kPhoneMain), main) << "the same interstitials";
    // Reloading reuses the manager's interstitials and does not load them a second time.
    EXPECT_EQ(main->loadCount(), 1);
    EXPECT_EQ(main->delegate().get(), static_cast<MediationInterstitialDelegate*>(controller.get()));
    // Seed 17 gives remainder 65, so the second draw takes the test key.
    EXPECT_EQ(controller->appkey(), kPhoneTest) << "drawn again";
    postStatus(kPhoneMain, 1);
    EXPECT_TRUE(flags().mainSlotReady);
}

// Destroys `controller`, which its command queue keeps alive otherwise.
void destroy(std::shared_ptr<MainViewController>& controller)
{
    // The command queue holds a strong reference to the controller, so the link is cut first;
    // otherwise `reset` would not drop the last reference.
    std::dynamic_pointer_cast<MainCommandQueue>(controller->commandQueue())->setCtrl(nullptr);
    std::weak_ptr<MainViewController> const watch = controller;
    controller.reset();
    ASSERT_TRUE(watch.expired());
}

TEST_F(InterstitialTest, DestructionBeforeTheViewLoadedDetachesAndRemovesNothing)
{
    // A delegate the controller never set, used to show that destruction leaves other delegates in
    // place.
    struct Other final : MediationInterstitialDelegate {
        std::shared_ptr<UIViewController> viewControllerForPresentingInterstitial(MediationInterstitial&) override { return nullptr; }
        void interstitialDidDismiss(MediationInterstitial&) override { }
        bool interstitialShouldLoadAgainAfterExpiry(MediationInterstitial&) override { return true; }
    };
    auto const other = std::make_shared<Other>();
    // `getInterstitial` creates both slots before any controller or view load exists.
    for (char const* key : { kPhoneMain, kPhoneTest })
        manager().getInterstitial(std::string(key))->setDelegate(other);

    auto made = alloc_init<MainViewController>();
    // The view never loaded, so no slot was registered and destruction changes neither delegate
    // nor slot.
    destroy(made);
    for (char const* key : { kPhoneMain, kPhoneTest }) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(slot(key));
        EXPECT_EQ(slot(key)->delegate(), other);
    }
}

TEST_F(InterstitialTest, DestructionAfterTheViewLoadedDetachesBothAndRemovesTheAppkeySlot)
{
    // Remainder 65 makes the test key the `appkey`, so removing the `appkey` slot can be told
    // apart from keeping the main slot.
    process.random().seed(kSeedDrawing65);
    auto made = alloc_init<MainViewController>();
    made->view();
    ASSERT_EQ(made->appkey(), kPhoneTest);
    auto const main = slot(kPhoneMain);
    auto const test = slot(kPhoneTest);

    destroy(made);
    EXPECT_EQ(main->delegate(), nullptr);
    EXPECT_EQ(test->delegate(), nullptr);
    EXPECT_EQ(slot(kPhoneMain), main);
    EXPECT_EQ(slot(kPhoneTest), nullptr) << "the appkey slot's interstitial is removed";
    // Status 5 marks the removed interstitial as destroyed, while the main slot stays in the
    // manager.
    EXPECT_EQ(test->status(), 5);
}

} // namespace
