#pragma once

#include "platform/SplashAd/SplashAdDelegate.h"
#include "platform/UIKit/UIApplicationDelegate.h"
#include "platform/UIKit/UIResponder.h"

#include <memory>

class PWKViewController;
class SplashAd;
class UIWindow;

// The application delegate. The platform makes it at start (`init` sets the
// cookie policy and installs the shared URL cache); its launch handler builds
// the window with the main view controller, starts the launch advertisement on
// phones, and starts analytics and the rewarded-video component. Afterwards it
// forwards URLs the application is asked to open to the container, empties the
// URL cache on memory warnings, grants every orientation to the window, and
// hands the end of the launch advertisement over to the web application
// (`closeSpalshscreen`). Everything runs on the main thread.
class AppDelegate : public UIResponder, public UIApplicationDelegate, public SplashAdDelegate {
public:
    bool init() override;

    bool applicationDidFinishLaunchingWithOptions(UIApplication& application, NSDictionary const& launchOptions) override;
    bool applicationOpenURLSourceApplicationAnnotation(UIApplication& application, std::shared_ptr<NSURL> const& url,
        std::optional<std::string> const& sourceApplication, id const& annotation) override;
    void applicationDidReceiveMemoryWarning(UIApplication& application) override;
    UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(UIApplication& application, UIWindow* window) override;

    void splashAdDidPresent(SplashAd& splashAd) override;
    void splashAdDidFail(SplashAd& splashAd, NSError const& error) override;
    void splashAdWillLeaveApplication(SplashAd& splashAd) override;
    void splashAdDidClick(SplashAd& splashAd) override;
    void splashAdDidClose(SplashAd& splashAd) override;

    // Closes the web application's splash screen now when it is ready, or as
    // soon as it reports itself ready.
    void closeSpalshscreen();

    std::shared_ptr<UIWindow> window() const override { return window_; }
    void setWindow(std::shared_ptr<UIWindow> window) { window_ = std::move(window); }
    std::shared_ptr<PWKViewController> const& viewController() const { return viewController_; }
    void setViewController(std::shared_ptr<PWKViewController> controller) { viewController_ = std::move(controller); }
    std::shared_ptr<SplashAd> const& splash() const { return splash_; }
    void setSplash(std::shared_ptr<SplashAd> splash) { splash_ = std::move(splash); }

private:
    std::shared_ptr<UIWindow> window_;
    std::shared_ptr<PWKViewController> viewController_;
    std::shared_ptr<SplashAd> splash_;
};
