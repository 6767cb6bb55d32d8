#include "Plugins/PWKSplashScreen.h"
#include "platform/UIKit/UIActivityIndicatorView.h"
#include "platform/UIKit/UIImageView.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/container/PWKCommandQueue.h"
#include "platform/process/Process.h"
#include "shell/MainViewController.h"
#include "sim/LaunchedShell.h"
#include "sim/ShellSetup.h"
#include "tests/platform/RecordingObserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

// A 320 × 568 phone whose package holds the launch image it asks for; the
// container does not know the plug-in.
ShellSetup phoneWithImage() { return ShellSetup::phone().withImage("Default-568h", { 320, 568 }); }
// The same phone whose container makes the plug-in while the view loads: the
// launch of most tests.
ShellSetup phoneWithPlugin() { return phoneWithImage().withLaunchImagePlugin(); }

// A fresh process with the shell launched as `setup` says. Everything it
// shows is recorded in `events`.
struct Shell {
    explicit Shell(ShellSetup const& setup = phoneWithPlugin())
        : launched(setup, &events)
    {
    }

    static std::shared_ptr<MainViewController> controller() { return LaunchedShell::controller(); }
    // The plug-in, without making it.
    static std::shared_ptr<PWKSplashScreen> plugin() { return LaunchedShell::launchImagePlugin(); }
    static std::shared_ptr<UIImageView> imageView()
    {
        auto const splash = plugin();
        return splash ? splash->imageView() : nullptr;
    }
    static bool covered() { return imageView() != nullptr; }
    static bool takesTouches() { return controller()->view()->isUserInteractionEnabled(); }

    // The page-loaded notification, as the web view sends it; nothing queued runs.
    static void pageLoaded() { controller()->webView()->pageDidFinishLoading(); }
    // The page calls `action` of the launch-image service; nothing queued runs.
    static void exec(char const* action, std::optional<std::string> callbackId = std::nullopt)
    {
        controller()->commandQueue()->execute(
            PWKInvokedCommand { std::move(callbackId), ShellSetup::kLaunchImageService, action, nlohmann::json::array() });
    }

    void runDue() { launched.runDue(); }
    void advance(nanoseconds delta) { process.mainQueue().advanceBy(delta); }
    void settle() { ASSERT_TRUE(process.mainQueue().runUntilEmpty().ended()); }

    RecordingObserver events;
    LaunchedShell launched;
    Process& process = launched.process();
};

TEST(LaunchImagePlugin, CoversFromTheStartWithTouchesOff)
{
    Shell shell;
    ASSERT_TRUE(Shell::covered());
    EXPECT_EQ(Shell::imageView()->superview(), Shell::controller()->view());
    EXPECT_FALSE(Shell::takesTouches());
    EXPECT_FALSE(Shell::controller()->webView()->receivesTouches());
}

// Settings → fade: the time from the page load to the start of the fade (the
// views go to alpha 0) and the fade's length (until the views are taken down).
TEST(LaunchImagePlugin, FadeFollowsTheSettings)
{
    struct Case {
        char const* name;
        std::optional<char const*> fade, duration, delay;
        bool atOnce;  // destroyed inside the page-loaded handler
        nanoseconds wait, length;
    } const cases[] = {
        { "defaults: 3 s fade on a later turn", {}, {}, {}, false, 0s, 3s },
        { "2 is taken in s", {}, "2", {}, false, 1s, 2s },
        { "2.5 s: the 0.5 s wait is truncated", {}, "2.5", {}, false, 0s, 2500ms },
        // 0.03 s in 32-bit float is 0.0299999993 s.
        { "30 is 30 ms", {}, "30", {}, false, 2s, 29'999'999ns },
        { "29 is 29 s", {}, "29", {}, false, 0s, 29s },
        { "delay 2500, fade 1000: gone after 2 s", {}, "1000", "2500", false, 1s, 1s },
        { "delay 0: the negative wait gives 0", {}, {}, "0", false, 0s, 3s },
        { "duration 0: zero-length transition after 3 s", {}, "0", {}, false, 3s, 0s },
        { "fade off: zero-length transition after 3 s", "false", "5000", {}, false, 3s, 0s },
        { "a negative duration is multiplied too", {}, "-1", "0", false, 1s, 0s },
        { "fade off, delay 0: at once", "false", "5000", "0", true, 0s, 0s },
        { "duration 0, delay 0: at once", {}, "0", "0", true, 0s, 0s },
        { "a duration that is not a number, delay 0: at once", {}, "soon", "0", true, 0s, 0s },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ShellSetup setup = phoneWithPlugin();
        if (c.fade)
            setup.withPreference("FadeSplashScreen", *c.fade);
        if (c.duration)
            setup.withPreference("FadeSplashScreenDuration", *c.duration);
        if (c.delay)
            setup.withPreference("SplashScreenDelay", *c.delay);
        Shell shell(setup);
        ASSERT_TRUE(Shell::covered());

        Shell::pageLoaded();
        if (c.atOnce) {
            EXPECT_FALSE(Shell::covered()) << "inside the handler";
            EXPECT_TRUE(Shell::takesTouches());
            continue;
        }
        auto const imageView = Shell::imageView();
        ASSERT_TRUE(imageView) << "never inside the handler";
        EXPECT_EQ(imageView->alpha(), 1);

        if (c.wait > 0s) {
            shell.advance(c.wait - 1ns);
            EXPECT_EQ(imageView->alpha(), 1) << "still waiting";
            shell.advance(1ns);
        } else {
            shell.runDue();
        }
        if (c.length > 0s) {
            EXPECT_EQ(imageView->alpha(), 0) << "the fade has started";
            EXPECT_EQ(Shell::imageView(), imageView);
            shell.advance(c.length - 1ns);
            EXPECT_EQ(Shell::imageView(), imageView) << "still fading";
            EXPECT_FALSE(Shell::takesTouches());
            shell.advance(1ns);
        }
        EXPECT_FALSE(Shell::covered()) << "gone when the fade ends";
        EXPECT_EQ(imageView->superview(), nullptr);
        EXPECT_TRUE(Shell::takesTouches());
    }
}

