/*
 * Tests LaunchedShell. Built with a setup and an observer, it makes the screen, device, bundle,
 * URL schemes and video zones match the setup, then launches the app. Default-constructed, it
 * launches nothing until launch() is called. Its static accessors find the app delegate,
 * controller, command queue, web view and launch-image plug-in of what has launched in the current
 * process. They return null rather than create anything.
 */
#include "sim/LaunchedShell.h"

#include "Plugins/PWKSplashScreen.h"
#include "app/AppDelegate.h"
#include "platform/Foundation/NSBundle.h"
#include "platform/Foundation/NSURL.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIWebView.h"
#include "shell/MainCommandQueue.h"
#include "shell/MainViewController.h"
#include "sim/ShellSetup.h"
#include "tests/platform/RecordingObserver.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchedShellTest, SetsTheProcessUpAndLaunches)
{
    // A 768x1024 tablet with the launch-image plug-in and an image named Splash-Portrait. Its
    // scale and version are then overridden field by field.
    ShellSetup setup = ShellSetup::tablet().withLaunchImagePlugin().withImage("Splash-Portrait", { 768, 1024 });
    setup.scale = 1;
    // Version 6.1 is before 7.0, so the expected frame starts below the 20-point status bar: 1024
    // - 20 = 1004.
    setup.systemVersion = "6.1";
    setup.info = { { "UILaunchImageFile", "Splash" } };
    setup.schemes = { "myapp" };
    setup.videoZones = { { "video", false } };
    setup.videoReady = false;
    RecordingObserver seen;
    // The observer is given at construction, so events during the launch itself, such as the image
    // lookup, are recorded.
    LaunchedShell shell(setup, &seen);

    EXPECT_TRUE(shell.launched());
    EXPECT_EQ(&Process::current(), &shell.process());
    EXPECT_EQ(UIScreen::mainScreen()->bounds(), CGRectMake(0, 0, 768, 1024));
    EXPECT_EQ(UIScreen::mainScreen()->scale(), 1);
    EXPECT_EQ(UIDevice::currentDevice()->userInterfaceIdiom(), UIUserInterfaceIdiomPad);
    EXPECT_EQ(UIDevice::currentDevice()->systemVersion(), "6.1");
    EXPECT_EQ(NSBundle::mainBundle()->objectForInfoDictionaryKey("UILaunchImageFile"), "Splash");
    EXPECT_TRUE(UIApplication::sharedApplication()->canOpenURL(NSURL::URLWithString("myapp://x")));
    // setZone fails because the video zone is set off.
    EXPECT_FALSE(RewardedVideo::sharedInstance()->setZone("video"));

    ASSERT_NE(LaunchedShell::appDelegate(), nullptr);
    EXPECT_EQ(LaunchedShell::controller(), LaunchedShell::appDelegate()->viewController());
    EXPECT_EQ(LaunchedShell::queue(), LaunchedShell::controller()->commandQueue());
    EXPECT_EQ(LaunchedShell::webView(), LaunchedShell::controller()->webView());
    ASSERT_NE(LaunchedShell::launchImagePlugin(), nullptr) << "made while the view loaded";
    EXPECT_TRUE(LaunchedShell::launchImagePlugin()->imageView());
    EXPECT_TRUE(seen.contains("frame 0 20 768 1004")) << "placed below the status bar, as before 7.0";
    EXPECT_TRUE(seen.contains("image Splash-Portrait found")) << "observed from the launch on, with the package's file name";
}

// The accessors read what exists: none makes a plug-in, loads a view or
// launches anything.
TEST(LaunchedShellTest, TheAccessorsMakeNothing)
{
    LaunchedShell shell;
    EXPECT_EQ(LaunchedShell::appDelegate(), nullptr);
    EXPECT_EQ(LaunchedShell::controller(), nullptr);
    EXPECT_EQ(LaunchedShell::queue(), nullptr);
    EXPECT_EQ(LaunchedShell::webView(), nullptr);
    EXPECT_EQ(LaunchedShell::launchImagePlugin(), nullptr);
    EXPECT_FALSE(shell.launched());

    // The setup is applied before launch(). The plug-in is lazy, so it is made only at its first
    // command, and running due tasks leaves it unmade.
    ShellSetup::phone().withLaunchImagePlugin(/*lazy=*/true).apply();
    ASSERT_EQ(shell.launch(), 0);
    shell.runDue();
    EXPECT_EQ(LaunchedShell::launchImagePlugin(), nullptr) << "made only at its first command";
    // Asking a second time still gives null, which shows the first call made nothing.
    EXPECT_EQ(LaunchedShell::launchImagePlugin(), nullptr);

    // After the view is unloaded, webView() returns null and leaves the view unloaded, while the
    // command queue stays.
    LaunchedShell::controller()->unloadView();
    EXPECT_EQ(LaunchedShell::webView(), nullptr);
    EXPECT_FALSE(LaunchedShell::controller()->isViewLoaded()) << "asking for the web view loads no view";
    EXPECT_NE(LaunchedShell::queue(), nullptr);
    EXPECT_TRUE(shell.process().faults().empty());
}

// A process made while the shell's own is current launches in itself, with the
// application's classes registered there too.
TEST(LaunchedShellTest, LaunchesInTheCurrentProcess)
{
    LaunchedShell shell;
    // Each round makes a fresh inner Process, which becomes current and receives the launch. It is
    // destroyed at the end of the round.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Process inner;
        ShellSetup {}.apply();
        ASSERT_EQ(shell.launch(), 0);
        EXPECT_NE(LaunchedShell::controller(), nullptr);
    }
    // Once the inner processes are gone, the accessor finds no controller, so the shell's own
    // process was never launched.
    EXPECT_EQ(LaunchedShell::controller(), nullptr) << "nothing launched in the shell's own process";
}

} // namespace
