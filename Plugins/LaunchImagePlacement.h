#pragma once

#include "Plugins/CurrentDevice.h"
#include "platform/CoreGraphics/CGAffineTransform.h"
#include "platform/CoreGraphics/CGGeometry.h"

#include <string_view>

// Where the launch image goes over the plug-in's view: the image view's
// transform (none, or a quarter turn) and its frame, worked out from the image's
// size, the screen's size in the view's coordinates, the view controller's
// interface orientation and the device flags, and, only on the path that needs
// them, the status bar's height and the system version (screen-sized image), or
// the view's bounds (any other image). `PWKSplashScreen::updateBounds` gathers
// the inputs, calls `place`, then sets the transform and the frame, in that
// order. Pure and allocation-free; main thread only, like the plug-in.
//
// Usage, with small callables for the late inputs:
//
//   auto const placement = LaunchImagePlacement::place(imageSize, screenSize, orientation, device,
//       [&] { return statusBarHeight(); }, [&] { return systemVersion(); }, [&] { return viewBounds().size; });
//
// The steps are public too, for callers that gather the late inputs themselves.
class LaunchImagePlacement {
public:
    // Start and quarter turn: a landscape interface orientation (3 or 4) turns
    // the image by π/2 and swaps its sides, except on tablets and 736-point
    // phones, whose images have landscape variants of their own.
    LaunchImagePlacement(CGSize image, CGSize screen, long interfaceOrientation, CurrentDevice const& device);

    // The whole placement. `statusBarHeight()` gives a CGFloat and
    // `systemVersion()` a text; both are called, in that order, only for a
    // screen-sized image. `viewBounds()` gives the view's bounds size and is
    // called only for an image that has to fill the view.
    template <typename StatusBarHeight, typename SystemVersion, typename ViewBounds>
    static LaunchImagePlacement place(CGSize image, CGSize screen, long interfaceOrientation, CurrentDevice const& device,
        StatusBarHeight&& statusBarHeight, SystemVersion&& systemVersion, ViewBounds&& viewBounds)
    {
        LaunchImagePlacement placement(image, screen, interfaceOrientation, device);
        if (placement.isScreenSized()) {
            CGFloat const height = statusBarHeight();
            auto const& version = systemVersion();
            placement.offsetBelowStatusBar(height, std::string_view(version));
        } else if (placement.needsViewBounds()) {
            placement.fillView(viewBounds());
        }
        return placement;
    }

    // The (possibly turned) image is exactly the screen's size: it keeps its size.
    bool isScreenSized() const { return screenSized_; }
    // Before system version 7.0 the view starts below the status bar, so a
    // screen-sized image moves up by the bar's height. REQUIRES: isScreenSized().
    void offsetBelowStatusBar(CGFloat statusBarHeight, std::string_view systemVersion);

    // Any other image with a positive width is scaled to fill the view.
    bool needsViewBounds() const { return !screenSized_ && frame_.size.width > 0; }
    // Aspect fill, anchored at the top left: the image covers the view and what
    // exceeds it lies beyond the right or bottom edge. Where the scale (or the
    // scaled size) is not finite, as for an image of zero or subnormal height,
    // the frame is the view's bounds instead. REQUIRES: needsViewBounds().
    void fillView(CGSize viewBounds);

    CGAffineTransform const& transform() const { return transform_; }
    CGRect const& frame() const { return frame_; }

private:
    CGAffineTransform transform_ = CGAffineTransformIdentity;
    CGRect frame_ = CGRectZero;
    bool screenSized_ = false;
};
