/*
 * Holds one device per process, made with its defaults on first use, and passes orientation
 * changes from key-value coding or the control surface on to the shared application.
 */
#include "platform/UIKit/UIDevice.h"

#include "platform/Foundation/NSNumber.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/process/Process.h"

namespace {
struct DeviceHolder {
    std::shared_ptr<UIDevice> device = std::make_shared<UIDevice>();
};
}

std::shared_ptr<UIDevice> UIDevice::currentDevice()
{
    return Process::current().global<DeviceHolder>().device;
}

void UIDevice::setValueForKey(id value, std::string_view key)
{
    if (key != "orientation") {
        Process::current().reportFault("UIDevice setValue:forKey: this class is not key value coding-compliant for the key "
            + std::string(key) + ".");
        return;
    }
    auto number = std::dynamic_pointer_cast<NSNumber>(value);
    if (!number) {
        Process::current().reportFault("UIDevice setValue:forKey: the value for the key orientation is not a number.");
        return;
    }
    // Any integer passes here, also 5, 6 or values out of range; the device records them, and the
    // application turns nothing for values outside 1 to 4.
    long const orientation = number->integerValue();
    Process::current().observers().notify([&](ProcessObserver& o) { o.didSetDeviceOrientation(orientation); });
    turnTo(orientation);
}

void UIDevice::turnTo(UIDeviceOrientation orientation)
{
    orientation_ = orientation;
    // The orientation is stored first because the rotation reads it back from currentDevice; this
    // makes a shared application if none exists yet.
    UIApplication::sharedApplication()->attemptRotationToDeviceOrientation();
}
