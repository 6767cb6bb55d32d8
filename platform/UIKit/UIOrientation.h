#pragma once

// UIKit's orientation values, as plain integers so that any value (also an
// unexpected one) passes through unchanged.
//
// Interface orientation: how the interface is turned. Device orientation: how
// the device is held; device portrait (1) and upside down (2) give the same
// interface orientation, device landscape left (3, home button on the right)
// gives interface landscape right (3), and device landscape right (4) gives
// interface landscape left (4); face up (5), face down (6) and unknown (0) turn
// nothing. A supported-orientation mask holds 1 << o for each interface
// orientation o.

using UIInterfaceOrientation = long;
inline constexpr UIInterfaceOrientation UIInterfaceOrientationUnknown = 0;
inline constexpr UIInterfaceOrientation UIInterfaceOrientationPortrait = 1;
inline constexpr UIInterfaceOrientation UIInterfaceOrientationPortraitUpsideDown = 2;
inline constexpr UIInterfaceOrientation UIInterfaceOrientationLandscapeRight = 3;
inline constexpr UIInterfaceOrientation UIInterfaceOrientationLandscapeLeft = 4;

using UIDeviceOrientation = long;
inline constexpr UIDeviceOrientation UIDeviceOrientationUnknown = 0;
inline constexpr UIDeviceOrientation UIDeviceOrientationPortrait = 1;
inline constexpr UIDeviceOrientation UIDeviceOrientationPortraitUpsideDown = 2;
inline constexpr UIDeviceOrientation UIDeviceOrientationLandscapeLeft = 3;
inline constexpr UIDeviceOrientation UIDeviceOrientationLandscapeRight = 4;
inline constexpr UIDeviceOrientation UIDeviceOrientationFaceUp = 5;
inline constexpr UIDeviceOrientation UIDeviceOrientationFaceDown = 6;

using UIInterfaceOrientationMask = unsigned long;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskPortrait = 1UL << 1;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskPortraitUpsideDown = 1UL << 2;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskLandscapeRight = 1UL << 3;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskLandscapeLeft = 1UL << 4;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskLandscape
    = UIInterfaceOrientationMaskLandscapeLeft | UIInterfaceOrientationMaskLandscapeRight;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskAll
    = UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskPortraitUpsideDown | UIInterfaceOrientationMaskLandscape;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskAllButUpsideDown
    = UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscape;

constexpr bool UIInterfaceOrientationIsLandscape(UIInterfaceOrientation o)
{
    return o == UIInterfaceOrientationLandscapeLeft || o == UIInterfaceOrientationLandscapeRight;
}

constexpr bool UIInterfaceOrientationIsPortrait(UIInterfaceOrientation o)
{
    return o == UIInterfaceOrientationPortrait || o == UIInterfaceOrientationPortraitUpsideDown;
}

// The mask bit of interface orientation `o`; 0 for values outside 1 to 4.
constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskFor(UIInterfaceOrientation o)
{
    return o >= 1 && o <= 4 ? 1UL << o : 0;
}
