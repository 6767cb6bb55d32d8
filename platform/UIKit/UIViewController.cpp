/*
 * Loads the controller's view on first access, drops it on request, gives the default rotation
 * rules and keeps a single presentation link: the presenter holds the presented controller, which
 * points back without owning it. Dismissal clears both ends of that link at once, then posts the
 * dismissed controller's viewDidDisappear and the completion to the main queue in that order, so
 * both run on a later turn.
 */
#include "platform/UIKit/UIViewController.h"

#include "platform/Foundation/NSLog.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIView.h"
#include "platform/UIKit/UIWindow.h"
#include "platform/process/Process.h"

#include <utility>

bool UIViewController::init()
{
    return initWithNibName(std::nullopt, nullptr);
}

bool UIViewController::initWithNibName(std::optional<std::string> nibName, std::shared_ptr<NSBundle>)
{
    nibName_ = std::move(nibName);
    return true;
}

std::shared_ptr<UIView> UIViewController::view()
{
    if (!view_) {
        loadView();
        // An override of loadView that sets no view still ends with a default one, so view() never
        // returns null.
        if (!view_)
            view_ = std::make_shared<UIView>(UIApplication::sharedApplication()->rootViewFrame());
        viewDidLoad();
        // installRootView calls view() again; view_ is already set by then, so that call returns
        // it without loading twice.
        if (auto window = hostWindow_.lock())
            window->installRootView();
    }
    return view_;
}

void UIViewController::loadView()
{
    view_ = std::make_shared<UIView>(UIApplication::sharedApplication()->rootViewFrame());
}

void UIViewController::unloadView()
{
    if (!view_)
        return;
    // view_ is cleared before the view leaves its superview, so isViewLoaded is already false in
    // viewDidUnload and the next view() loads anew.
    auto const view = std::move(view_);
    view->removeFromSuperview();
    viewDidUnload();
}

bool UIViewController::shouldAutorotate()
{
    return true;
}

UIInterfaceOrientationMask UIViewController::supportedInterfaceOrientations()
{
    return UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad ? UIInterfaceOrientationMaskAll
                                                                                       : UIInterfaceOrientationMaskAllButUpsideDown;
}

bool UIViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation)
{
    return orientation == UIInterfaceOrientationPortrait;
}

UIInterfaceOrientation UIViewController::interfaceOrientation() const
{
    return UIApplication::sharedApplication()->interfaceOrientation();
}

void UIViewController::presentViewController(std::shared_ptr<UIViewController> const& controller, bool, std::function<void()> completion)
{
    if (!controller)
        return;
    if (presented_) {
        NSLog("Warning: attempt to present a view controller while a presentation is in progress.");
        return;
    }
    presented_ = controller;
    // shared_from_this needs this controller to be held by a shared handle already.
    controller->presenting_ = std::static_pointer_cast<UIViewController>(shared_from_this());
    if (completion)
        Process::current().mainQueue().post(std::move(completion));
}

void UIViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    auto const keepAlive = shared_from_this();  // the presenter may hold the last handle to this one
    std::shared_ptr<UIViewController> dismissed;
    // A controller that presents one dismisses that one first, even when it is itself presented.
    if (presented_) {
        presented_->presenting_.reset();
        dismissed = std::exchange(presented_, nullptr);
    } else if (auto presenter = presenting_.lock()) {
        dismissed = std::exchange(presenter->presented_, nullptr);
        presenting_.reset();
    }
    MainQueue& queue = Process::current().mainQueue();
    if (dismissed)
        queue.post([dismissed, animated] { dismissed->viewDidDisappear(animated); });
    if (completion)
        queue.post(std::move(completion));
}
