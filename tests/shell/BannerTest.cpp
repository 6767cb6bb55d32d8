/*
 * Tests how the main view controller requests, places, hides and tears down a mediation banner. It
 * records what the process reports through a ProcessObserver and checks those lines alongside the
 * controller's flags and the banner view's own properties. BannerEvents keeps log lines, evaluated
 * scripts, banner creation, banner frame changes and banner removal in one ordered list. take()
 * hands that list over and empties it, so each expectation sees only what happened since the
 * previous one. The fixture registers the recorder for its lifetime, and launchAndLoad and
 * showOneAd bring the shell to a known state and discard the events of getting there.
 */
#include "platform/AdMediation/MediationBannerView.h"
#include "platform/Foundation/NSError.h"
#include "platform/UIKit/UIWindow.h"
#include "tests/shell/ShellFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Slot keys the banner view is expected to carry: the first for showBanner, the second for
// showBannerTest. The tablet test expects the same two.
constexpr char kPhoneMain[] = "3b9e0f7a61c4d28e5a0b7c3f9d164e2a";
constexpr char kPhoneTest[] = "c1e47a09b3f2d65e8a71c0b94e3d2f58";

// What the banner shows of itself: log lines, scripts, and the banner view's
// creation, frame and removal, in order.
struct BannerEvents final : ProcessObserver {
    // Each entry starts with a channel word ("log", "js", "create", "frame", "removed"), so
    // expectations compare plain strings.
    std::vector<std::string> lines;
    void didWriteLog(std::string_view line) override { lines.push_back("log " + std::string(line)); }
    void didEvaluateScript(std::string_view script) override { lines.push_back("js " + std::string(script)); }
    void didCreateBannerView(std::string_view key) override { lines.push_back("create " + std::string(key)); }
    // Only frames of MediationBannerView instances are kept, so the list shows the banner's
    // placement and not every other view's layout; RecordingObserver::rect formats it as "x y
    // width height".
    void didSetFrame(UIView& view) override
    {
        if (dynamic_cast<MediationBannerView*>(&view))
            lines.push_back("frame " + RecordingObserver::rect(view.frame()));
    }
    // Filtered like didSetFrame: only a banner view leaving its superview gives "removed".
    void didRemoveFromSuperview(UIView& view) override
    {
        if (dynamic_cast<MediationBannerView*>(&view))
            lines.push_back("removed");
    }
    // std::exchange returns the collected lines and leaves the member empty for the next step.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

class BannerTest : public ShellFixture {
protected:
    // Added in the constructor and removed in the destructor, so the process never keeps a pointer
    // to this member after the fixture is gone.
    BannerTest() { process.observers().add(&banner); }
    ~BannerTest() override { process.observers().remove(&banner); }

    // Drops the launch and page-load events, so a test's first take() holds only what the test
    // itself caused.
    void launchAndLoad(ShellSetup const& device = {})
    {
        launch(device);
        pageLoaded();
        banner.take();
    }
    // Reads the controller's current view on every call; after a removal it returns null (see
    // RemovingTheViewFromItsSuperviewDestroysIt), so callers must not cache its result across
    // removals.
    static std::shared_ptr<MediationBannerView> view() { return controller()->adBannerView(); }

    // A banner requested and showing its first ad.
    void showOneAd()
    {
        // The ASSERTs here return only from this helper; the fatal failure is still recorded
        // against the test.
        controller()->showBanner();
        ASSERT_TRUE(view());
        ASSERT_TRUE(view()->placeAd());
        banner.take();
    }

