#pragma once

#include "platform/container/PWKConfig.h"
#include "platform/process/Process.h"
#include "sim/LaunchedShell.h"
#include "sim/ShellSetup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A shell launched on one of the device classes of the randomized test, for
// that test and the bridge fuzz target: the device class's ShellSetup, with the
// test's own answers added, launches the shell in a LaunchedShell (which runs
// what is due now). Destruction tears the process down. Main thread only.
class SimulatedShell {
public:
    // One kind of device the shell runs on, by name: the device, its package
    // (the launch images it can ask for and the splash ad's placeholders, and
    // "UILaunchImageFile" naming "LaunchImage", unless the class says
    // otherwise) and the installed scheme.
    struct DeviceClass {
        std::string name;
        ShellSetup setup;
    };

    // Everything set before launch.
    struct Setup {
        DeviceClass device;
        PWKConfig config;
        std::optional<std::uint32_t> randomSeed;  // none: the process's `random` is unseeded
        bool videoZone = true;                    // the rewarded-video zone "video" can be selected
        bool videoReady = true;                   // the rewarded-video component can show a video

        // `device` with `config` and the defaults for everything else.
        static Setup of(DeviceClass device, PWKConfig config)
        {
            Setup setup;
            setup.device = std::move(device);
            setup.config = std::move(config);
            return setup;
        }

        // The device class's ShellSetup with the rewarded-video answers, the
        // `random` seed and `config`.
        ShellSetup shellSetup() const;
    };

    // The scheme of an installed application, besides http and https.
    static constexpr char const* kInstalledScheme = "myapp";

    // Every device class the shell knows: each phone screen, a tablet, another
    // idiom, a device that does not answer the idiom query, systems before 7.0,
    // a package without launch images.
    static std::vector<DeviceClass> deviceClasses();
    static DeviceClass phone();
    static DeviceClass tablet();

    // The launch-image plug-in as the simulator configures it by default: service
    // "SplashScreen", made while the view loads (or at its first command when `lazy`).
    static PWKConfig configWithLaunchImage(bool lazy = false);

    explicit SimulatedShell(Setup setup);

    LaunchedShell& launched() { return shell_; }
    Process& process() { return shell_.process(); }
    DeviceClass const& device() const { return setup_.device; }

private:
    Setup setup_;
    LaunchedShell shell_;
};
