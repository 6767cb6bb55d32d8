#pragma once

#include "app/AppDelegate.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/process/Process.h"
#include "shell/MainCommandQueue.h"
#include "shell/MainViewController.h"
#include "shell/ShellFlags.h"
#include "sim/LaunchedShell.h"
#include "sim/ShellSetup.h"
#include "tests/platform/RecordingObserver.h"

#include <gtest/gtest.h>

#include <memory>

// Test fixture: every test gets a fresh simulated process (`process`, made by
// `shell`) whose visible events are recorded in `events` (see RecordingObserver).
// `launch` sets the process up as a ShellSetup says (the simulator's defaults
// unless told otherwise) and launches the shell as the simulator does, then
// runs what is due now on the main queue. The accessors reach the shell's
// objects afterwards.
//
//     class MyTest : public ShellFixture { };
//     TEST_F(MyTest, Something) { launch(ShellSetup::tablet()); EXPECT_FALSE(appDelegate().splash()); }
class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() { process.observers().add(&events); }
    ~ShellFixture() override { process.observers().remove(&events); }

    void launch(ShellSetup const& setup = {})
    {
        setup.apply();
        ASSERT_EQ(shell.launch(), 0);
        shell.runDue();
    }

    static AppDelegate& appDelegate() { return *LaunchedShell::appDelegate(); }
    static std::shared_ptr<MainViewController> controller() { return LaunchedShell::controller(); }
    static std::shared_ptr<MainCommandQueue> queue() { return LaunchedShell::queue(); }
    static std::shared_ptr<UIWebView> webView() { return LaunchedShell::webView(); }
    static ShellFlags& flags() { return ShellFlags::current(); }

    // The container web view reports a finished page load.
    void pageLoaded()
    {
        webView()->pageDidFinishLoading();
        shell.runDue();
    }

    LaunchedShell shell;
    Process& process = shell.process();
    RecordingObserver events;
};
