/*
 * Holds the shown image; only the constructor sizes the view to the image, while setImage keeps
 * the frame and reports after storing the new image.
 */
#include "platform/UIKit/UIImageView.h"

#include "platform/UIKit/UIImage.h"
#include "platform/process/Process.h"

UIImageView::UIImageView(std::shared_ptr<UIImage> image)
    : UIView(image ? CGRectMake(0, 0, image->size().width, image->size().height) : CGRectZero)
    , image_(std::move(image))
{
}

void UIImageView::setImage(std::shared_ptr<UIImage> image)
{
    image_ = std::move(image);
    Process::current().observers().notify([&](ProcessObserver& o) { o.didSetImage(*this); });
}