TEST(LaunchImagePlugin, HugeDelayWaitsAsLongAsTheClockCounts)
{
    for (char const* delay : { "1e30", "3e38", "1e39" }) {
        SCOPED_TRACE(delay);
        Shell shell(phoneWithPlugin().withPreference("SplashScreenDelay", delay));
        Shell::pageLoaded();
        shell.advance(1'000'000s);
        EXPECT_TRUE(Shell::covered());
        EXPECT_EQ(Shell::imageView()->alpha(), 1);
    }
}

TEST(LaunchImagePlugin, AutoHideReadAsABoolean)
{
    struct Case {
        char const* name;
        std::optional<char const*> value;
        bool hides;
    } const cases[] = {
        { "false", "false", false }, { "no", "no", false }, { "0", "0", false }, { "empty", "", false },
        { "true", "true", true }, { "yes", "YES", true }, { "1", "1", true }, { "missing", {}, true },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ShellSetup setup = phoneWithPlugin();
        if (c.value)
            setup.withPreference("AUTOHIDEsplashscreen", *c.value);  // any letter case is found
        Shell shell(setup);
        Shell::pageLoaded();
        shell.settle();
        Shell::pageLoaded();
        shell.settle();
        EXPECT_EQ(Shell::covered(), !c.hides);
        if (c.hides)
            continue;
        Shell::exec("hide");
        EXPECT_FALSE(Shell::covered()) << "\"hide\" still removes it";
        EXPECT_TRUE(Shell::takesTouches());
    }
}

TEST(LaunchImagePlugin, HideRemovesTheViewsAtOnceAndPendingFadesChangeNothing)
{
    struct Case {
        char const* name;
        bool pageLoaded;
        nanoseconds hideAt;
    } const cases[] = {
        { "while covering", false, 0s },
        { "while the fade waits", true, 1s },  // fade 1000 ms after 2 s
        { "while the fade runs", true, 2500ms },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Shell shell(phoneWithPlugin().withPreference("FadeSplashScreenDuration", "1000"));
        if (c.pageLoaded)
            Shell::pageLoaded();
        shell.advance(c.hideAt);
        ASSERT_TRUE(Shell::covered());

        std::size_t const mark = shell.events.mark();
        Shell::exec("hide", "cb1");
        EXPECT_FALSE(Shell::covered()) << "inside the action";
        EXPECT_TRUE(Shell::takesTouches());
        shell.settle();
        Shell::exec("hide");
        shell.settle();
        EXPECT_EQ(shell.events.since(mark), (std::vector<std::string> { "removed", "removed", "touches on" }))
            << "no result, nothing from the fades, nothing from the second hide";
        EXPECT_TRUE(shell.process.faults().empty());
    }
}

TEST(LaunchImagePlugin, ShowWhileCoveringDoesNothing)
{
    Shell shell;
    auto const imageView = Shell::imageView();
    std::size_t const mark = shell.events.mark();
    Shell::exec("show", "cb1");
    shell.runDue();
    EXPECT_EQ(Shell::imageView(), imageView);
    EXPECT_TRUE(shell.events.since(mark).empty());
}

