#pragma once

#include "platform/CoreGraphics/CGGeometry.h"
#include "platform/UIKit/UIApplicationDelegate.h"
#include "platform/UIKit/UIOrientation.h"
#include "platform/UIKit/UIResponder.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

class NSURL;
class UIWindow;

// The running application: its delegate, its key window, the interface's
// orientation and the status bar, and the system's URL handling.
// `sharedApplication()` is the current process's application; `UIApplicationMain`
// makes it and its delegate at start. Main thread only.
//
// Rotation: when the device turns to a device orientation 1 to 4, the
// application asks the key window's root view controller `shouldAutorotate`,
// then its `supportedInterfaceOrientations`, masks that with the delegate's
// `applicationSupportedInterfaceOrientationsForWindow`, and when the matching
// interface orientation is allowed and differs from the current one it turns
// the interface (reports `didTurnInterface`), the status bar with it, and the
// root view's frame and bounds (`UIWindow::layoutRootView`).
//
// The simulated device's geometry: the screen's bounds stay portrait; the
// root view fills the window in the interface's orientation (landscape swaps
// width and height) and, before system version 7.0, starts below the status
// bar. The status bar's frame is in screen coordinates, a strip `statusBarHeight`
// thick along the interface's top edge.
class UIApplication : public UIResponder {
public:
    static std::shared_ptr<UIApplication> sharedApplication();
    // Makes `application` the shared application (`UIApplicationMain` with a principal class).
    static void setSharedApplication(std::shared_ptr<UIApplication> application);

    UIApplicationDelegate* delegate() const { return delegate_; }
    // Sets the delegate. The application holds it: it is the object that
    // `UIApplicationMain` made, and it lives as long as the application.
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate);

    std::shared_ptr<UIWindow> keyWindow() const { return keyWindow_.lock(); }

    // Asks the system to open `url` (reports `didOpenURL`, with none for a null
    // URL); true when the system can open it.
    bool openURL(std::shared_ptr<NSURL> const& url);
    // True for http and https URLs and for URLs of an installed scheme; false for a null URL.
    bool canOpenURL(std::shared_ptr<NSURL> const& url) const;

    UIInterfaceOrientation interfaceOrientation() const { return interfaceOrientation_; }
    // The interface's orientation unless the control surface overrides it.
    UIInterfaceOrientation statusBarOrientation() const { return statusBarOrientation_.value_or(interfaceOrientation_); }
    // In screen coordinates.
    CGRect statusBarFrame() const;
    CGFloat statusBarHeight() const { return statusBarHeight_; }

    // Turns the interface to the device's orientation where the rules allow it.
    void attemptRotationToDeviceOrientation();

    // The frame of a window's root view in the device geometry above.
    CGRect rootViewFrame() const;
    // Whether the system version orders before "7.0" (numeric comparison).
    static bool systemVersionBefore7();

    // Control surface.
    void installURLScheme(std::string scheme);
    void setStatusBarOrientationOverride(std::optional<UIInterfaceOrientation> orientation) { statusBarOrientation_ = orientation; }
    void setStatusBarHeight(CGFloat height) { statusBarHeight_ = height; }
    // The system asks the application to open `url` (may be null); the delegate's answer.
    bool receiveOpenURL(std::shared_ptr<NSURL> const& url);
    // The system warns of low memory: the delegate, then the key window's root view controller.
    void receiveMemoryWarning();

    // UIKit internal: `UIWindow::makeKeyAndVisible`.
    void setKeyWindow(std::shared_ptr<UIWindow> const& window) { keyWindow_ = window; }

private:
    std::shared_ptr<UIApplicationDelegate> delegateHandle_;
    UIApplicationDelegate* delegate_ = nullptr;
    std::weak_ptr<UIWindow> keyWindow_;
    UIInterfaceOrientation interfaceOrientation_ = UIInterfaceOrientationPortrait;
    std::optional<UIInterfaceOrientation> statusBarOrientation_;
    CGFloat statusBarHeight_ = 20;
    std::set<std::string, std::less<>> schemes_;
};