    BannerEvents banner;
};

TEST_F(BannerTest, ARequestMakesOneBannerViewThatTheControllersViewOwns)
{
    launchAndLoad(ShellSetup::phone(375, 667));
    controller()->showBanner();
    // On a 375-wide phone the 320-wide banner is centred at (375 - 320) / 2 = 27.5, at y 64 with
    // height 50.
    EXPECT_THAT(banner.take(), ElementsAre("log request banner", std::string("create ") + kPhoneMain, "frame 27.5 64 320 50"));
    EXPECT_TRUE(flags().bannerRequested);
    EXPECT_FALSE(flags().bannerShown);

    auto const made = view();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->slotKey(), kPhoneMain);
    EXPECT_EQ(made->adType(), 1);
    EXPECT_TRUE(made->autoScale());
    EXPECT_EQ(made->delegate().get(), static_cast<MediationBannerViewDelegate*>(controller().get()));
    EXPECT_EQ(made->browserDelegate().get(), static_cast<LandingPageBrowserDelegate*>(controller().get()));
    EXPECT_EQ(made->activeBrowserDelegate().get(), static_cast<LandingPageBrowserDelegate*>(controller().get()))
        << "set before the view was added, so the banner took it over when it started showing ads";
    EXPECT_EQ(controller()->view()->subviews().back(), made) << "the topmost subview";

    // While a view exists, both request kinds are ignored: no log, no new view and no change of
    // slot key.
    controller()->showBanner();
    controller()->showBannerTest();
    EXPECT_THAT(banner.take(), IsEmpty()) << "a banner view exists: requests are dropped silently";
    EXPECT_EQ(view(), made);
    EXPECT_EQ(made->slotKey(), kPhoneMain);
}

TEST_F(BannerTest, RemovingTheViewFromItsSuperviewDestroysIt)
{
    launchAndLoad();
    controller()->showBanner();
    view()->removeFromSuperview();
    EXPECT_EQ(view(), nullptr) << "adBannerView does not keep it alive";
}

// x is (screen width - 320) / 2 computed in float. For example, 414 gives 47; 375.3 gives 27.65 as
// a float, not the double 27.65; and 300 gives -10 because no clamping happens. The tablet's 224
// implies a 768-wide screen.
TEST_F(BannerTest, TheFrameIsCentredInSinglePrecision)
{
    struct Case {
        char const* name;
        ShellSetup device;
        CGFloat x;
    } const cases[] = {
        { "375 wide", ShellSetup::phone(375, 667), 27.5 },
        { "320 wide", ShellSetup::phone(320, 568), 0 },
        { "414 wide", ShellSetup::phone(414, 736), 47 },
        { "tablet", ShellSetup::tablet(), 224 },
        { "375.3 wide", ShellSetup::phone(375.3, 667), static_cast<CGFloat>(27.65f) },
        { "narrower than the banner", ShellSetup::phone(300, 500), -10 },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh process per row, because a second showBanner in the same process would be
        // dropped while the first view exists.
        Process fresh;
        launchAndLoad(c.device);
        controller()->showBanner();
        EXPECT_EQ(view()->frame(), CGRectMake(c.x, 64, 320, 50));
    }
    // Guards the table itself: if float and double 27.65 compared equal, the 375.3 row could not
    // detect double-precision centring.
    EXPECT_NE(static_cast<CGFloat>(27.65f), 27.65) << "the single-precision case tells the two apart";
}

TEST_F(BannerTest, EveryAdIsAnnouncedToThePage)
{
    launchAndLoad();
    controller()->showBanner();
    banner.take();
    // Every placed ad, not just the first, logs "banner ok" and calls the page back with true.
    for (int ad = 1; ad <= 3; ++ad) {
        SCOPED_TRACE("ad " + std::to_string(ad));
        ASSERT_TRUE(view()->placeAd());
        EXPECT_THAT(banner.take(), ElementsAre("log banner ok", "js window.bannerCallback(true)"));
        EXPECT_TRUE(flags().bannerShown);
    }
}

TEST_F(BannerTest, HidingBeforeTheFirstAdChangesNothing)
{
    launchAndLoad();
    controller()->showBanner();
    auto const made = view();
    banner.take();

    // Hiding before any ad has been placed neither removes the view nor clears bannerRequested, so
    // the following showBanner is still dropped.
    controller()->hideBanner();
    controller()->showBanner();
    EXPECT_THAT(banner.take(), IsEmpty());
    EXPECT_EQ(view(), made) << "the view stays";
    EXPECT_EQ(made->superview(), controller()->view());
    EXPECT_TRUE(flags().bannerRequested);

    made->placeAd();
    EXPECT_THAT(banner.take(), ElementsAre("log banner ok", "js window.bannerCallback(true)"));
}