TEST(LaunchImagePlugin, ShowAfterTheFadeCoversAgainUntilTheNextPageLoad)
{
    Shell shell(phoneWithPlugin().withPreference("FadeSplashScreenDuration", "1000").withPreference("SplashScreenDelay", "1000"));
    Shell::pageLoaded();
    shell.settle();
    ASSERT_FALSE(Shell::covered());

    Shell::exec("show");
    ASSERT_TRUE(Shell::covered());
    EXPECT_FALSE(Shell::takesTouches());
    shell.advance(10s);
    EXPECT_TRUE(Shell::covered()) << "stays until hidden";

    Shell::pageLoaded();  // a navigation or a reload
    shell.advance(1s);
    EXPECT_FALSE(Shell::covered());
    EXPECT_TRUE(Shell::takesTouches());
}

TEST(LaunchImagePlugin, ShowDoesNotCancelAPendingFade)
{
    Shell shell;
    Shell::pageLoaded();
    Shell::exec("show");
    shell.settle();
    EXPECT_FALSE(Shell::covered()) << "the fade went on";
    EXPECT_TRUE(Shell::takesTouches());

    Shell::exec("show");
    EXPECT_FALSE(Shell::covered()) << "visibility is still true: nothing to do";
    Shell::pageLoaded();  // visibility false again; the fade finds no views
    shell.settle();
    Shell::exec("show");
    EXPECT_TRUE(Shell::covered());
}

TEST(LaunchImagePlugin, APendingFadeRemovesViewsMadeAfterIt)
{
    // Two page loads, each with a fade of 1 s after 2 s; between them a "show"
    // keeps the visibility true, so the second page load queues its fade while
    // the first is pending. The first fade takes the views down, "show" puts new
    // ones up, and the second fade takes those down.
    Shell shell(phoneWithPlugin().withPreference("FadeSplashScreenDuration", "1000"));
    Shell::pageLoaded();
    shell.advance(500ms);
    Shell::exec("show");
    Shell::pageLoaded();  // visibility false again: the second fade
    shell.advance(2500ms);
    ASSERT_FALSE(Shell::covered()) << "the first fade ended at 3 s";
    Shell::exec("show");
    auto const imageView = Shell::imageView();
    ASSERT_TRUE(imageView);
    shell.settle();
    EXPECT_EQ(imageView->superview(), nullptr) << "the second fade acts on views made after it was queued";
    EXPECT_TRUE(Shell::takesTouches());
}

// A fade queued before a "hide" never acts after that hide, whatever comes
// between: after "show" the image stays until the next "hide" or a fade queued
// after the show (here the next page load's).
TEST(LaunchImagePlugin, ShowAfterHideOutlivesEveryFadeQueuedBeforeTheHide)
{
    struct Case {
        char const* name;
        ShellSetup setup;
        bool pageLoadFirst;
        nanoseconds showAfter;  // from the hide
        int hides;              // "hide" then "show", this many times
    } const cases[] = {
        { "hide, then show while the hide's own fade runs", phoneWithPlugin(), false, 1s, 1 },
        { "hide, then show at once", phoneWithPlugin(), false, 0s, 1 },
        { "page load, hide, then show while both fades run", phoneWithPlugin(), true, 1s, 1 },
        { "page load, hide, then show while the page load's fade waits",
            phoneWithPlugin().withPreference("FadeSplashScreenDuration", "1000"), true, 500ms, 1 },
        { "hide, then show while the hide's fade waits (delay 5000)", phoneWithPlugin().withPreference("SplashScreenDelay", "5000"),
            false, 1s, 1 },
        { "hide and show twice", phoneWithPlugin().withPreference("SplashScreenDelay", "5000"), true, 500ms, 2 },
    };
    enum class Then { hide, pageLoad };
    for (Case const& c : cases) {
        for (Then const then : { Then::hide, Then::pageLoad }) {
            SCOPED_TRACE(std::string(c.name) + (then == Then::hide ? ", then hide" : ", then a page load"));
            Shell shell(c.setup);
            if (c.pageLoadFirst) {
                Shell::pageLoaded();
                shell.advance(500ms);
            }
            for (int round = 0; round < c.hides; ++round) {
                Shell::exec("hide");
                shell.advance(c.showAfter);
                Shell::exec("show");
            }
            auto const imageView = Shell::imageView();
            ASSERT_TRUE(imageView);
            shell.advance(60s);
            EXPECT_EQ(Shell::imageView(), imageView) << "no earlier fade takes it down";
            EXPECT_EQ(imageView->alpha(), 1) << "nor makes it transparent";
            EXPECT_FALSE(Shell::takesTouches());

            if (then == Then::hide) {
                Shell::exec("hide");
                EXPECT_FALSE(Shell::covered()) << "the next hide removes it at once";
            } else {
                Shell::pageLoaded();
                EXPECT_TRUE(Shell::covered()) << "the page load fades it";
                shell.settle();
            }
            EXPECT_FALSE(Shell::covered());
            EXPECT_TRUE(Shell::takesTouches());
            EXPECT_TRUE(shell.process.faults().empty());
        }
    }
}

