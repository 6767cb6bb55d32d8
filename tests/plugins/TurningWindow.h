#pragma once

#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIApplicationDelegate.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIWindow.h"
#include "platform/container/PWKViewController.h"

#include <memory>

// The host of a launch-image plug-in in tests: a key window over the main screen
// whose root view controller is a container view controller that turns to any
// orientation, under an application delegate that allows every orientation.
// REQUIRES: a current Process whose main screen is set up.
struct TurningWindow {
    struct Controller final : PWKViewController {
        bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation) override { return true; }
    };

    struct AnyOrientation final : NSObject, UIApplicationDelegate {
        UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(UIApplication&, UIWindow*) override
        {
            return UIInterfaceOrientationMaskAll;
        }
    };

    TurningWindow()
    {
        UIApplication::sharedApplication()->setDelegate(delegate);
        controller = alloc_init<Controller>();
        window = UIWindow::initWithFrame(UIScreen::mainScreen()->bounds());
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
    }

    std::shared_ptr<AnyOrientation> delegate = std::make_shared<AnyOrientation>();
    std::shared_ptr<Controller> controller;
    std::shared_ptr<UIWindow> window;
};
