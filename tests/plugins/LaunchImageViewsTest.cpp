/*
 * Tests how the splash-screen plug-in puts a launch image and a spinner over a container view
 * controller's view, follows that view's size, and takes both down again. Each test builds a
 * Harness, which loads the splash-screen extension, applies a ShellSetup for the device, package
 * images and preferences, makes a TurningWindow, and attaches a PWKSplashScreen to its controller.
 * The test then calls createViews, hideViews or destroyViews, or resizes the view. It checks the
 * subviews, the rotation switch, the frame and bounds observation, and the lines the
 * RecordingObserver collected. The observer is added last, so anything logged during set-up and
 * start-up is left out of `events`.
 */
#include "Plugins/PWKSplashScreen.h"
#include "Plugins/PWKViewController+SplashScreen.h"
#include "platform/UIKit/UIActivityIndicatorView.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIImage.h"
#include "platform/UIKit/UIImageView.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/container/PWKViewController.h"
#include "platform/process/Process.h"
#include "sim/ShellSetup.h"
#include "tests/plugins/TurningWindow.h"
#include "tests/platform/RecordingObserver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A 320 × 568 phone whose package holds the launch image it asks for.
ShellSetup phoneWithImage() { return ShellSetup::phone().withImage("Default-568h", { 320, 568 }); }

// A fresh process set up as `setup` says (the container does not know the
// plug-in), a key window whose root view controller is a container view
// controller, and the plug-in attached to it: started, but with its views taken
// down again; unless not `started`, so that `hideViews` and `destroyViews` do
// nothing. What happens from then on is recorded in `events`.
struct Harness {
    explicit Harness(ShellSetup const& setup = phoneWithImage(), bool started = true)
    {
        // Adds the splash screen's rotation switch to the container class, so the controller's
        // shouldAutorotate answers SplashScreen::setEnabledAutorotation in the tests below.
        SplashScreen::load();
        setup.apply();
        host = std::make_unique<TurningWindow>();
        controller = host->controller;
        plugin = std::make_shared<PWKSplashScreen>();
        plugin->setViewController(controller);
        plugin->setCommandDelegate(controller->commandDelegate());
        // destroyViews takes down whatever pluginInitialize put up, so a started test begins with
        // only the web view in the controller's view; CreateCoversTheView relies on that when it
        // counts exactly three subviews.
        if (started) {
            plugin->pluginInitialize();
            plugin->destroyViews();
        }
        process.observers().add(&events);
    }
    // The destructor body runs before any member is destroyed, so `events` leaves the process's
    // observer list while both still exist.
    ~Harness() { process.observers().remove(&events); }

    std::shared_ptr<UIView> view() const { return controller->view(); }
    // Both key paths must be observed to count as watched; destroyViews is checked separately to
    // end both.
    bool watched() const { return view()->isObserved(plugin.get(), "frame") && view()->isObserved(plugin.get(), "bounds"); }
    void resize(CGFloat width, CGFloat height) const
    {
        // Frame and bounds are set one after the other, so a watching plug-in gets two reports per
        // resize; MissingImageWarnsEachTimeWithoutLookingAgain counts on exactly two.
        view()->setFrame(CGRectMake(0, 0, width, height));
        view()->setBounds(CGRectMake(0, 0, width, height));
    }

    // Declared first, so it is built before and torn down after every other member.
    Process process;
    RecordingObserver events;
    std::unique_ptr<TurningWindow> host;
    std::shared_ptr<TurningWindow::Controller> controller;
    std::shared_ptr<PWKSplashScreen> plugin;
};

