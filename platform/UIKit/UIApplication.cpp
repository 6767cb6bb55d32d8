/*
 * Keeps one application object per process and does its work through the process's other
 * per-process objects. Geometry and rotation read the main screen and the current device. Rotation
 * and memory warnings go to the key window's root view controller and the delegate. Reports go to
 * the process's observers. Calls to the delegate go through a raw pointer, while a shared handle
 * owns it.
 */
#include "platform/UIKit/UIApplication.h"

#include "platform/Foundation/NSString.h"
#include "platform/Foundation/NSURL.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIViewController.h"
#include "platform/UIKit/UIWindow.h"
#include "platform/process/Process.h"

namespace {
struct SharedApplication {
    std::shared_ptr<UIApplication> application;
};
}

std::shared_ptr<UIApplication> UIApplication::sharedApplication()
{
    // Made on first use as a plain UIApplication unless setSharedApplication put one there first;
    // later calls return that same object.
    auto& shared = Process::current().global<SharedApplication>();
    if (!shared.application)
        shared.application = std::make_shared<UIApplication>();
    return shared.application;
}

void UIApplication::setSharedApplication(std::shared_ptr<UIApplication> application)
{
    Process::current().global<SharedApplication>().application = std::move(application);
}

void UIApplication::setDelegate(std::shared_ptr<UIApplicationDelegate> delegate)
{
    // Calls go through the raw pointer and the handle below owns the object; a null delegate
    // leaves both empty.
    delegate_ = delegate.get();
    delegateHandle_ = std::move(delegate);
}

bool UIApplication::openURL(std::shared_ptr<NSURL> const& url)
{
    // The text is copied for the report only when someone is told.
    ObserverList<ProcessObserver> const& observers = Process::current().observers();
    if (!observers.empty()) {
        std::optional<std::string> text;
        if (url)
            text = url->absoluteString();
        observers.notify([&](ProcessObserver& o) { o.didOpenURL(text); });
    }
    // The answer does not depend on whether any observer was told.
    return canOpenURL(url);
}

bool UIApplication::canOpenURL(std::shared_ptr<NSURL> const& url) const
{
    if (!url)
        return false;
    std::string const& scheme = url->scheme();
    // Installed schemes are stored lowercased, so the scheme text must be lowercase to match one;
    // http and https match only as written.
    return scheme == "http" || scheme == "https" || schemes_.contains(scheme);
}

void UIApplication::installURLScheme(std::string scheme)
{
    // Lowercased before insertion; installing the same scheme twice keeps one entry.
    schemes_.insert(NSString::lowercaseString(scheme));
}

CGRect UIApplication::statusBarFrame() const
{
    CGSize const screen = UIScreen::mainScreen()->bounds().size;
    CGFloat const h = statusBarHeight_;
    // Uses statusBarOrientation, so an override moves the strip without turning the interface;
    // with a 320×568 screen and height 20, landscape left gives (300, 0, 20, 568) and upside down
    // gives (0, 548, 320, 20).
    switch (statusBarOrientation()) {
    case UIInterfaceOrientationPortraitUpsideDown:
        return CGRectMake(0, screen.height - h, screen.width, h);
    case UIInterfaceOrientationLandscapeRight:
        return CGRectMake(0, 0, h, screen.height);
    case UIInterfaceOrientationLandscapeLeft:
        return CGRectMake(screen.width - h, 0, h, screen.height);
    default:
        return CGRectMake(0, 0, screen.width, h);
    }
}

bool UIApplication::systemVersionBefore7()
{
    // Numeric comparison puts "6.1" before "7.0" (true) and "10.0" after it (false), where plain
    // text order would put "10.0" first.
    return NSString::compare(UIDevice::currentDevice()->systemVersion(), "7.0", NSNumericSearch) == NSOrderedAscending;
}

CGRect UIApplication::rootViewFrame() const
{
    // With a 320×568 screen in a landscape interface this gives (0, 20, 568, 300) before 7.0 and
    // (0, 0, 568, 320) from 7.0 on.
    CGSize screen = UIScreen::mainScreen()->bounds().size;
    if (UIInterfaceOrientationIsLandscape(interfaceOrientation_))
        screen = CGSizeMake(screen.height, screen.width);
    if (systemVersionBefore7())
        return CGRectMake(0, statusBarHeight_, screen.width, screen.height - statusBarHeight_);
    return CGRectMake(0, 0, screen.width, screen.height);
}

void UIApplication::attemptRotationToDeviceOrientation()
{
    UIDeviceOrientation const device = UIDevice::currentDevice()->orientation();
    // Device values 1 to 4 carry the same number as the matching interface orientation, so the
    // value is used as is below.
    if (device < 1 || device > 4)
        return;  // face up, face down and unknown turn nothing
    UIInterfaceOrientation const target = device;
    auto window = keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    if (!root || !root->shouldAutorotate())
        return;
    // For a device turned landscape left (3) the target is 3, mask bit 8; a root supporting all
    // but upside down (2|8|16 = 26) with the default delegate mask keeps 26, and 26 & 8 is
    // nonzero, so the turn goes ahead.
    UIInterfaceOrientationMask allowed = root->supportedInterfaceOrientations();
    if (delegate_)
        allowed &= delegate_->applicationSupportedInterfaceOrientationsForWindow(*this, window.get());
    // Also stops when the interface already faces the target, so a repeated turn to the same
    // orientation reports nothing.
    if (!(allowed & UIInterfaceOrientationMaskFor(target)) || target == interfaceOrientation_)
        return;
    // Stored before reporting and laying out, so rootViewFrame and statusBarFrame already answer
    // for the new orientation.
    interfaceOrientation_ = target;
    Process::current().observers().notify([&](ProcessObserver& o) { o.didTurnInterface(target); });
    window->layoutRootView();
}

bool UIApplication::receiveOpenURL(std::shared_ptr<NSURL> const& url)
{
    // Without a delegate the URL is refused.
    if (!delegate_)
        return false;
    // No source application and a null annotation are passed.
    return delegate_->applicationOpenURLSourceApplicationAnnotation(*this, url, std::nullopt, nullptr);
}

void UIApplication::receiveMemoryWarning()
{
    // A local handle keeps the delegate alive for the whole call, even if it replaces itself
    // through setDelegate and so drops the owning handle while delegate_ is in use.
    auto const keepAlive = delegateHandle_;
    if (delegate_)
        delegate_->applicationDidReceiveMemoryWarning(*this);
    // The root view controller hears of the warning after the delegate.
    if (auto window = keyWindow()) {
        if (auto root = window->rootViewController())
            root->didReceiveMemoryWarning();
    }
}
