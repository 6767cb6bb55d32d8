#pragma once

#include "platform/CoreGraphics/CGGeometry.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/container/PWKConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Everything a shell is launched on, set before `launch`: the simulated device,
// the application package, the installed URL schemes, the rewarded-video
// stand-in's answers, the process's `random` seed and the container's
// configuration. The defaults are the simulator's: a 320 × 568 phone at scale 2
// with system version "7.1", an empty package, no schemes besides http and
// https, the stand-ins' own answers, an unseeded `random` and the container's
// default configuration (no launch-image plug-in). The simulator builds one from
// a scenario's setup lines; tests and benchmarks write theirs directly.
// LaunchedShell applies it. Plain values; main thread.
//
//     ShellSetup setup = ShellSetup::phone(375, 667).withLaunchImagePlugin().withImage("Default-667h", { 375, 667 });
struct ShellSetup {
    std::optional<UIUserInterfaceIdiom> idiom = UIUserInterfaceIdiomPhone;  // none: no answer to the idiom query
    CGSize screen { 320, 568 };                                             // the main screen, portrait, in points
    CGFloat scale = 2;
    std::string systemVersion = "7.1";
    std::vector<std::pair<std::string, CGSize>> images;        // package images by name, in points; the last of a name wins
    std::vector<std::pair<std::string, std::string>> info;    // information property list; the last of a key wins
    std::vector<std::string> schemes;                          // installed URL schemes
    std::vector<std::pair<std::string, bool>> videoZones;     // whether each rewarded-video zone can be selected
    std::optional<bool> videoReady;                            // the rewarded-video component's can-show answer
    std::optional<std::uint32_t> randomSeed;
    PWKConfig config;

    // The launch-image plug-in's entry as the simulator configures it: service
    // "SplashScreen", class "PWKSplashScreen", made while the view loads (`onload`)
    // or at the first command for its service.
    static constexpr char const* kLaunchImageService = "SplashScreen";
    static constexpr char const* kLaunchImageClass = "PWKSplashScreen";
    static PWKPluginEntry launchImagePluginEntry(bool onload) { return { kLaunchImageService, kLaunchImageClass, onload }; }

    static ShellSetup phone(CGFloat width = 320, CGFloat height = 568)
    {
        ShellSetup setup;
        setup.screen = { width, height };
        return setup;
    }
    // A 768 × 1024 tablet at scale 2.
    static ShellSetup tablet()
    {
        ShellSetup setup;
        setup.idiom = UIUserInterfaceIdiomPad;
        setup.screen = { 768, 1024 };
        return setup;
    }

    // The configuration registers the launch-image plug-in, made while the view
    // loads, or at its first command when `lazy`.
    ShellSetup& withLaunchImagePlugin(bool lazy = false)
    {
        config.setPlugin(launchImagePluginEntry(!lazy));
        return *this;
    }
    ShellSetup& withImage(std::string name, CGSize size)
    {
        images.emplace_back(std::move(name), size);
        return *this;
    }
    // The container setting `name` (stored under its lower-cased name) is `value`.
    ShellSetup& withPreference(std::string_view name, std::string value)
    {
        config.setPreference(name, std::move(value));
        return *this;
    }

    // Sets the current process up as described: screen, device, package,
    // schemes, stand-ins, `random` and the container's configuration. It makes
    // only the process-wide objects it has something to set on (the screen, the
    // device and the configuration always). Before launch.
    void apply() const;
};