// Captureless lambdas convert to plain function pointers, so both ways of removing the banner
// share one table.
TEST_F(BannerTest, HidingAndTheCloseButtonRemoveAShownBannerAlike)
{
    struct Case {
        char const* name;
        void (*remove)(MainViewController&, MediationBannerView&);
    } const cases[] = {
        { "hideBanner", [](MainViewController& c, MediationBannerView&) { c.hideBanner(); } },
        { "close button", [](MainViewController&, MediationBannerView& b) { b.tapCloseButton(); } },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Process fresh;
        // The fixture registered its recorder with its own process; the fresh one needs it added
        // here and removed before it goes out of scope.
        fresh.observers().add(&banner);
        launchAndLoad();
        showOneAd();
        // weak_ptr watches for destruction without keeping the view alive itself.
        std::weak_ptr<MediationBannerView> const watch = view();

        c.remove(*controller(), *view());
        // Removal comes first, then the page is told false; both flags are cleared, so a later
        // showBanner makes a brand-new view.
        EXPECT_THAT(banner.take(), ElementsAre("removed", "js window.bannerCallback(false)"));
        EXPECT_TRUE(watch.expired()) << "removed and destroyed";
        EXPECT_EQ(view(), nullptr);
        EXPECT_FALSE(flags().bannerShown);
        EXPECT_FALSE(flags().bannerRequested);

        controller()->hideBanner();
        EXPECT_THAT(banner.take(), IsEmpty()) << "a second hide tells nothing";

        controller()->showBanner();
        // The default setup's screen is 320 wide, so the new banner's x is (320 - 320) / 2 = 0.
        EXPECT_THAT(banner.take(), ElementsAre("log request banner", std::string("create ") + kPhoneMain, "frame 0 64 320 50"))
            << "a new request creates a new view";
        fresh.observers().remove(&banner);
    }
}

// The close button comes with an ad; the orders around it: a close after an ad
// (then hide, show, and a close of the new banner), and a close that finds no ad.
TEST_F(BannerTest, TheCloseButtonAfterAnAdEndsTheBannerAndANewOneStartsAfresh)
{
    launchAndLoad();
    controller()->showBanner();
    auto const first = view();
    // tapCloseButton reports false when no ad has been placed and leaves the view showing.
    EXPECT_FALSE(first->tapCloseButton()) << "no ad yet: nothing to close";
    EXPECT_FALSE(first->isHidden());
    banner.take();

    showOneAd();
    EXPECT_EQ(view(), first);
    EXPECT_TRUE(first->tapCloseButton());
    EXPECT_THAT(banner.take(), ElementsAre("removed", "js window.bannerCallback(false)"));
    EXPECT_FALSE(flags().bannerShown);
    EXPECT_FALSE(flags().bannerRequested);

    controller()->hideBanner();
    EXPECT_THAT(banner.take(), IsEmpty());
    controller()->showBanner();
    auto const second = view();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->isHidden());
    EXPECT_FALSE(second->tapCloseButton());
    EXPECT_TRUE(second->placeAd());
    EXPECT_TRUE(flags().bannerShown);
    banner.take();
    EXPECT_TRUE(second->tapCloseButton());
    EXPECT_THAT(banner.take(), ElementsAre("removed", "js window.bannerCallback(false)"));
    EXPECT_EQ(view(), nullptr);
}

// A pointer to member function picks the request; it is called through .* further down.
TEST_F(BannerTest, ATabletUsesThePhoneKeys)
{
    struct Case {
        char const* name;
        void (MainViewController::*request)();
        char const* key;
    } const cases[] = {
        { "showBanner", &MainViewController::showBanner, kPhoneMain },
        { "showBannerTest", &MainViewController::showBannerTest, kPhoneTest },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Process fresh;
        launchAndLoad(ShellSetup::tablet());
        (*controller().*c.request)();
        ASSERT_TRUE(view());
        EXPECT_EQ(view()->slotKey(), c.key);
    }
}

