#pragma once

#include "platform/Foundation/NSObject.h"
#include "platform/UIKit/UIOrientation.h"

#include <memory>
#include <optional>
#include <string>

class NSURL;
class UIApplication;
class UIWindow;

// What the application tells its delegate, on the main thread. Each operation
// has the platform's default for a delegate that does not implement it.
class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;

    // The application's window, if the delegate keeps one.
    virtual std::shared_ptr<UIWindow> window() const { return nullptr; }

    // `application:didFinishLaunchingWithOptions:`: the launch handler.
    virtual bool applicationDidFinishLaunchingWithOptions(UIApplication& /*application*/, NSDictionary const& /*launchOptions*/)
    {
        return true;
    }

    // `application:openURL:sourceApplication:annotation:`; `url` may be null.
    virtual bool applicationOpenURLSourceApplicationAnnotation(UIApplication& /*application*/,
        std::shared_ptr<NSURL> const& /*url*/, std::optional<std::string> const& /*sourceApplication*/, id const& /*annotation*/)
    {
        return false;
    }

    // `applicationDidReceiveMemoryWarning:`.
    virtual void applicationDidReceiveMemoryWarning(UIApplication& /*application*/) { }

    // `application:supportedInterfaceOrientationsForWindow:`: the orientations a
    // window may take, masked with its root view controller's. Default: all four.
    virtual UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(UIApplication& /*application*/,
        UIWindow* /*window*/)
    {
        return UIInterfaceOrientationMaskAll;
    }
};