TEST(LaunchImageViews, CreateCoversTheViewAndDestroyUndoesIt)
{
    Harness h;
    // The 320 × 568 phone asks for "Default-568h", and the image view's frame covers the whole
    // view at 0, 0, 320 × 568.
    h.plugin->createViews();

    auto const imageView = h.plugin->imageView();
    auto const spinner = h.plugin->activityView();
    ASSERT_TRUE(imageView && spinner);
    std::vector<std::shared_ptr<UIView>> const& subviews = h.view()->subviews();
    // Exactly three subviews: createViews adds the image and the spinner above the web view and
    // nothing else.
    ASSERT_EQ(subviews.size(), 3u);
    EXPECT_EQ(subviews[0], h.controller->webView()) << "the web view stays at the back";
    EXPECT_EQ(subviews[1], imageView);
    EXPECT_EQ(subviews[2], spinner) << "the spinner in front of the image";
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(spinner->autoresizingMask(), 45u);
    EXPECT_FALSE(h.controller->webView()->receivesTouches());
    EXPECT_TRUE(h.watched());
    EXPECT_EQ(imageView->image()->name(), "Default-568h");
    EXPECT_EQ(imageView->frame(), CGRectMake(0, 0, 320, 568));
    EXPECT_EQ(h.plugin->curImageName(), "Default-568h");

    // Destroying drops both views and the image name, leaves the web view alone in the view, gives
    // it touches back and ends both observations.
    h.plugin->destroyViews();
    EXPECT_FALSE(h.plugin->imageView() || h.plugin->activityView() || h.plugin->curImageName());
    EXPECT_EQ(h.view()->subviews().size(), 1u);
    EXPECT_TRUE(h.controller->webView()->receivesTouches());
    EXPECT_FALSE(h.view()->isObserved(h.plugin.get(), "frame") || h.view()->isObserved(h.plugin.get(), "bounds"));
    EXPECT_TRUE(h.process.faults().empty());
}

TEST(LaunchImageViews, RotationSwitchGoesByDeviceClassAndComesBackOnEveryDevice)
{
    // switchWhileShown is the value createViews leaves in the rotation switch. In this table it is
    // true only for the 736-point phone and the tablet; it is false for the smaller phones and for
    // a device with no idiom.
    struct Case {
        char const* name;
        std::optional<UIUserInterfaceIdiom> idiom;
        CGSize screen;
        bool switchWhileShown;
    } const cases[] = {
        { "480-point phone", UIUserInterfaceIdiomPhone, { 320, 480 }, false },
        { "568-point phone", UIUserInterfaceIdiomPhone, { 320, 568 }, false },
        { "667-point phone", UIUserInterfaceIdiomPhone, { 375, 667 }, false },
        { "812-point phone", UIUserInterfaceIdiomPhone, { 375, 812 }, false },
        { "device without an idiom", std::nullopt, { 320, 568 }, false },
        { "736-point phone", UIUserInterfaceIdiomPhone, { 414, 736 }, true },
        { "tablet", UIUserInterfaceIdiomPad, { 768, 1024 }, true },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ShellSetup device = phoneWithImage();
        device.idiom = c.idiom;
        device.screen = c.screen;
        Harness h(device);
        // Start from the other answer so that every set shows.
        SplashScreen::setEnabledAutorotation(*h.controller, !c.switchWhileShown);
        h.plugin->createViews();
        EXPECT_EQ(SplashScreen::enabledAutorotation(*h.controller), c.switchWhileShown);
        // The switch is set to false here so that the true read after destroyViews can only come
        // from destroyViews, not from the value createViews left.
        SplashScreen::setEnabledAutorotation(*h.controller, false);
        h.plugin->destroyViews();
        EXPECT_TRUE(SplashScreen::enabledAutorotation(*h.controller)) << "back to the controller's default answer";
    }
}

TEST(LaunchImageViews, SpinnerStyleFollowsTopActivityIndicator)
{
    // Only the exact spellings "whiteLarge" and "white" choose another style; other letter case,
    // another word, an empty string or no preference all give gray.
    struct Case {
        char const* name;
        std::optional<char const*> value;
        UIActivityIndicatorViewStyle style;
    } const cases[] = {
        { "whiteLarge", "whiteLarge", UIActivityIndicatorViewStyleWhiteLarge },
        { "white", "white", UIActivityIndicatorViewStyleWhite },
        { "gray", "gray", UIActivityIndicatorViewStyleGray },
        { "letter case counts", "WhiteLarge", UIActivityIndicatorViewStyleGray },
        { "letter case counts for white too", "WHITE", UIActivityIndicatorViewStyleGray },
        { "anything else", "blue", UIActivityIndicatorViewStyleGray },
        { "empty", "", UIActivityIndicatorViewStyleGray },
        { "missing", std::nullopt, UIActivityIndicatorViewStyleGray },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ShellSetup setup = phoneWithImage();
        if (c.value)
            setup.withPreference("TopActivityIndicator", *c.value);
        Harness h(setup);
        h.plugin->createViews();
        EXPECT_EQ(h.plugin->activityView()->activityIndicatorViewStyle(), c.style);
    }
}

