/*
 * Builds a launched shell in a fresh simulated process. The constructor sets the screen, the
 * device, the package images and info key, the URL scheme, the rewarded-video component, the
 * random seed and the container configuration. Only then does it register the classes, call
 * app::main and run what is due, so the launch sees all of that. The static helpers describe
 * device classes and derive a package's image list from the launch-image naming rules. The
 * accessors follow delegate, controller, command queue, web view and plug-in, and return null at
 * the first missing link.
 */
#include "tests/reliability/SimulatedShell.h"

#include "Plugins/LaunchImageChoice.h"
#include "Plugins/PWKSplashScreen.h"
#include "app/AppClasses.h"
#include "app/AppDelegate.h"
#include "app/main.h"
#include "platform/Foundation/NSBundle.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIWebView.h"
#include "shell/MainCommandQueue.h"
#include "shell/MainViewController.h"

#include <set>

namespace {

// Service and class names of the launch-image plug-in that configWithLaunchImage registers.
constexpr char const kLaunchImageService[] = "SplashScreen";
constexpr char const kLaunchImageClass[] = "PWKSplashScreen";
// Set as UILaunchImageFile and passed to launchImageName only when a device class keeps
// launchImageFile.
constexpr char const kLaunchImageFile[] = "LaunchImage";

SimulatedShell::DeviceClass makeDevice(std::string name, std::optional<UIUserInterfaceIdiom> idiom, CGSize screen, CGFloat scale)
{
    SimulatedShell::DeviceClass d;
    d.name = std::move(name);
    d.idiom = idiom;
    d.screen = screen;
    d.scale = scale;
    return d;
}

} // namespace

std::vector<SimulatedShell::DeviceClass> SimulatedShell::deviceClasses()
{
    std::vector<DeviceClass> classes {
        makeDevice("phone 320x480", UIUserInterfaceIdiomPhone, { 320, 480 }, 1),
        makeDevice("phone 320x568", UIUserInterfaceIdiomPhone, { 320, 568 }, 2),
        makeDevice("phone 375x667", UIUserInterfaceIdiomPhone, { 375, 667 }, 2),
        makeDevice("phone 414x736", UIUserInterfaceIdiomPhone, { 414, 736 }, 3),
        makeDevice("tablet 768x1024", UIUserInterfaceIdiomPad, { 768, 1024 }, 2),
        makeDevice("other idiom 768x1024", 2, { 768, 1024 }, 1),
        makeDevice("no idiom answer 320x480", std::nullopt, { 320, 480 }, 1),
    };
    DeviceClass oldPhone = makeDevice("phone 320x480, system 6.1", UIUserInterfaceIdiomPhone, { 320, 480 }, 2);
    oldPhone.systemVersion = "6.1";
    classes.push_back(oldPhone);
    DeviceClass oldTablet = makeDevice("tablet 768x1024, system 6.1, default launch images", UIUserInterfaceIdiomPad, { 768, 1024 }, 1);
    oldTablet.systemVersion = "6.1";
    oldTablet.launchImageFile = false;
    classes.push_back(oldTablet);
    DeviceClass bare = makeDevice("phone 375x667 without launch images", UIUserInterfaceIdiomPhone, { 375, 667 }, 2);
    bare.images = false;
    classes.push_back(bare);
    return classes;
}

// Same name, idiom, screen and scale as the second entry of deviceClasses, with the other fields
// left at their defaults.
SimulatedShell::DeviceClass SimulatedShell::phone()
{
    return makeDevice("phone 320x568", UIUserInterfaceIdiomPhone, { 320, 568 }, 2);
}

SimulatedShell::DeviceClass SimulatedShell::tablet()
{
    // Same values as the tablet entry of deviceClasses.
    return makeDevice("tablet 768x1024", UIUserInterfaceIdiomPad, { 768, 1024 }, 2);
}

std::vector<std::pair<std::string, CGSize>> SimulatedShell::packageImages(DeviceClass const& device)
{
    if (!device.images)
        return {};
    CurrentDevice const flags = LaunchImageChoice::classifyDevice(device.idiom, device.screen, device.scale);
    std::optional<std::string> const file = device.launchImageFile ? std::optional<std::string>(kLaunchImageFile) : std::nullopt;
    std::set<std::string> names;
    // Every name the plug-in can ask for, over both masks and orientations 0 to 4; the set drops
    // names that several combinations share, so at most ten are added.
    for (unsigned long mask : { 2ul, 8ul }) {
        for (long orientation = 0; orientation <= 4; ++orientation)
            names.insert(LaunchImageChoice::launchImageName(file, mask, orientation, flags));
    }
    std::vector<std::pair<std::string, CGSize>> images;
    CGSize const portrait = device.screen;
    CGSize const landscape { device.screen.height, device.screen.width };
    // The size comes from the name: one containing "Landscape" gets the screen swapped, so on
    // 375x667 it is 667x375 and every other name is 375x667.
    for (std::string const& name : names)
        images.emplace_back(name, name.find("Landscape") != std::string::npos ? landscape : portrait);
    // The splash ad's placeholders.
    images.emplace_back("LaunchImage", CGSize { 320, 480 });
    // The two placeholders have fixed sizes whatever the device's screen.
    images.emplace_back("LaunchImage-568h", CGSize { 320, 568 });
    return images;
}

