#pragma once

#include "Plugins/CurrentDevice.h"
#include "platform/container/PWKPlugin.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class UIActivityIndicatorView;
class UIImageView;
class UIView;
class UIViewController;

// The launch-image plug-in: covers the container's web view with the launch
// image, and a spinner in front of it, while the web application loads, and
// keeps the controller's view from taking touches until the image goes. The
// container makes it from the class name "PWKSplashScreen" of its configuration
// (while its view loads, or at the first command for its service), attaches its
// view controller and command delegate, and calls the start hook; the page calls
// its actions "show" and "hide". Main thread only.
//
// The image is chosen for the device and the orientation (`getImageName`) and
// placed over the controller's view (`updateBounds`) whenever the views are made
// and whenever that view's frame or bounds change.
//
// Hiding (a page load, or "hide") reads the settings "FadeSplashScreen",
// "FadeSplashScreenDuration" and "SplashScreenDelay" anew each time and either
// takes the views down at once or queues a fade on the main queue: after a
// whole number of seconds the views go to alpha 0 over the fade's duration and
// are then taken down, whether or not the transition reports that it finished.
// A queued fade is never cancelled; it acts on whatever views exist when it
// runs, unless a "hide" came after it was queued: every "hide" ends the fades
// queued before it, so they change nothing, also after a later "show".
// Setting names are looked up in lower case in the container's settings.
//
// The plug-in must be held by a shared handle (the container holds it): a
// queued fade keeps it alive until the fade has run.
class PWKSplashScreen : public PWKPlugin {
public:
    PWKSplashScreen();

    // Start hook: watches page loads, starts covering.
    void pluginInitialize() override;
    // The actions "show" and "hide"; the command is not read and nothing is answered.
    // "show" after "hide" covers the page again as at start: the image stays
    // until the next "hide", the next page load's fade, or a fade queued after it.
    void show(PWKInvokedCommand const& command);
    void hide(PWKInvokedCommand const& command);
    // Every page-loaded notification: hides unless "AutoHideSplashScreen" reads false.
    void pageDidLoad();

    // The controller's view changed its frame or bounds: the image follows.
    void observeValueForKeyPath(std::string_view keyPath, NSObject* object, NSDictionary const& change, void* context) override;

    // Puts the image view and the spinner up over the controller's view, turns
    // the view's touches and (on most phones) the controller's rotation off,
    // starts watching the view's frame and bounds, and shows the image.
    void createViews();
    // Both views to alpha 0; only while the plug-in covers (`has`).
    void hideViews();
    // Takes the views down and undoes the rest of `createViews`; only while the
    // plug-in covers and the views exist, so calling it again is harmless.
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

    // Chooses the image; loads it only when its name changed since the last
    // load; places it, or logs a warning when the package has no such image.
    void updateImage();
    // Turns and frames `_imageView` over the controller's view; nothing without
    // an image view or a view controller.
    void updateBounds();

    // Shows (makes the views when there are none) or hides (at once, or by a
    // queued fade) when `visible` differs from the visibility last asked for.
    void setVisible(bool visible);

    // For observers (the simulator's state line, tests). The views and the name
    // of the image loaded last are present together, while the views are up.
    std::shared_ptr<UIImageView> const& imageView() const { return _imageView; }
    std::shared_ptr<UIActivityIndicatorView> const& activityView() const { return _activityView; }
    std::optional<std::string> const& curImageName() const { return _curImageName; }
    // True from the start hook, or a "show", until a "hide"; `hideViews` and
    // `destroyViews` act only while it is true.
    bool started() const { return has; }

private:
    // The container setting `name`, looked up under its lower-cased name; none
    // when it is missing or the command delegate is gone.
    std::optional<std::string> setting(std::string_view name) const;
    // Queues the fade: after `waitSeconds` the views fade out over `durationMs` and go.
    void scheduleFade(float durationMs, std::uint64_t waitSeconds);

    std::shared_ptr<UIActivityIndicatorView> _activityView;
    std::shared_ptr<UIImageView> _imageView;
    std::optional<std::string> _curImageName;
    bool _visible = false;
    bool has = false;
    // How many times "hide" ran. A queued fade keeps the count it was queued
    // under; its steps act only while the count is still that.
    std::uint64_t _hides = 0;

    // The view whose touches `createViews` turned off and whose frame and
    // bounds it watches, so that `destroyViews` undoes exactly that (and never
    // makes the controller load a new view). Not owned.
    std::weak_ptr<UIView> _observedView;
};