// The fade's transition reports that it did not finish (another animation cut
// it short): the views go all the same, so that the page takes touches again.
TEST(LaunchImagePlugin, UnfinishedFadeStillTakesTheViewsDown)
{
    Shell shell;
    Shell::pageLoaded();
    UIView::interruptNextTransition();
    shell.advance(3s);
    EXPECT_FALSE(Shell::covered());
    EXPECT_TRUE(Shell::takesTouches());
    EXPECT_EQ(shell.events.count("removed"), 2) << "the image and the spinner";
}

// "show" after "hide" covers the page again, and what takes the image down at
// start takes it down again.
TEST(LaunchImagePlugin, ShowAfterHideCoversAgainAndGoesAsUsual)
{
    struct Case {
        char const* name;
        bool byHide;  // otherwise by a page load and its fade
    } const cases[] = { { "the next hide", true }, { "the next page load", false } };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Shell shell;
        Shell::exec("hide");
        shell.settle();
        Shell::exec("show");
        ASSERT_TRUE(Shell::covered());
        EXPECT_FALSE(Shell::takesTouches());

        if (c.byHide)
            Shell::exec("hide");
        else
            Shell::pageLoaded();
        shell.settle();
        EXPECT_FALSE(Shell::covered());
        EXPECT_TRUE(Shell::takesTouches());
        EXPECT_TRUE(shell.process.faults().empty());
    }
}

TEST(LaunchImagePlugin, LazyPluginCoversFromItsFirstAction)
{
    Shell shell(phoneWithImage().withLaunchImagePlugin(/*lazy=*/true));
    EXPECT_FALSE(Shell::plugin());
    EXPECT_TRUE(Shell::takesTouches());
    Shell::pageLoaded();
    shell.settle();

    Shell::exec("show");
    ASSERT_TRUE(Shell::covered()) << "the start hook covers; \"show\" adds nothing";
    shell.advance(60s);
    EXPECT_TRUE(Shell::covered()) << "the page load before it does not count";
    Shell::pageLoaded();
    shell.settle();
    EXPECT_FALSE(Shell::covered());
}

TEST(LaunchImagePlugin, LazyPluginMadeByHideIsGoneWithinTheCall)
{
    Shell shell(phoneWithImage().withLaunchImagePlugin(/*lazy=*/true));
    std::size_t const mark = shell.events.mark();
    Shell::exec("hide");
    EXPECT_TRUE(Shell::plugin());
    EXPECT_FALSE(Shell::covered());
    EXPECT_TRUE(Shell::takesTouches());
    shell.settle();
    EXPECT_EQ(shell.events.since(mark),
        (std::vector<std::string> { "touches off", "image Default-568h found", "frame 0 0 320 568", "removed", "removed", "touches on" }));
}

// A plug-in of its own beside the container's: the queued fade keeps it alive
// until the fade has run; the transition does not.
TEST(LaunchImagePlugin, FadeOwnsThePluginUntilItRunsAndTheTransitionDoesNot)
{
    Shell shell(phoneWithImage());
    auto plugin = std::make_shared<PWKSplashScreen>();
    plugin->setViewController(Shell::controller());
    plugin->setCommandDelegate(Shell::controller()->commandDelegate());
    plugin->pluginInitialize();
    auto const imageView = plugin->imageView();
    ASSERT_TRUE(imageView);
    std::weak_ptr<PWKSplashScreen> const weak = plugin;

    Shell::pageLoaded();
    plugin = nullptr;
    EXPECT_FALSE(weak.expired()) << "held by the queued fade";

    shell.runDue();
    EXPECT_TRUE(weak.expired()) << "released once the fade has run";
    EXPECT_EQ(imageView->alpha(), 0);

    shell.settle();
    EXPECT_EQ(imageView->superview(), Shell::controller()->view()) << "the completion finds no plug-in";
    EXPECT_FALSE(Shell::takesTouches());
    EXPECT_TRUE(shell.process.faults().empty());
}

} // namespace
