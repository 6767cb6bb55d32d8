/*
 * Ties the root view controller's view into the window: setting a controller unhooks the old one
 * and its view, links the new one to this window and installs its view at the back with the device
 * frame. The controller calls installRootView again after reloading its view, and layoutRootView
 * reframes a loaded view after a turn.
 */
#include "platform/UIKit/UIWindow.h"

#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIViewController.h"

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller)
{
    if (rootViewController_ == controller)
        return;
    if (rootViewController_) {
        rootViewController_->setHostWindow(nullptr);
        // The old view is taken out only if it still sits in this window; checking isViewLoaded
        // first keeps view() from loading it just to remove it.
        if (rootViewController_->isViewLoaded() && rootViewController_->view()->superview().get() == this)
            rootViewController_->view()->removeFromSuperview();
    }
    rootViewController_ = std::move(controller);
    if (!rootViewController_)
        return;
    rootViewController_->setHostWindow(std::static_pointer_cast<UIWindow>(shared_from_this()));
    installRootView();
}

void UIWindow::installRootView()
{
    if (!rootViewController_)
        return;
    // Loading the view (if it is not loaded yet) comes back here first and installs it.
    std::shared_ptr<UIView> view = rootViewController_->view();
    // Already installed, including when the view() call above loaded the view and installed it by
    // coming back here.
    if (view->superview().get() == this)
        return;
    view->setFrame(UIApplication::sharedApplication()->rootViewFrame());
    insertSubviewAtIndex(view, 0);
}

void UIWindow::layoutRootView()
{
    if (!rootViewController_ || !rootViewController_->isViewLoaded())
        return;
    std::shared_ptr<UIView> view = rootViewController_->view();
    CGRect const frame = UIApplication::sharedApplication()->rootViewFrame();
    view->setFrame(frame);
    // Setting the bounds too puts the root view's own origin at zero with the new size, and the
    // size change resizes its subviews by their masks.
    view->setBounds(CGRectMake(0, 0, frame.size.width, frame.size.height));
}

void UIWindow::makeKeyAndVisible()
{
    setHidden(false);
    auto application = UIApplication::sharedApplication();
    application->setKeyWindow(std::static_pointer_cast<UIWindow>(shared_from_this()));
    application->attemptRotationToDeviceOrientation();
}

bool UIWindow::showsInterfaceTurned() const
{
    return UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication()->interfaceOrientation());
}

bool UIWindow::isKeyWindow() const
{
    return UIApplication::sharedApplication()->keyWindow().get() == this;
}
