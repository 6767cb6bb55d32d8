/*
 * Checks the simulated interface rotation. A device orientation set through setValueForKey or
 * turnTo turns the interface, the status bar and the root view only when the root controller
 * autorotates and both its mask and the delegate's mask for the window allow that orientation.
 * Phone builds each scene in a fresh Process with a key window and records the events that follow.
 * Controller and Delegate expose their rules as fields that each case sets. Further tests compare
 * root geometry across system versions and the status bar's orientation override.
 */
#include "platform/Foundation/NSNumber.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIViewController.h"
#include "platform/UIKit/UIWindow.h"
#include "platform/process/Process.h"
#include "tests/platform/RecordingObserver.h"

#include <gtest/gtest.h>

namespace {

struct Controller final : UIViewController {
    bool autorotates = true;
    UIInterfaceOrientationMask mask = UIInterfaceOrientationMaskAll;
    bool shouldAutorotate() override { return autorotates; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() override { return mask; }
};

struct Delegate final : NSObject, UIApplicationDelegate {
    UIInterfaceOrientationMask windowMask = UIInterfaceOrientationMaskAll;
    UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(UIApplication&, UIWindow*) override
    {
        return windowMask;
    }
};

struct KeyPathRecorder final : NSObject {
    std::vector<std::string> keyPaths;
    void observeValueForKeyPath(std::string_view keyPath, NSObject*, NSDictionary const&, void*) override
    {
        keyPaths.emplace_back(keyPath);
    }
};

// A fresh process on a 320 × 568 phone with a key window whose root view
// controller is `controller`; `events` records what it shows after launch.
struct Phone {
    // The version and delegate are set before the window is made, and events is added last, so the
    // record starts empty after launch.
    explicit Phone(std::string version = "7.1")
    {
        UIDevice::currentDevice()->setSystemVersion(std::move(version));
        delegate = std::make_shared<Delegate>();
        UIApplication::sharedApplication()->setDelegate(delegate);
        controller = alloc_init<Controller>();
        window = UIWindow::initWithFrame(UIScreen::mainScreen()->bounds());
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        process.observers().add(&events);
    }
    // events is a member that is destroyed before process, so it must leave the observer list here
    // first.
    ~Phone() { process.observers().remove(&events); }

