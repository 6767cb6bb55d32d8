#pragma once

#include "platform/CoreGraphics/CGGeometry.h"
#include "platform/Foundation/NSObject.h"

#include <memory>
#include <string>
#include <string_view>

// An image of the application package, with its name and its size in points.
// Views and colours hold images by shared handle. Main thread only.
class UIImage final : public NSObject {
public:
    // The main bundle's image named `name`, or null when the package has none;
    // reports `didLookUpImage(name, found)` either way.
    static std::shared_ptr<UIImage> imageNamed(std::string_view name);

    UIImage(std::string name, CGSize size)
        : name_(std::move(name))
        , size_(size)
    {
    }

    CGSize size() const { return size_; }
    std::string const& name() const { return name_; }

private:
    std::string name_;
    CGSize size_;
};
