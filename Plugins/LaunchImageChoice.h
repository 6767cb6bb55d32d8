#pragma once

#include "Plugins/CurrentDevice.h"
#include "platform/CoreGraphics/CGGeometry.h"

#include <optional>
#include <string>

// The launch-image plug-in's choice of image, as pure functions of the platform
// values that `PWKSplashScreen::getCurrentDevice`, `getCurrentOrientation` and
// `getImageName` gather. They keep no state: the plug-in asks the platform anew
// at every call and passes the answers in. Main thread only, like the plug-in.
//
// Numbering as the platform's: interface orientation 1 portrait, 2 upside down,
// 3 landscape right, 4 landscape left, 0 undetermined; device orientation 1 to 4
// the same positions, 5 face up, 6 face down, 0 undetermined; the supported
// orientation mask has bit 1 << o for each supported interface orientation o.
namespace LaunchImageChoice {

// The device flags. `idiom` is the device's interface idiom (0 phone, 1 tablet),
// none when the device does not answer the idiom query, which counts as a phone.
// The screen flags go by the longer side of `screenBounds` truncated to a 32-bit
// integer (568.9 is 568); a side that is not a number or out of that range sets
// none. `retina` only at a scale of exactly 2.0.
CurrentDevice classifyDevice(std::optional<long> idiom, CGSize screenBounds, CGFloat scale);

// The interface orientation to choose the image for: the device's orientation
// when it is one of the four upright positions, the status bar's otherwise (flat,
// undetermined or any other value).
long currentOrientation(long statusBarOrientation, long deviceOrientation);

// The image name, without extension. `launchImageFile` is the information
// property list's "UILaunchImageFile" (none: "Default" is the base name);
// `supportedMask` the view controller's supported orientations (0 without one).
std::string launchImageName(std::optional<std::string> const& launchImageFile, unsigned long supportedMask, long orientation,
    CurrentDevice const& device);

} // namespace LaunchImageChoice