    // Declared first, so the Process exists before the constructor body runs and is destroyed
    // after every other member.
    Process process;
    RecordingObserver events;
    std::shared_ptr<Delegate> delegate;
    std::shared_ptr<Controller> controller;
    std::shared_ptr<UIWindow> window;
};

TEST(Rotation, SettingTheDeviceOrientationTurnsInterfaceStatusBarAndRootView)
{
    Phone phone;
    auto& controller = phone.controller;
    auto& events = phone.events;
    auto watcher = std::make_shared<KeyPathRecorder>();
    // The watcher shows that one turn notifies frame and then bounds, once each.
    controller->view()->addObserver(watcher, "frame", 0, nullptr);
    controller->view()->addObserver(watcher, "bounds", 0, nullptr);

    // One set produces, in order, the device line, the interface line and the new root frame, with
    // width and height swapped from the portrait screen.
    UIDevice::currentDevice()->setValueForKey(NSNumber::numberWithInteger(3), "orientation");
    EXPECT_EQ(events.lines, (std::vector<std::string> { "device 3", "interface 3", "frame 0 0 568 320" }));
    EXPECT_EQ(watcher->keyPaths, (std::vector<std::string> { "frame", "bounds" }));
    EXPECT_EQ(controller->interfaceOrientation(), UIInterfaceOrientationLandscapeRight);
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarOrientation(), UIInterfaceOrientationLandscapeRight);
    EXPECT_EQ(controller->view()->bounds(), CGRectMake(0, 0, 568, 320));
    EXPECT_EQ(UIScreen::mainScreen()->bounds(), CGRectMake(0, 0, 320, 568)) << "the screen stays portrait";
    // Removed here, while both the view and the watcher still exist.
    controller->view()->removeObserver(watcher.get(), "frame");
    controller->view()->removeObserver(watcher.get(), "bounds");
}

TEST(Rotation, TheInterfaceTurnsOnlyWhereRootControllerAndWindowAllow)
{
    // An expected value of 1 is the untouched starting orientation, so rows that expect 1 must
    // record no interface event.
    struct Case {
        char const* name;
        UIDeviceOrientation device;
        bool autorotates;
        UIInterfaceOrientationMask controllerMask;
        UIInterfaceOrientationMask windowMask;
        UIInterfaceOrientation expected;
    } const cases[] = {
        { "landscape left turns to landscape right", 3, true, 30, 30, 3 },
        { "landscape right turns to landscape left", 4, true, 30, 30, 4 },
        { "upside down", 2, true, 30, 30, 2 },
        { "face up turns nothing", 5, true, 30, 30, 1 },
        { "face down turns nothing", 6, true, 30, 30, 1 },
        { "unknown turns nothing", 0, true, 30, 30, 1 },
        { "controller allows portrait only", 3, true, 2, 30, 1 },
        { "controller allows landscape right only", 3, true, 8, 30, 3 },
        { "window allows portrait only", 3, true, 30, 2, 1 },
        { "controller refuses to turn", 3, false, 30, 30, 1 },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Phone phone;
        phone.controller->autorotates = c.autorotates;
        phone.controller->mask = c.controllerMask;
        phone.delegate->windowMask = c.windowMask;
        UIDevice::currentDevice()->turnTo(c.device);
        EXPECT_EQ(UIApplication::sharedApplication()->interfaceOrientation(), c.expected);
        // An interface line appears only when the orientation actually changed away from 1.
        EXPECT_EQ(phone.events.contains("interface " + std::to_string(c.expected)), c.expected != 1);
    }
}

TEST(Rotation, TurningToTheCurrentOrientationReportsNothing)
{
    Phone phone;
    // 1 is the orientation the phone starts in, so only the device line is recorded.
    UIDevice::currentDevice()->setValueForKey(NSNumber::numberWithInteger(1), "orientation");
    EXPECT_EQ(phone.events.lines, std::vector<std::string> { "device 1" });
}

TEST(Rotation, SettingAnotherKeyOrAValueThatIsNoNumberIsAFault)
{
    Phone phone;
    // Neither call turns anything; each only adds a fault, so the interface stays at 1.
    UIDevice::currentDevice()->setValueForKey(NSNumber::numberWithInteger(3), "orientationX");
    UIDevice::currentDevice()->setValueForKey(std::make_shared<NSObject>(), "orientation");
    EXPECT_EQ(phone.process.faults().size(), 2U);
    EXPECT_EQ(UIApplication::sharedApplication()->interfaceOrientation(), 1);
}

TEST(Rotation, GeometryOfTheRootViewAndConversionFromTheWindow)
{
    // According to the rows, on 7.x the root view fills the window and the status bar lies over
    // it. On 6.x the root view starts 20 below the top and is 20 shorter, so the screen's origin
    // is at -20 in root coordinates.
    struct Case {
        char const* name;
        char const* version;
        UIDeviceOrientation device;
        CGRect rootFrame;
        CGRect screenInRoot;
        CGFloat statusBarHeightInRoot;
    } const cases[] = {
        { "7.1 portrait", "7.1", 1, CGRectMake(0, 0, 320, 568), CGRectMake(0, 0, 320, 568), 20 },
        { "7.0 portrait", "7.0", 1, CGRectMake(0, 0, 320, 568), CGRectMake(0, 0, 320, 568), 20 },
        { "7.1 landscape", "7.1", 3, CGRectMake(0, 0, 568, 320), CGRectMake(0, 0, 568, 320), 20 },
        { "6.1.3 portrait", "6.1.3", 1, CGRectMake(0, 20, 320, 548), CGRectMake(0, -20, 320, 568), 20 },
        { "6.1 landscape", "6.1", 4, CGRectMake(0, 20, 568, 300), CGRectMake(0, -20, 568, 320), 20 },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Phone phone(c.version);
        UIDevice::currentDevice()->turnTo(c.device);
        std::shared_ptr<UIView> root = phone.controller->view();
        EXPECT_EQ(root->frame(), c.rootFrame);
        // nullptr stands for the window, so this converts window coordinates into the root view's
        // coordinates.
        EXPECT_EQ(root->convertRectFromView(UIScreen::mainScreen()->bounds(), nullptr), c.screenInRoot);
        // In every row the bar is 20 high in root coordinates, so a landscape bar that stands
        // sideways in window coordinates comes back the right way up.
        CGRect const statusBar = root->convertRectFromView(UIApplication::sharedApplication()->statusBarFrame(), nullptr);
        EXPECT_EQ(statusBar.size.height, c.statusBarHeightInRoot);
        // Only device orientations 3 and 4 leave the window showing a turned interface.
        EXPECT_EQ(phone.window->showsInterfaceTurned(), c.device == 3 || c.device == 4) << "the window answers for its views";
    }
}

TEST(Rotation, StatusBarFollowsTheInterfaceUnlessOverridden)
{
    Phone phone;
    auto application = UIApplication::sharedApplication();
    application->setStatusBarHeight(40);
    // The override wins over the interface orientation, which is still portrait here.
    application->setStatusBarOrientationOverride(UIInterfaceOrientationLandscapeLeft);
    EXPECT_EQ(application->statusBarOrientation(), 4);
    // The bar stands along the right edge in portrait window coordinates: x = 320 - 40 = 280, 40
    // wide and 568 high.
    EXPECT_EQ(application->statusBarFrame(), CGRectMake(280, 0, 40, 568));
    application->setStatusBarOrientationOverride(std::nullopt);
    // Clearing the override returns the bar to the top, full screen width and 40 high.
    EXPECT_EQ(application->statusBarFrame(), CGRectMake(0, 0, 320, 40));
}

} // namespace