TEST(LaunchImageViews, ShowSplashScreenSpinnerDecidesWhetherTheSpinnerIsInTheView)
{
    struct Case {
        char const* name;
        std::optional<char const*> value;
        // Only "false", "no", "0" and an empty string keep the spinner out of the view; "true",
        // "yes", "1" and a missing preference put it in. The plug-in keeps a turning spinner
        // either way.
        bool inView;
    } const cases[] = {
        { "false", "false", false }, { "no", "no", false }, { "0", "0", false }, { "empty", "", false },
        { "true", "true", true }, { "yes", "yes", true }, { "1", "1", true }, { "missing", std::nullopt, true },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ShellSetup setup = phoneWithImage();
        if (c.value)
            setup.withPreference("showsplashSCREENspinner", *c.value);  // any letter case is found
        Harness h(setup);
        h.plugin->createViews();
        auto const spinner = h.plugin->activityView();
        ASSERT_TRUE(spinner);
        EXPECT_EQ(spinner->superview() == h.view(), c.inView);
        EXPECT_TRUE(spinner->isAnimating()) << "kept and turning either way";
        EXPECT_EQ(h.plugin->imageView()->superview(), h.view()) << "the image is up either way";
        h.plugin->destroyViews();
        EXPECT_TRUE(h.process.faults().empty());
    }
}

TEST(LaunchImageViews, SpinnerStaysCentredWhenTheViewTurns)
{
    Harness h;
    h.plugin->createViews();
    auto const spinner = h.plugin->activityView();
    // The spinner sits at the centre of the view: half of 320 × 568 is 160, 284.
    EXPECT_EQ(spinner->center(), CGPointMake(160, 284));
    CGSize const size = spinner->frame().size;

    // Turning the view to 568 × 320 moves the centre to 284, 160 while the spinner keeps its size.
    h.resize(568, 320);
    EXPECT_EQ(spinner->center(), CGPointMake(284, 160));
    EXPECT_EQ(spinner->frame().size, size);
}

TEST(LaunchImageViews, ResizeWithTheSameNamePlacesAgainWithoutLoading)
{
    Harness h(ShellSetup::phone().withImage("Default-568h", { 320, 480 }));
    h.plugin->createViews();
    // A 320 × 480 image in a 320 × 568 view fills by height. The scale is 568 / 480, so the width
    // becomes 320 × 568 / 480 = 1136 / 3, about 378.7.
    EXPECT_EQ(h.plugin->imageView()->frame(), CGRectMake(0, 0, 1136.0 / 3, 568));
    std::size_t const mark = h.events.mark();

    // A 320 × 284 view is wider than the 2 : 3 image, so the image fills by width at scale 320 /
    // 320 = 1, giving 320 × 480. The name stays the same, so no "image " line is recorded.
    h.resize(320, 284);
    std::vector<std::string> const after = h.events.since(mark);
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](std::string const& line) { return line.starts_with("image "); }), 0)
        << "no new look-up";
    // Placed again: the wider view is now filled by width.
    EXPECT_EQ(h.plugin->imageView()->frame(), CGRectMake(0, 0, 320, 480));
    EXPECT_EQ(h.plugin->imageView()->image()->name(), "Default-568h");
}

TEST(LaunchImageViews, TurningATabletLoadsTheOtherImage)
{
    // A tablet whose package holds one image per orientation; the portrait image is chosen first.
    Harness h(ShellSetup::tablet().withImage("Default-Portrait", { 768, 1024 }).withImage("Default-Landscape", { 1024, 768 }));
    h.plugin->createViews();
    ASSERT_EQ(h.plugin->imageView()->image()->name(), "Default-Portrait");

    std::size_t const mark = h.events.mark();
    // However many frame and bounds reports the turn gives, the new name is looked up once, and
    // both curImageName and the 1024 × 768 frame follow it.
    UIDevice::currentDevice()->turnTo(UIDeviceOrientationLandscapeLeft);
    EXPECT_EQ(h.plugin->imageView()->image()->name(), "Default-Landscape");
    EXPECT_EQ(h.plugin->curImageName(), "Default-Landscape");
    EXPECT_EQ(h.plugin->imageView()->frame(), CGRectMake(0, 0, 1024, 768));
    std::vector<std::string> const after = h.events.since(mark);
    EXPECT_EQ(std::count(after.begin(), after.end(), "image Default-Landscape found"), 1) << "looked up once, not per report";
}

