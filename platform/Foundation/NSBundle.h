#pragma once

#include "platform/CoreGraphics/CGGeometry.h"
#include "platform/Foundation/NSObject.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The application package: its images (by name, with their size in points) and
// its information property list (text values by key). `mainBundle()` is the
// current process's package; it starts empty. UIKit's `imageNamed` looks images
// up here and the application reads its settings here. The simulator and tests
// fill it before launch through the control surface. Main thread only.
class NSBundle final : public NSObject {
public:
    static std::shared_ptr<NSBundle> mainBundle();

    // The information property list's value for `key`, or none.
    std::optional<std::string> objectForInfoDictionaryKey(std::string_view key) const;

    // The size in points of the package's image named `name` (the name as given,
    // without extension), or none when the package has no such image.
    std::optional<CGSize> imageSizeNamed(std::string_view name) const;

    // Control surface.
    void setObjectForInfoDictionaryKey(std::string key, std::string value) { info_[std::move(key)] = std::move(value); }
    void addImage(std::string name, CGSize size) { images_[std::move(name)] = size; }

private:
    std::map<std::string, std::string, std::less<>> info_;
    std::map<std::string, CGSize, std::less<>> images_;
};
