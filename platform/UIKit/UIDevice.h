#pragma once

#include "platform/Foundation/NSObject.h"
#include "platform/UIKit/UIOrientation.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

using UIUserInterfaceIdiom = long;
inline constexpr UIUserInterfaceIdiom UIUserInterfaceIdiomPhone = 0;
inline constexpr UIUserInterfaceIdiom UIUserInterfaceIdiomPad = 1;

// The current device: its interface idiom (or no answer to the idiom query, as
// on systems before the query existed), how it is held, and its system version.
// `currentDevice()` is the current process's device: a phone held in portrait
// with system version "7.1" until the simulator or a test sets it up.
//
// Turning the device (by the control surface or by the application through
// `setValueForKey(number, "orientation")`) makes the application try to turn
// its interface to match (see `UIApplication::attemptRotationToDeviceOrientation`).
// Main thread only.
class UIDevice final : public NSObject {
public:
    static std::shared_ptr<UIDevice> currentDevice();

    // Whether the device answers `userInterfaceIdiom`.
    bool respondsToUserInterfaceIdiom() const { return idiom_.has_value(); }
    // The idiom; a device that does not answer the query counts as a phone, as
    // the platform's idiom macro has it.
    UIUserInterfaceIdiom userInterfaceIdiom() const { return idiom_.value_or(UIUserInterfaceIdiomPhone); }
    UIDeviceOrientation orientation() const { return orientation_; }
    std::string const& systemVersion() const { return systemVersion_; }

    // Key-value coding. The key "orientation" with a number sets the device
    // orientation: reports `didSetDeviceOrientation` and then turns the device.
    // Any other key, or a value that is no number, is a fault of the caller.
    void setValueForKey(id value, std::string_view key);

    // Control surface.
    void setUserInterfaceIdiom(std::optional<UIUserInterfaceIdiom> idiom) { idiom_ = idiom; }
    void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }
    // The device turns to `orientation` (held so by the user); the interface follows where allowed.
    void turnTo(UIDeviceOrientation orientation);

private:
    std::optional<UIUserInterfaceIdiom> idiom_ = UIUserInterfaceIdiomPhone;
    UIDeviceOrientation orientation_ = UIDeviceOrientationPortrait;
    std::string systemVersion_ = "7.1";
};