TEST(LaunchImageViews, MissingImageWarnsEachTimeWithoutLookingAgain)
{
    // The package holds no launch image at all.
    Harness h(ShellSetup::phone());
    h.plugin->createViews();
    std::string const warning = "log WARNING: The splashscreen image named Default-568h was not found";
    EXPECT_EQ(h.events.count(warning), 1);
    EXPECT_EQ(h.events.count("image Default-568h missing"), 1);
    // The name is kept although no image was found, and later reports with that name do not look
    // it up again.
    EXPECT_EQ(h.plugin->curImageName(), "Default-568h");
    EXPECT_FALSE(h.plugin->imageView()->image());
    EXPECT_FALSE(h.view()->isUserInteractionEnabled()) << "the views stay up";

    h.resize(320, 500);  // two reports: frame, then bounds
    // One warning from createViews plus one for each of the two reports makes 3, while the look-up
    // count stays at 1.
    EXPECT_EQ(h.events.count(warning), 3);
    EXPECT_EQ(h.events.count("image Default-568h missing"), 1);
}

TEST(LaunchImageViews, NothingChangesWhileNotStarted)
{
    // Not started: createViews still puts the views up, but hideViews and destroyViews then leave
    // everything as it is and record nothing.
    Harness h(phoneWithImage(), /*started=*/false);
    h.plugin->createViews();
    // The switch is turned off by hand so that a destroyViews that acted would show by turning it
    // back on.
    SplashScreen::setEnabledAutorotation(*h.controller, false);
    std::size_t const mark = h.events.mark();

    h.plugin->hideViews();
    h.plugin->destroyViews();

    EXPECT_TRUE(h.events.since(mark).empty());
    ASSERT_TRUE(h.plugin->imageView());
    EXPECT_EQ(h.plugin->imageView()->alpha(), 1);
    EXPECT_EQ(h.plugin->activityView()->alpha(), 1);
    EXPECT_EQ(h.plugin->imageView()->superview(), h.view());
    EXPECT_FALSE(h.view()->isUserInteractionEnabled());
    EXPECT_FALSE(SplashScreen::enabledAutorotation(*h.controller));
    EXPECT_TRUE(h.watched());
}

TEST(LaunchImageViews, HideMakesBothViewsTransparentAndKeepsTheRest)
{
    Harness h;
    h.plugin->createViews();
    // Hiding only fades both views to alpha 0: they stay in the view, touches stay off and the
    // view stays watched.
    h.plugin->hideViews();
    EXPECT_EQ(h.plugin->imageView()->alpha(), 0);
    EXPECT_EQ(h.plugin->activityView()->alpha(), 0);
    EXPECT_EQ(h.plugin->imageView()->superview(), h.view());
    EXPECT_FALSE(h.view()->isUserInteractionEnabled());
    EXPECT_TRUE(h.watched());
}

TEST(LaunchImageViews, DestroyTwiceIsSafeAndEndsTheWatchingOnce)
{
    Harness h;
    h.plugin->createViews();
    h.plugin->destroyViews();
    // Everything after the first destroy is counted from here.
    std::size_t const mark = h.events.mark();

    // A second destroy and a hide after it must record no "removed" line and raise no fault, and
    // the resize after them must cause no look-up.
    h.plugin->destroyViews();
    h.plugin->hideViews();
    h.resize(568, 320);  // no longer watched: nothing is looked up or placed

    std::vector<std::string> const after = h.events.since(mark);
    EXPECT_EQ(std::count(after.begin(), after.end(), "removed"), 0);
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](std::string const& line) { return line.starts_with("image "); }), 0);
    EXPECT_TRUE(h.process.faults().empty()) << "the observation is not ended twice";
}

TEST(LaunchImageViews, UnloadedViewIsNotLoadedAgainToUndoTheViews)
{
    Harness h;
    h.plugin->createViews();
    // With the view unloaded, destroyViews must not load it again just to take the views out, yet
    // it still drops its image view.
    h.controller->unloadView();
    h.plugin->destroyViews();
    EXPECT_FALSE(h.controller->isViewLoaded());
    EXPECT_FALSE(h.plugin->imageView());
    EXPECT_TRUE(h.process.faults().empty());
}

} // namespace
