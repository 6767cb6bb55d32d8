#pragma once

#include "platform/UIKit/UIView.h"

#include <memory>

class UIViewController;

// The application's window: the top of the view hierarchy, with a root view
// controller whose view fills it. The application delegate makes it at launch.
// Main thread only.
//
// `setRootViewController` loads the controller's view at once (its `viewDidLoad`
// runs inside the call), frames it by the device geometry
// (`UIApplication::rootViewFrame`) and installs it; the window holds the
// controller. `makeKeyAndVisible` makes it the application's key window, which
// the rotation rules and the SDKs use, and turns the interface to the device's
// orientation where the rules allow.
class UIWindow : public UIView {
public:
    // Windows start hidden, until `makeKeyAndVisible`.
    UIWindow() { setHidden(true); }
    explicit UIWindow(CGRect frame)
        : UIView(frame)
    {
        setHidden(true);
    }
    static std::shared_ptr<UIWindow> initWithFrame(CGRect frame) { return std::make_shared<UIWindow>(frame); }

    UIWindow* window() const override { return const_cast<UIWindow*>(this); }

    std::shared_ptr<UIViewController> const& rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<UIViewController> controller);

    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // Whether the window shows its interface turned by a quarter turn (a
    // landscape interface orientation); its root view's coordinates then swap
    // x with y and width with height against the window's.
    bool showsInterfaceTurned() const;

    // UIKit internal: puts the root view controller's view into the window at
    // the back and frames it (also after the controller has loaded it again).
    void installRootView();
    // UIKit internal: the interface turned; the root view takes the new frame
    // and bounds, each change reported to its observers.
    void layoutRootView();

private:
    std::shared_ptr<UIViewController> rootViewController_;
};
