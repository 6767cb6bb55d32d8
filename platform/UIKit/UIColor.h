#pragma once

#include "platform/CoreGraphics/CGGeometry.h"
#include "platform/Foundation/NSObject.h"

#include <memory>

class UIImage;

// A colour: red, green, blue and alpha components from 0 to 1, or a pattern
// that tiles an image (which it keeps). Immutable; shared by handle. Main thread only.
class UIColor final : public NSObject {
public:
    UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
        : red_(red)
        , green_(green)
        , blue_(blue)
        , alpha_(alpha)
    {
    }
    explicit UIColor(std::shared_ptr<UIImage> patternImage)
        : pattern_(true)
        , patternImage_(std::move(patternImage))
    {
    }

    static std::shared_ptr<UIColor> colorWithRedGreenBlueAlpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
    {
        return std::make_shared<UIColor>(red, green, blue, alpha);
    }
    static std::shared_ptr<UIColor> blackColor() { return colorWithRedGreenBlueAlpha(0, 0, 0, 1); }
    static std::shared_ptr<UIColor> whiteColor() { return colorWithRedGreenBlueAlpha(1, 1, 1, 1); }
    // A colour that tiles `image`; a null image gives a pattern of nothing.
    static std::shared_ptr<UIColor> colorWithPatternImage(std::shared_ptr<UIImage> image)
    {
        return std::make_shared<UIColor>(std::move(image));
    }

    CGFloat red() const { return red_; }
    CGFloat green() const { return green_; }
    CGFloat blue() const { return blue_; }
    CGFloat alpha() const { return alpha_; }
    std::shared_ptr<UIImage> const& patternImage() const { return patternImage_; }

    // Same components, or the same pattern image.
    bool isEqual(UIColor const& other) const
    {
        return pattern_ == other.pattern_ && patternImage_ == other.patternImage_ && red_ == other.red_
            && green_ == other.green_ && blue_ == other.blue_ && alpha_ == other.alpha_;
    }

private:
    CGFloat red_ = 0, green_ = 0, blue_ = 0, alpha_ = 1;
    bool pattern_ = false;
    std::shared_ptr<UIImage> patternImage_;
};
