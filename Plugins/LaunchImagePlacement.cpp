#include "Plugins/LaunchImagePlacement.h"

#include "platform/Foundation/NSString.h"
#include "platform/UIKit/UIOrientation.h"

#include <cmath>
#include <limits>
#include <numbers>

// The ratios below divide by zero for empty sizes and rely on IEEE results
// (infinity, not a number), which every comparison here then treats as false.
static_assert(std::numeric_limits<CGFloat>::is_iec559);

LaunchImagePlacement::LaunchImagePlacement(CGSize image, CGSize screen, long interfaceOrientation, CurrentDevice const& device)
    : frame_ { { 0, 0 }, image }
{
    if (UIInterfaceOrientationIsLandscape(interfaceOrientation) && !device.screen736 && !device.pad) {
        transform_ = CGAffineTransformMakeRotation(std::numbers::pi_v<CGFloat> / 2);
        frame_.size = { image.height, image.width };
    }
    screenSized_ = screen.width == frame_.size.width && screen.height == frame_.size.height;
}

void LaunchImagePlacement::offsetBelowStatusBar(CGFloat statusBarHeight, std::string_view systemVersion)
{
    if (NSString::compare(systemVersion, "7.0", NSNumericSearch) == NSOrderedAscending)
        frame_.origin.y = 0 - statusBarHeight;
}

void LaunchImagePlacement::fillView(CGSize viewBounds)
{
    CGSize& size = frame_.size;
    CGFloat const imageRatio = size.width / size.height;
    CGFloat const viewRatio = viewBounds.width / viewBounds.height;
    // Equal ratios and a view without a ratio (0 × 0) go by the height.
    CGFloat const scale = viewRatio > imageRatio ? viewBounds.width / size.width : viewBounds.height / size.height;
    CGFloat const height = size.height * scale;
    CGFloat const width = size.width * scale;
    // An image of zero or subnormal height has no finite scale: it is not
    // scaled, and the image view takes the view's bounds, so that no frame that
    // is not finite is ever set.
    if (!std::isfinite(scale) || !std::isfinite(height) || !std::isfinite(width)) {
        size = viewBounds;
        return;
    }
    size.height = height;
    size.width = width;
}
