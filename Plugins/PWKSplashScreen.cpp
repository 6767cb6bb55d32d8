#include "Plugins/PWKSplashScreen.h"

#include "Plugins/LaunchImageChoice.h"
#include "Plugins/LaunchImagePlacement.h"
#include "platform/Foundation/NSBundle.h"
#include "platform/UIKit/UIActivityIndicatorView.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIImage.h"
#include "platform/UIKit/UIImageView.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIView.h"
#include "platform/container/PWKViewController.h"

PWKSplashScreen::PWKSplashScreen()
{
    registerAction("show", &PWKSplashScreen::show);
    registerAction("hide", &PWKSplashScreen::hide);
}

void PWKSplashScreen::pluginInitialize()
{
    // Not written yet: subscribe to page loads, set `has`, ask for visibility.
}

void PWKSplashScreen::show(PWKInvokedCommand const&)
{
    // Not written yet: ask for visibility.
}

void PWKSplashScreen::hide(PWKInvokedCommand const&)
{
    // Not written yet: hide, take the views down at once, clear `has`.
}

void PWKSplashScreen::pageDidLoad()
{
    // Not written yet: hide unless "AutoHideSplashScreen" reads false.
}

void PWKSplashScreen::observeValueForKeyPath(std::string_view, NSObject*, NSDictionary const&, void*)
{
    updateImage();
}

void PWKSplashScreen::createViews()
{
    // Not written yet: rotation switch, spinner, image view, touches off, watching, image.
}

void PWKSplashScreen::hideViews()
{
    // Not written yet: both views transparent while `has`.
}

void PWKSplashScreen::destroyViews()
{
    // Not written yet: undo what createViews did, while `has` and the views exist.
}

CurrentDevice PWKSplashScreen::getCurrentDevice() const
{
    std::shared_ptr<UIScreen> const screen = UIScreen::mainScreen();
    CGSize const bounds = screen->bounds().size;
    std::shared_ptr<UIDevice> const device = UIDevice::currentDevice();
    std::optional<long> idiom;
    if (device->respondsToUserInterfaceIdiom())
        idiom = device->userInterfaceIdiom();
    return LaunchImageChoice::classifyDevice(idiom, bounds, screen->scale());
}

std::string PWKSplashScreen::getImageName(long orientation, UIViewController* delegate, CurrentDevice const& device) const
{
    std::optional<std::string> const launchImageFile = NSBundle::mainBundle()->objectForInfoDictionaryKey("UILaunchImageFile");
    UIInterfaceOrientationMask const mask = delegate ? delegate->supportedInterfaceOrientations() : 0;
    return LaunchImageChoice::launchImageName(launchImageFile, mask, orientation, device);
}

long PWKSplashScreen::getCurrentOrientation() const
{
    UIInterfaceOrientation const statusBar = UIApplication::sharedApplication()->statusBarOrientation();
    UIDeviceOrientation const device = UIDevice::currentDevice()->orientation();
    return LaunchImageChoice::currentOrientation(statusBar, device);
}

void PWKSplashScreen::updateImage()
{
    // Not written yet: choose the name, load the image when it changed, place it or warn.
}

void PWKSplashScreen::updateBounds()
{
    std::shared_ptr<PWKViewController> const controller = viewController();
    if (!_imageView || !controller)
        return;
    std::shared_ptr<UIImage> const& image = _imageView->image();
    CGSize const imageSize = image ? image->size() : CGSize {};
    std::shared_ptr<UIView> const view = controller->view();
    CGSize const screenSize = view->convertRectFromView(UIScreen::mainScreen()->bounds(), nullptr).size;
    UIInterfaceOrientation const orientation = controller->interfaceOrientation();
    CurrentDevice const device = getCurrentDevice();

    LaunchImagePlacement const placement = LaunchImagePlacement::place(
        imageSize, screenSize, orientation, device,
        [&] { return view->convertRectFromView(UIApplication::sharedApplication()->statusBarFrame(), nullptr).size.height; },
        [] { return UIDevice::currentDevice()->systemVersion(); }, [&] { return view->bounds().size; });

    _imageView->setTransform(placement.transform());
    _imageView->setFrame(placement.frame());
}

void PWKSplashScreen::setVisible(bool)
{
    // Not written yet: visibility, and creating, destroying or fading the views.
}
