#include "Plugins/PWKSplashScreen.h"

#include "Plugins/LaunchImageChoice.h"
#include "Plugins/LaunchImagePlacement.h"
#include "Plugins/PWKViewController+SplashScreen.h"
#include "platform/Foundation/NSBundle.h"
#include "platform/Foundation/NSLog.h"
#include "platform/Foundation/NSString.h"
#include "platform/UIKit/UIActivityIndicatorView.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIImage.h"
#include "platform/UIKit/UIImageView.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIView.h"
#include "platform/container/PWKViewController.h"

#include <utility>

// The plug-in's views: putting the launch image and the spinner up, making them
// transparent, taking them down, and choosing and placing the image.

namespace {

// Keeps the spinner's size and its place in the middle when the view is resized.
constexpr UIViewAutoresizing kSpinnerAutoresizing = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin
    | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin;
static_assert(kSpinnerAutoresizing == 45);

constexpr char kFrameKeyPath[] = "frame";
constexpr char kBoundsKeyPath[] = "bounds";

UIActivityIndicatorViewStyle spinnerStyle(std::optional<std::string> const& setting)
{
    if (setting && NSString::isEqualToString(*setting, "whiteLarge"))
        return UIActivityIndicatorViewStyleWhiteLarge;
    if (setting && NSString::isEqualToString(*setting, "white"))
        return UIActivityIndicatorViewStyleWhite;
    return UIActivityIndicatorViewStyleGray;
}

} // namespace

void PWKSplashScreen::observeValueForKeyPath(std::string_view, NSObject*, NSDictionary const&, void*)
{
    updateImage();
}

void PWKSplashScreen::createViews()
{
    std::shared_ptr<PWKViewController> const controller = viewController();
    if (!controller)
        return;

    // Most phones keep still while the image is up; tablets and 736-point phones
    // have images for both orientations and turn as they would without it.
    CurrentDevice const device = getCurrentDevice();
    if (device.pad || device.screen736)
        SplashScreen::setEnabledAutorotation(*controller, SplashScreen::shouldAutorotateDefaultValue(*controller));
    else
        SplashScreen::setEnabledAutorotation(*controller, false);

    UIActivityIndicatorViewStyle const style = spinnerStyle(setting("TopActivityIndicator"));

    std::shared_ptr<UIView> const view = controller->view();
    view->setUserInteractionEnabled(false);

    _activityView = UIActivityIndicatorView::initWithActivityIndicatorStyle(style);
    CGRect const bounds = view->bounds();
    _activityView->setCenter(CGPointMake(bounds.size.width / 2, bounds.size.height / 2));
    _activityView->setAutoresizingMask(kSpinnerAutoresizing);
    _activityView->startAnimating();

    _imageView = std::make_shared<UIImageView>();
    view->addSubview(_imageView);

    // A spinner that is switched off stays with the plug-in, out of the view.
    std::optional<std::string> const showSpinner = setting("ShowSplashScreenSpinner");
    if (!showSpinner || NSString::boolValue(*showSpinner))
        view->addSubview(_activityView);

    view->addObserver(weak_from_this(), kFrameKeyPath, 0, nullptr);
    view->addObserver(weak_from_this(), kBoundsKeyPath, 0, nullptr);
    _observedView = view;

    updateImage();
}

void PWKSplashScreen::hideViews()
{
    if (!has)
        return;
    if (_imageView)
        _imageView->setAlpha(0.0);
    if (_activityView)
        _activityView->setAlpha(0.0);
}

void PWKSplashScreen::destroyViews()
{
    // Without views there is nothing to undo; above all the watching, which
    // must not be ended twice.
    if (!has || !_imageView)
        return;

    if (std::shared_ptr<PWKViewController> const controller = viewController())
        SplashScreen::setEnabledAutorotation(*controller, SplashScreen::shouldAutorotateDefaultValue(*controller));

    _imageView->removeFromSuperview();
    if (_activityView)
        _activityView->removeFromSuperview();

    _imageView = nullptr;
    _activityView = nullptr;
    _curImageName = std::nullopt;

    // The view that createViews changed; gone when the platform has unloaded it,
    // and its watching with it.
    if (std::shared_ptr<UIView> const view = std::exchange(_observedView, {}).lock()) {
        view->setUserInteractionEnabled(true);
        view->removeObserver(this, kFrameKeyPath);
        view->removeObserver(this, kBoundsKeyPath);
    }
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
    // Only while the views are up: the name is kept with them.
    if (!_imageView)
        return;
    long const orientation = getCurrentOrientation();
    CurrentDevice const device = getCurrentDevice();
    std::shared_ptr<PWKViewController> const controller = viewController();
    std::string const name = getImageName(orientation, controller.get(), device);

    // Rotations and resizes report many changes; the package is asked only
    // when the name changes.
    if (!_curImageName || !NSString::isEqualToString(*_curImageName, name)) {
        _imageView->setImage(UIImage::imageNamed(name));
        _curImageName = name;
    }

    if (_imageView->image())
        updateBounds();
    else
        NSLog("WARNING: The splashscreen image named " + name + " was not found");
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