TEST_F(BannerTest, TheOtherCallbacksChangeNothing)
{
    launchAndLoad();
    controller()->showBanner();
    auto const made = view();
    // A load failure adds nothing: the expected lines are only those from the request itself, and
    // bannerShown stays false.
    made->failLoad("no fill");
    EXPECT_THAT(banner.take(), ElementsAre("log request banner", std::string("create ") + kPhoneMain, "frame 0 64 320 50"));
    EXPECT_FALSE(flags().bannerShown);

    ASSERT_TRUE(made->placeAd());
    banner.take();
    EXPECT_TRUE(made->click());
    ASSERT_TRUE(made->landingPage());
    EXPECT_EQ(controller()->presentedViewController(), made->landingPage()) << "the landing page opens from the controller";
    made->shareLandingPage("http://example.com/");
    made->closeLandingPage();
    EXPECT_EQ(controller()->presentedViewController(), nullptr);
    EXPECT_THAT(banner.take(), IsEmpty());
    EXPECT_TRUE(flags().bannerRequested);
    EXPECT_TRUE(flags().bannerShown);
    // The controller presents its own banner's content and declines download confirmation.
    EXPECT_EQ(controller()->viewControllerForPresentingBanner(*made), controller());
    EXPECT_FALSE(controller()->bannerViewShouldConfirmDownload(*made));
}

// Destroys a controller made apart from the application (its queue would keep it).
void destroy(std::shared_ptr<MainViewController>& controller, std::shared_ptr<UIWindow>& window)
{
    std::dynamic_pointer_cast<MainCommandQueue>(controller->commandQueue())->setCtrl(nullptr);
    window.reset();
    std::weak_ptr<MainViewController> const watch = controller;
    controller.reset();
    ASSERT_TRUE(watch.expired());
}

// Delegates that are not the controller.
struct Elsewhere final : MediationBannerViewDelegate, LandingPageBrowserDelegate {
    std::shared_ptr<UIViewController> viewControllerForPresentingBanner(MediationBannerView&) override { return nullptr; }
    void bannerViewDidReceiveAd(MediationBannerView&) override { }
    void bannerViewDidClose(MediationBannerView&) override { }
    bool bannerViewShouldConfirmDownload(MediationBannerView&) override { return false; }
    void bannerViewDidStartRequest(MediationBannerView&) override { }
    void bannerViewDidFailToReceiveAd(MediationBannerView&, NSError const&) override { }
    void bannerViewDidClick(MediationBannerView&) override { }
    void browserWillAppear(MediationBannerView&) override { }
    void browserDidAppear(MediationBannerView&) override { }
    void browserWillClose(MediationBannerView&) override { }
    void browserDidClose(MediationBannerView&) override { }
    void browserDidShare(MediationBannerView&, std::string_view) override { }
};

// `kept` keeps the view alive past the controller. A banner still up has both delegates cleared
// when the controller is destroyed. One hidden and given to Elsewhere keeps its new delegates.
TEST_F(BannerTest, DestructionDetachesALiveBannerAndTouchesNoHiddenOne)
{
    for (bool const hidden : { false, true }) {
        SCOPED_TRACE(hidden ? "after hideBanner" : "banner up");
        Process fresh;
        auto window = UIWindow::initWithFrame(CGRectMake(0, 0, 320, 568));
        auto made = alloc_init<MainViewController>();
        window->setRootViewController(made);
        made->showBanner();
        std::shared_ptr<MediationBannerView> const kept = made->adBannerView();
        ASSERT_TRUE(kept->placeAd());
        auto const elsewhere = std::make_shared<Elsewhere>();
        if (hidden) {
            made->hideBanner();
            kept->setDelegate(elsewhere);  // the view lives on with someone else
            kept->setBrowserDelegate(elsewhere);
        }

        destroy(made, window);
        if (hidden) {
            EXPECT_EQ(kept->delegate(), elsewhere) << "a banner that was hidden is not touched";
            EXPECT_EQ(kept->browserDelegate(), elsewhere);
        } else {
            EXPECT_EQ(kept->delegate(), nullptr);
            EXPECT_EQ(kept->browserDelegate(), nullptr);
        }
    }
}

} // namespace
