/*
 * Tests the plug-in's geometry helpers: the device flags, the current orientation and the launch
 * image name, and how updateBounds sizes, turns and places the image view over the controller's
 * view. The cases cover system versions before and after 7.0, portrait and landscape, and
 * screen-sized and short images. Device builds a process, window and plug-in without starting it,
 * so each test drives createViews and updateBounds directly and reads the image view's transform
 * and frame.
 */
#include "Plugins/PWKSplashScreen.h"
#include "platform/Foundation/NSBundle.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIApplicationDelegate.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIImageView.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIWindow.h"
#include "platform/container/PWKViewController.h"
#include "platform/process/Process.h"
#include "sim/ShellSetup.h"
#include "tests/plugins/TurningWindow.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// The launch image that a 320 × 568 phone without "UILaunchImageFile" asks for.
constexpr char kImageName[] = "Default-568h";

// A 320 × 568 phone of system version `version` whose package holds the launch
// image, of size `image`, that it asks for.
ShellSetup phone(char const* version, CGSize image)
{
    ShellSetup setup = ShellSetup::phone().withImage(kImageName, image);
    // Versions below "7.0" place the image 20 points higher and size it to a view 20 points
    // shorter, as the PlacesTheImageOverTheControllersView cases show.
    setup.systemVersion = version;
    return setup;
}

// A fresh process set up as `setup` says, with a key window whose root view
// controller is the plug-in's view controller. The plug-in is attached but not
// started: `createViews` puts its views up.
struct Device {
    explicit Device(ShellSetup const& setup)
    {
        setup.apply();
        host = std::make_unique<TurningWindow>();
        controller = host->controller;
        plugin = std::make_shared<PWKSplashScreen>();
        plugin->setViewController(controller);
    }

    Process process;
    std::unique_ptr<TurningWindow> host;
    std::shared_ptr<TurningWindow::Controller> controller;
    std::shared_ptr<PWKSplashScreen> plugin;
};

TEST(SplashScreenGeometry, DeviceFlagsComeFromScreenAndDevice)
{
    Process process;
    // A 414 × 736 screen at scale 3 with no idiom gives only phone and screen736. The same bounds
    // with a pad idiom at scale 2 give only pad and retina, with no screen flag.
    UIScreen::mainScreen()->setBounds(CGRectMake(0, 0, 414, 736));
    UIScreen::mainScreen()->setScale(3);
    UIDevice::currentDevice()->setUserInterfaceIdiom(std::nullopt);
    PWKSplashScreen const plugin;
    CurrentDevice const expected { .phone = true, .screen736 = true };
    EXPECT_EQ(plugin.getCurrentDevice(), expected);

    UIDevice::currentDevice()->setUserInterfaceIdiom(UIUserInterfaceIdiomPad);
    UIScreen::mainScreen()->setScale(2);
    CurrentDevice const pad { .pad = true, .retina = true };
    EXPECT_EQ(plugin.getCurrentDevice(), pad);
}

TEST(SplashScreenGeometry, OrientationFollowsTheDeviceUnlessItLiesFlat)
{
    Process process;
    PWKSplashScreen const plugin;
    UIApplication::sharedApplication()->setStatusBarOrientationOverride(UIInterfaceOrientationLandscapeLeft);
    // Lying face up carries no interface orientation, so the status bar's landscape left is used.
    // A device turned landscape left maps to interface landscape right.
    UIDevice::currentDevice()->turnTo(UIDeviceOrientationFaceUp);
    EXPECT_EQ(plugin.getCurrentOrientation(), UIInterfaceOrientationLandscapeLeft);
    UIDevice::currentDevice()->turnTo(UIDeviceOrientationLandscapeLeft);
    EXPECT_EQ(plugin.getCurrentOrientation(), UIInterfaceOrientationLandscapeRight);
}

TEST(SplashScreenGeometry, NameUsesTheInfoKeyAndTheDelegatesOrientations)
{
    Process process;
    PWKSplashScreen const plugin;
    auto const container = alloc_init<PWKViewController>(); // portrait only
    CurrentDevice const phone736 { .phone = true, .screen736 = true };
    CurrentDevice const pad { .pad = true };

    // Without "UILaunchImageFile", a pad gets "Default-Portrait" whether the delegate is the
    // portrait-only container or null.
    EXPECT_EQ(plugin.getImageName(3, container.get(), pad), "Default-Portrait");
    EXPECT_EQ(plugin.getImageName(3, nullptr, pad), "Default-Portrait") << "no delegate: no orientation";

    // With the key set, the name starts from "LaunchImage" without ".png". A portrait-only
    // delegate puts "-Portrait" before "-736h", while a null delegate adds no orientation part.
    NSBundle::mainBundle()->setObjectForInfoDictionaryKey("UILaunchImageFile", "LaunchImage.png");
    EXPECT_EQ(plugin.getImageName(1, container.get(), phone736), "LaunchImage-800-Portrait-736h");
    EXPECT_EQ(plugin.getImageName(3, nullptr, phone736), "LaunchImage-800-736h");
}

