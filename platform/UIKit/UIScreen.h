#pragma once

#include "platform/CoreGraphics/CGGeometry.h"
#include "platform/Foundation/NSObject.h"

#include <memory>

// The device's main screen: its bounds in points (always portrait: they do not
// turn with the interface) and its scale. `mainScreen()` is the current
// process's screen, 320 × 568 points at scale 2 until the simulator or a test
// sets it up through the control surface. Main thread only.
class UIScreen final : public NSObject {
public:
    static std::shared_ptr<UIScreen> mainScreen();

    CGRect bounds() const { return bounds_; }
    CGFloat scale() const { return scale_; }

    // Control surface.
    void setBounds(CGRect bounds) { bounds_ = bounds; }
    void setScale(CGFloat scale) { scale_ = scale; }

private:
    CGRect bounds_ = CGRectMake(0, 0, 320, 568);
    CGFloat scale_ = 2;
};
