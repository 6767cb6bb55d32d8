/*
 * Looks an image up by name in the main bundle and makes an image holding its name and size,
 * reporting the lookup's outcome before returning.
 */
#include "platform/UIKit/UIImage.h"

#include "platform/Foundation/NSBundle.h"
#include "platform/process/Process.h"

std::shared_ptr<UIImage> UIImage::imageNamed(std::string_view name)
{
    std::optional<CGSize> const size = NSBundle::mainBundle()->imageSizeNamed(name);
    Process::current().observers().notify([&](ProcessObserver& o) { o.didLookUpImage(name, size.has_value()); });
    if (!size)
        return nullptr;
    return std::make_shared<UIImage>(std::string(name), *size);
}
