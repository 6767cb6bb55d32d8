#pragma once

#include "platform/CoreGraphics/CGGeometry.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/container/PWKConfig.h"
#include "platform/process/Process.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AppDelegate;
class MainCommandQueue;
class MainViewController;
class PWKSplashScreen;
class UIWebView;

// A shell launched in a fresh simulated process, for the randomized test and
// the bridge fuzz target. Construction makes the process (which becomes the
// current one), sets the device, the application package and the SDK stand-ins
// up as the simulator does, installs the container configuration, registers the
// application's classes, runs `app::main` and then what is due now.
// Destruction tears the process down. The accessors never load a view or make
// a plug-in. Main thread only.
class SimulatedShell {
public:
    // One kind of device the shell runs on.
    struct DeviceClass {
        std::string name;
        std::optional<UIUserInterfaceIdiom> idiom;  // none: the device does not answer the idiom query
        CGSize screen;
        CGFloat scale = 2;
        std::string systemVersion = "7.1";
        bool launchImageFile = true;  // the information property list names "LaunchImage"
        bool images = true;           // the package holds the launch images the device can ask for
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
    };

    // The scheme of an installed application, besides http and https.
    static constexpr char const* kInstalledScheme = "myapp";

    // Every device class the shell knows: each phone screen, a tablet, another
    // idiom, a device that does not answer the idiom query, systems before 7.0,
    // a package without launch images.
    static std::vector<DeviceClass> deviceClasses();
    static DeviceClass phone();
    static DeviceClass tablet();

    // The images the package of `device` holds: every launch image its
    // launch-image plug-in can ask for and the splash ad's placeholders (none
    // when `device.images` is false), by name with their sizes in points.
    static std::vector<std::pair<std::string, CGSize>> packageImages(DeviceClass const& device);

    // The launch-image plug-in as the simulator configures it by default: service
    // "SplashScreen", made while the view loads (or at its first command when `lazy`).
    static PWKConfig configWithLaunchImage(bool lazy = false);

    explicit SimulatedShell(Setup setup);
    ~SimulatedShell();
    SimulatedShell(SimulatedShell const&) = delete;
    SimulatedShell& operator=(SimulatedShell const&) = delete;

    Process& process() { return process_; }
    Setup const& setup() const { return setup_; }
    DeviceClass const& device() const { return setup_.device; }

    AppDelegate* appDelegate() const;
    std::shared_ptr<MainViewController> controller() const;
    std::shared_ptr<MainCommandQueue> queue() const;
    // The container web view; null while the view is not loaded.
    std::shared_ptr<UIWebView> webView() const;
    // The launch-image plug-in; null until the container has made it.
    std::shared_ptr<PWKSplashScreen> launchImagePlugin() const;

    // The page puts `batch` on the bridge and pokes it (nothing without a web view).
    void pageBridge(std::string batch);
    // The container web view reports a finished top-level page load (nothing without a web view).
    void pageLoaded();
    // Runs what is due now.
    void runDue();

private:
    Process process_;
    Setup setup_;
};
