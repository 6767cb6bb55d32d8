#pragma once

#include "app/AppClasses.h"
#include "app/AppDelegate.h"
#include "app/main.h"
#include "platform/Foundation/NSBundle.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIWebView.h"
#include "platform/container/PWKConfig.h"
#include "platform/process/Process.h"
#include "shell/MainCommandQueue.h"
#include "shell/MainViewController.h"
#include "shell/ShellFlags.h"
#include "tests/platform/RecordingObserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The simulated device and package a test launches the shell on. The defaults
// are the simulator's: a 320 × 568 phone at scale 2 with system version "7.1",
// no images, no information-property-list values and the container's default
// configuration.
struct ShellDevice {
    std::optional<UIUserInterfaceIdiom> idiom = UIUserInterfaceIdiomPhone;  // none: no answer to the idiom query
    CGSize screen { 320, 568 };
    CGFloat scale = 2;
    std::string systemVersion = "7.1";
    std::vector<std::pair<std::string, CGSize>> images;                 // package images by name, in points
    std::vector<std::pair<std::string, std::string>> info;             // information property list
    PWKConfig config;

    static ShellDevice phone(CGFloat width, CGFloat height)
    {
        ShellDevice device;
        device.screen = { width, height };
        return device;
    }
    static ShellDevice tablet()
    {
        ShellDevice device;
        device.idiom = UIUserInterfaceIdiomPad;
        device.screen = { 768, 1024 };
        return device;
    }
};

// Test fixture: every test gets a fresh simulated process (`process`) whose
// visible events are recorded in `events` (see RecordingObserver). `launch`
// sets the device up, registers the app's classes and runs `app::main` the
// way the simulator does, then runs what is due now on the main queue. The
// accessors reach the shell's objects afterwards.
//
//     class MyTest : public ShellFixture { };
//     TEST_F(MyTest, Something) { launch(ShellDevice::tablet()); EXPECT_FALSE(appDelegate().splash()); }
class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() { process.observers().add(&events); }
    ~ShellFixture() override { process.observers().remove(&events); }

    // Applies `device` to the current process (before launch).
    static void setUpDevice(ShellDevice const& device)
    {
        auto screen = UIScreen::mainScreen();
        screen->setBounds(CGRectMake(0, 0, device.screen.width, device.screen.height));
        screen->setScale(device.scale);
        auto current = UIDevice::currentDevice();
        current->setUserInterfaceIdiom(device.idiom);
        current->setSystemVersion(device.systemVersion);
        auto bundle = NSBundle::mainBundle();
        for (auto const& [name, size] : device.images)
            bundle->addImage(name, size);
        for (auto const& [key, value] : device.info)
            bundle->setObjectForInfoDictionaryKey(key, value);
        Process::current().global<PWKConfig>() = device.config;
    }

    void launch(ShellDevice const& device = {})
    {
        setUpDevice(device);
        RegisterAppClasses();
        char name[] = "appshell";
        char* argv[] = { name, nullptr };
        ASSERT_EQ(app::main(1, argv), 0);
        Process::current().mainQueue().runUntilIdle();
    }

    static AppDelegate& appDelegate() { return dynamic_cast<AppDelegate&>(*UIApplication::sharedApplication()->delegate()); }
    static std::shared_ptr<MainViewController> controller()
    {
        return std::dynamic_pointer_cast<MainViewController>(appDelegate().viewController());
    }
    static std::shared_ptr<MainCommandQueue> queue() { return std::dynamic_pointer_cast<MainCommandQueue>(controller()->commandQueue()); }
    static std::shared_ptr<UIWebView> webView() { return controller()->webView(); }
    static ShellFlags& flags() { return ShellFlags::current(); }

    // The container web view reports a finished page load.
    void pageLoaded()
    {
        webView()->pageDidFinishLoading();
        Process::current().mainQueue().runUntilIdle();
    }

    Process process;
    RecordingObserver events;
};
