#pragma once

#include "platform/UIKit/UIView.h"

#include <memory>

class UIImage;

// A view that shows one image (or none). `setImage` reports `didSetImage`.
// Main thread only.
class UIImageView : public UIView {
public:
    UIImageView() = default;
    // Sized to the image (zero without one).
    explicit UIImageView(std::shared_ptr<UIImage> image);

    std::shared_ptr<UIImage> const& image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image);

private:
    std::shared_ptr<UIImage> image_;
};
