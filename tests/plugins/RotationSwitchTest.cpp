/*
 * Tests the rotation switch that SplashScreen::load adds to the container view controller class.
 * After loading, the container's shouldAutorotate answers a per-controller switch set with
 * setEnabledAutorotation, which reads true while unset. shouldAutorotateDefaultValue and
 * splash_shouldAutorotate give the answer the container's own query gave before loading. Each test
 * uses a fresh Process, and tests that replace PWKViewController::shouldAutorotateImp do so before
 * calling load, because load takes whatever query it finds.
 */
#include "Plugins/PWKViewController+SplashScreen.h"
#include "platform/container/PWKViewController.h"
#include "platform/process/Process.h"
#include "shell/MainViewController.h"

#include <gtest/gtest.h>

namespace {

// A fresh process whose container view controller class has been loaded.
struct Loaded {
    // Members are built before the constructor body runs, so load acts on this object's fresh
    // process.
    Loaded() { SplashScreen::load(); }
    Process process;
};

TEST(RotationSwitch, UnsetSwitchReadsTrue)
{
    Loaded loaded;
    // A new controller with no switch set reads true, and shouldAutorotate follows it.
    auto const controller = alloc_init<PWKViewController>();
    EXPECT_TRUE(SplashScreen::enabledAutorotation(*controller));
    EXPECT_TRUE(controller->shouldAutorotate());
    EXPECT_TRUE(SplashScreen::shouldAutorotateDefaultValue(*controller));
}

TEST(RotationSwitch, ContainerAnswersTheSwitchAndTheDefaultStaysTrue)
{
    Loaded loaded;
    auto const controller = alloc_init<PWKViewController>();
    struct Case {
        char const* name;
        bool enabled;
    } const cases[] = { { "off", false }, { "on again", true }, { "off again", false } };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SplashScreen::setEnabledAutorotation(*controller, c.enabled);
        EXPECT_EQ(SplashScreen::enabledAutorotation(*controller), c.enabled);
        EXPECT_EQ(controller->shouldAutorotate(), c.enabled);
        EXPECT_TRUE(SplashScreen::shouldAutorotateDefaultValue(*controller));
        // After load, splash_shouldAutorotate gives the container's earlier answer, true here,
        // whatever the switch says; before load it answers the switch, as EachProcessLoadsOnce
        // shows.
        EXPECT_TRUE(SplashScreen::splash_shouldAutorotate(*controller));
    }
}

TEST(RotationSwitch, SubclassWithItsOwnAnswerKeepsIt)
{
    Loaded loaded;
    // MainViewController gives its own shouldAutorotate, which answers true whether the switch is
    // absent, off or on.
    auto const controller = alloc_init<MainViewController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->shouldAutorotate()) << "switch absent";
    SplashScreen::setEnabledAutorotation(*controller, false);
    EXPECT_TRUE(controller->shouldAutorotate()) << "switch off";
    EXPECT_TRUE(SplashScreen::shouldAutorotateDefaultValue(*controller));
    SplashScreen::setEnabledAutorotation(*controller, true);
    EXPECT_TRUE(controller->shouldAutorotate()) << "switch on";
}

TEST(RotationSwitch, ControllersHaveSwitchesOfTheirOwn)
{
    Loaded loaded;
    auto const first = alloc_init<PWKViewController>();
    auto const second = alloc_init<PWKViewController>();
    // Turning the first controller's switch off leaves the second controller reading true.
    SplashScreen::setEnabledAutorotation(*first, false);
    EXPECT_FALSE(first->shouldAutorotate());
    EXPECT_TRUE(second->shouldAutorotate());
    EXPECT_TRUE(SplashScreen::enabledAutorotation(*second));
}

TEST(RotationSwitch, LoadingAgainExchangesNothingBack)
{
    Loaded loaded;
    // Two more loads in the same process still leave shouldAutorotate answering the switch and the
    // default at true.
    SplashScreen::load();
    SplashScreen::load();
    auto const controller = alloc_init<PWKViewController>();
    SplashScreen::setEnabledAutorotation(*controller, false);
    EXPECT_FALSE(controller->shouldAutorotate());
    EXPECT_TRUE(SplashScreen::shouldAutorotateDefaultValue(*controller));
}

TEST(RotationSwitch, DefaultIsTheContainersFormerAnswer)
{
    // A container whose own rotation query answered false: the default value
    // follows it, while the query itself answers the switch.
    Process process;
    // Replaced before load, so load keeps this false-answering query as the default, while
    // shouldAutorotate reads the unset switch, true, until the switch is turned off.
    PWKViewController::shouldAutorotateImp() = [](PWKViewController&) { return false; };
    SplashScreen::load();
    auto const controller = alloc_init<PWKViewController>();
    EXPECT_TRUE(controller->shouldAutorotate());
    EXPECT_FALSE(SplashScreen::shouldAutorotateDefaultValue(*controller));
    SplashScreen::setEnabledAutorotation(*controller, false);
    EXPECT_FALSE(controller->shouldAutorotate());
}

TEST(RotationSwitch, ContainerWithoutItsOwnQueryGetsTheSwitchAdded)
{
    Process process;
    // With no query of its own, the container still gets the switch, and the default comes from
    // the inherited query.
    PWKViewController::shouldAutorotateImp() = nullptr;
    SplashScreen::load();
    auto const controller = alloc_init<PWKViewController>();
    SplashScreen::setEnabledAutorotation(*controller, false);
    EXPECT_FALSE(controller->shouldAutorotate());
    EXPECT_TRUE(SplashScreen::shouldAutorotateDefaultValue(*controller)) << "the inherited query answers true";
}

TEST(RotationSwitch, EachProcessLoadsOnce)
{
    {
        // Its process ends with the block, so the one built next starts unloaded.
        Loaded loaded;
    }
    Process fresh; // not loaded: the container answers its own query
    auto const controller = alloc_init<PWKViewController>();
    SplashScreen::setEnabledAutorotation(*controller, false);
    EXPECT_TRUE(controller->shouldAutorotate());
    EXPECT_FALSE(SplashScreen::splash_shouldAutorotate(*controller)) << "before loading it answers the switch";
    // Loading now makes the controller that already exists answer its switch.
    SplashScreen::load();
    EXPECT_FALSE(controller->shouldAutorotate());
}

} // namespace