TEST(SplashScreenGeometry, PlacesTheImageOverTheControllersView)
{
    CGAffineTransform const quarterTurn = CGAffineTransformMakeRotation(std::numbers::pi_v<CGFloat> / 2);
    // Each case gives the image view's transform and frame after createViews and updateBounds.
    // From 7.0 on, a 320 × 480 image fills the 568-point view by height: scale 568 / 480 gives
    // about 378.7 × 568. Before 7.0 the view is 548 points, so the scale is 548 / 480 and the
    // frame starts at y = −20. In landscape a portrait image gets a quarter turn and a 568 × 320
    // frame.
    struct Case {
        char const* name;
        char const* version;
        UIDeviceOrientation turnTo;
        CGSize image;
        CGAffineTransform transform;
        CGRect frame;
    } const cases[] = {
        { "screen-sized, later", "7.1", UIDeviceOrientationPortrait, { 320, 568 }, CGAffineTransformIdentity, CGRectMake(0, 0, 320, 568) },
        { "screen-sized under the status bar before 7.0", "6.1.3", UIDeviceOrientationPortrait, { 320, 568 }, CGAffineTransformIdentity,
            CGRectMake(0, -20, 320, 568) },
        { "short image fills by height", "7.1", UIDeviceOrientationPortrait, { 320, 480 }, CGAffineTransformIdentity,
            CGRectMake(0, 0, 320 * (568.0 / 480), 480 * (568.0 / 480)) },
        { "short image fills the smaller view before 7.0", "6.1", UIDeviceOrientationPortrait, { 320, 480 }, CGAffineTransformIdentity,
            CGRectMake(0, 0, 320 * (548.0 / 480), 480 * (548.0 / 480)) },
        { "landscape turns a portrait image", "7.1", UIDeviceOrientationLandscapeLeft, { 320, 568 }, quarterTurn,
            CGRectMake(0, 0, 568, 320) },
        { "landscape before 7.0", "6.1", UIDeviceOrientationLandscapeRight, { 320, 568 }, quarterTurn, CGRectMake(0, -20, 568, 320) },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Device device(phone(c.version, c.image));
        UIDevice::currentDevice()->turnTo(c.turnTo);
        device.plugin->createViews();
        device.plugin->updateBounds();
        EXPECT_EQ(device.plugin->imageView()->transform(), c.transform);
        EXPECT_EQ(device.plugin->imageView()->frame(), c.frame);
    }
}

TEST(SplashScreenGeometry, PortraitPutsTheIdentityBack)
{
    Device device(phone("7.1", { 320, 568 }));
    device.plugin->createViews();
    // Turning to landscape gives the image view a quarter turn; turning back must reset it to the
    // identity and the full 320 × 568 frame.
    UIDevice::currentDevice()->turnTo(UIDeviceOrientationLandscapeLeft);
    device.plugin->updateBounds();
    ASSERT_NE(device.plugin->imageView()->transform(), CGAffineTransformIdentity);
    UIDevice::currentDevice()->turnTo(UIDeviceOrientationPortrait);
    device.plugin->updateBounds();
    EXPECT_EQ(device.plugin->imageView()->transform(), CGAffineTransformIdentity);
    EXPECT_EQ(device.plugin->imageView()->frame(), CGRectMake(0, 0, 320, 568));
}

TEST(SplashScreenGeometry, NothingToPlaceWithoutViewsOrController)
{
    Device device(ShellSetup::phone());
    device.plugin->updateBounds(); // no image view: nothing happens
    device.plugin->createViews();  // the package has no image: nothing placed
    // With no controller, updateBounds leaves the image view unplaced at CGRectZero.
    device.plugin->setViewController({});
    device.plugin->updateBounds();
    EXPECT_EQ(device.plugin->imageView()->frame(), CGRectZero);
}

} // namespace
