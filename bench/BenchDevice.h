#pragma once

#include "platform/CoreGraphics/CGGeometry.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/container/PWKConfig.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The simulated device and application package that a benchmark launches the
// shell on, as the simulator's setup directives would give them: a 320 × 568
// phone at scale 2 with system version "7.1", no images and the container's
// default configuration unless a factory or the fields say otherwise.
// `apply` installs it in the current process before launch. Main thread only.
struct BenchDevice {
    std::optional<UIUserInterfaceIdiom> idiom = UIUserInterfaceIdiomPhone;
    CGSize screen { 320, 568 };
    CGFloat scale = 2;
    std::string systemVersion = "7.1";
    std::vector<std::pair<std::string, CGSize>> images;  // package images by name, in points
    PWKConfig config;

    static BenchDevice phone() { return {}; }
    static BenchDevice tablet()
    {
        BenchDevice device;
        device.idiom = UIUserInterfaceIdiomPad;
        device.screen = { 768, 1024 };
        return device;
    }

    // The container's configuration registers the launch-image plug-in under
    // the service name "SplashScreen", made while the view loads.
    BenchDevice& withLaunchImagePlugin()
    {
        config.setPlugin({ "SplashScreen", "PWKSplashScreen", true });
        return *this;
    }
    BenchDevice& withImage(std::string name, CGSize size)
    {
        images.emplace_back(std::move(name), size);
        return *this;
    }

    // Screen, device, package and configuration of the current process.
    void apply() const;
};
