/*
 * Works out the launch image's name from plain platform values. classifyDevice turns the idiom,
 * screen bounds and scale into device flags, currentOrientation picks the orientation to use, and
 * launchImageName builds suffixes onto a base name from the supported mask, that orientation and
 * those flags. Nothing is kept between calls.
 */
#include "Plugins/LaunchImageChoice.h"

#include "platform/Foundation/NSString.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIOrientation.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Drops the fraction into a 32-bit signed integer; none when the value is not a
// number or the integer cannot hold it.
std::optional<std::int32_t> truncateToInt32(CGFloat value)
{
    constexpr CGFloat below = static_cast<CGFloat>(std::numeric_limits<std::int32_t>::min()) - 1;
    constexpr CGFloat above = static_cast<CGFloat>(std::numeric_limits<std::int32_t>::max()) + 1;
    // Written as a negated range test so that a value that is not a number fails too, since every
    // comparison with it is false.
    if (!(value > below && value < above))
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

namespace LaunchImageChoice {

CurrentDevice classifyDevice(std::optional<long> idiom, CGSize screenBounds, CGFloat scale)
{
    CurrentDevice device;
    // A side that is not a number makes the longer side none, whichever it is.
    CGFloat const longerSide = std::isnan(screenBounds.width) || std::isnan(screenBounds.height)
        ? std::numeric_limits<CGFloat>::quiet_NaN()
        : (screenBounds.height > screenBounds.width ? screenBounds.height : screenBounds.width);
    // With no idiom, `pad` stays false and `phone` is true. Any other idiom, such as 2, sets
    // neither, so no screen flag is set.
    device.pad = idiom && *idiom == UIUserInterfaceIdiomPad;
    device.phone = !idiom || *idiom == UIUserInterfaceIdiomPhone;
    if (device.phone) {
        // For example, bounds of 375 × 667.4 give a longer side of 667, which sets `screen667`.
        if (std::optional<std::int32_t> const side = truncateToInt32(longerSide)) {
            device.screen480 = *side == 480;
            device.screen568 = *side == 568;
            device.screen667 = *side == 667;
            device.screen736 = *side == 736;
        }
    }
    device.retina = scale == 2.0;
    return device;
}

long currentOrientation(long statusBarOrientation, long deviceOrientation)
{
    // Relies on the four upright positions being numbered 1 to 4 in a row; face up (5) falls back
    // to the status bar.
    if (deviceOrientation >= UIDeviceOrientationPortrait && deviceOrientation <= UIDeviceOrientationLandscapeRight)
        return deviceOrientation;
    return statusBarOrientation;
}

std::string launchImageName(std::optional<std::string> const& launchImageFile, unsigned long supportedMask, long orientation,
    CurrentDevice const& device)
{
    bool const landscape = (supportedMask & UIInterfaceOrientationMaskLandscape) != 0;
    bool const portrait = (supportedMask & (UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskPortraitUpsideDown)) != 0;
    bool const mixed = portrait && landscape;
    // Landscape by the mask alone, or by the orientation when both are supported.
    bool const landscapeImage = mixed ? UIInterfaceOrientationIsLandscape(orientation) : landscape;

    std::string name = launchImageFile ? NSString::stringByDeletingPathExtension(*launchImageFile) : std::string("Default");

    // Only this base name gets a version suffix. For example, a 736-point phone in portrait gives
    // "LaunchImage-800-Portrait-736h".
    if (name == "LaunchImage") {
        if (device.screen480 || device.screen568 || device.pad) {
            name += "-700";
        } else if (device.screen667) {
            name += "-800";
        } else if (device.screen736) {
            name += "-800";
            if (UIInterfaceOrientationIsPortrait(orientation))
                name += "-Portrait";
        }
    }

    if (device.screen568) {
        name += "-568h";
    } else if (device.screen667) {
        name += "-667h";
    } else if (device.screen736) {
        // Goes by the mask, while the version suffix above goes by `orientation`.
        if (landscapeImage)
            name += "-Landscape";
        name += "-736h";
    } else if (device.pad) {
        name += landscapeImage ? "-Landscape" : "-Portrait";
    }
    return name;
}

} // namespace LaunchImageChoice