PWKConfig SimulatedShell::configWithLaunchImage(bool lazy)
{
    PWKConfig config;
    // The third field is the inverse of lazy: true makes the plug-in while the view loads, false
    // defers it to its first command.
    config.setPlugin({ kLaunchImageService, kLaunchImageClass, !lazy });
    return config;
}

SimulatedShell::SimulatedShell(Setup setup)
    : setup_(std::move(setup))
{
    DeviceClass const& d = setup_.device;
    auto const screen = UIScreen::mainScreen();
    screen->setBounds(CGRectMake(0, 0, d.screen.width, d.screen.height));
    screen->setScale(d.scale);
    auto const current = UIDevice::currentDevice();
    current->setUserInterfaceIdiom(d.idiom);
    current->setSystemVersion(d.systemVersion);
    auto const bundle = NSBundle::mainBundle();
    for (auto const& [name, size] : packageImages(d))
        bundle->addImage(name, size);
    if (d.launchImageFile)
        bundle->setObjectForInfoDictionaryKey("UILaunchImageFile", kLaunchImageFile);
    UIApplication::sharedApplication()->installURLScheme(kInstalledScheme);
    // The zone and show flags come from the Setup, so a test can launch with rewarded video
    // unavailable.
    RewardedVideo::sharedInstance()->setZoneAvailable("video", setup_.videoZone);
    RewardedVideo::sharedInstance()->setCanShow(setup_.videoReady);
    // Without a seed the process's random stays unseeded.
    if (setup_.randomSeed)
        process_.random().seed(*setup_.randomSeed);
    // Installed before the classes are registered and main runs, so the launch reads this
    // configuration.
    process_.global<PWKConfig>() = setup_.config;

    RegisterAppClasses();
    char program[] = "appshell";
    char* argv[] = { program, nullptr };
    // argv ends in a null entry, as the main convention expects with argc 1.
    app::main(1, argv);
    // Runs what app::main left due now, so the shell is in its post-launch state when the
    // constructor returns.
    runDue();
}

// Members go in reverse declaration order, so setup_ is destroyed before process_, and the process
// is torn down last.
SimulatedShell::~SimulatedShell() = default;

AppDelegate* SimulatedShell::appDelegate() const
{
    // Null when the application has no delegate or it is not an AppDelegate.
    return dynamic_cast<AppDelegate*>(UIApplication::sharedApplication()->delegate());
}

std::shared_ptr<MainViewController> SimulatedShell::controller() const
{
    AppDelegate* const delegate = appDelegate();
    // Null propagates: no delegate, or a view controller that is not a MainViewController, gives
    // null.
    return delegate ? std::dynamic_pointer_cast<MainViewController>(delegate->viewController()) : nullptr;
}

std::shared_ptr<MainCommandQueue> SimulatedShell::queue() const
{
    auto const ctrl = controller();
    // Null when there is no controller or its command queue is not a MainCommandQueue.
    return ctrl ? std::dynamic_pointer_cast<MainCommandQueue>(ctrl->commandQueue()) : nullptr;
}

std::shared_ptr<UIWebView> SimulatedShell::webView() const
{
    auto const ctrl = controller();
    // isViewLoaded is checked first, so asking for the web view never loads the view.
    return ctrl && ctrl->isViewLoaded() ? ctrl->webView() : nullptr;
}

std::shared_ptr<PWKSplashScreen> SimulatedShell::launchImagePlugin() const
{
    auto const ctrl = controller();
    if (!ctrl)
        return nullptr;
    // Only plug-ins the controller already holds are searched; the first PWKSplashScreen found is
    // returned.
    for (auto const& plugin : ctrl->plugins()) {
        if (auto splash = std::dynamic_pointer_cast<PWKSplashScreen>(plugin))
            return splash;
    }
    return nullptr;
}

void SimulatedShell::pageBridge(std::string batch)
{
    if (auto const view = webView()) {
        // The batch is queued before the poke, so the poke finds it waiting.
        view->pageEnqueueBridgeBatch(std::move(batch));
        view->pagePokeBridge();
    }
}

void SimulatedShell::pageLoaded()
{
    if (auto const view = webView())
        view->pageDidFinishLoading();
}

void SimulatedShell::runDue()
{
    // Drains the main queue until nothing more is due, so work queued by work that ran in the
    // drain also runs.
    process_.mainQueue().runUntilIdle();
}
