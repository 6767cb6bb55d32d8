#pragma once

#include "Plugins/CurrentDevice.h"
#include "platform/container/PWKPlugin.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class UIActivityIndicatorView;
class UIImageView;
class UIViewController;

// The launch-image plug-in: covers the container's web view with the launch
// image, and a spinner in front of it, while the web application loads, and
// keeps the controller's view from taking touches until the image goes. The
// container makes it from the class name "PWKSplashScreen" of its configuration,
// attaches its view controller and command delegate, and calls the start hook;
// the page calls its actions "show" and "hide". Main thread only.
//
// The image is chosen for the device and the orientation (`getImageName`) and
// placed over the controller's view (`updateBounds`) whenever the views are made
// and whenever that view's frame or bounds change.
class PWKSplashScreen : public PWKPlugin {
public:
    PWKSplashScreen();

    // Start hook: watches page loads, starts covering.
    void pluginInitialize() override;
    // The actions "show" and "hide"; the command is not read and nothing is answered.
    void show(PWKInvokedCommand const& command);
    void hide(PWKInvokedCommand const& command);
    // Every page-loaded notification: hides unless "AutoHideSplashScreen" reads false.
    void pageDidLoad();

    // The controller's view changed its frame or bounds: the image follows.
    void observeValueForKeyPath(std::string_view keyPath, NSObject* object, NSDictionary const& change, void* context) override;

    void createViews();
    void hideViews();
    void destroyViews();

    // The device flags, asked anew of the screen and the device at each call.
    CurrentDevice getCurrentDevice() const;
    // The launch image's name, without extension, for `orientation`, the
    // supported orientations of `delegate` (none: no orientation is supported)
    // and the device flags.
    std::string getImageName(long orientation, UIViewController* delegate, CurrentDevice const& device) const;
    // The interface orientation to choose the image for: the device's when it
    // is held upright or sideways, the status bar's otherwise.
    long getCurrentOrientation() const;

    void updateImage();
    // Turns and frames `_imageView` over the controller's view; nothing without
    // an image view or a view controller.
    void updateBounds();

    void setVisible(bool visible);

protected:
    std::shared_ptr<UIActivityIndicatorView> _activityView;
    std::shared_ptr<UIImageView> _imageView;
    std::optional<std::string> _curImageName;
    bool _visible = false;
    bool has = false;
};
