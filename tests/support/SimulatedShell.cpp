#include "tests/support/SimulatedShell.h"

#include "Plugins/LaunchImageChoice.h"
#include "platform/UIKit/UIOrientation.h"

#include <set>

namespace {

constexpr char const kLaunchImageFile[] = "LaunchImage";

// Whether the package's information property list names the launch-image
// file ("UILaunchImageFile": "LaunchImage").
enum class LaunchImageFile { named, none };
// Whether the package holds images at all.
enum class Images { launchImagesAndPlaceholders, none };

// Every launch image that the launch-image plug-in can ask for on the device of
// `setup`, with the launch-image file `file`, and the splash ad's placeholders,
// by name with their sizes in points.
std::vector<std::pair<std::string, CGSize>> packageImages(ShellSetup const& setup, std::optional<std::string> const& file)
{
    CurrentDevice const flags = LaunchImageChoice::classifyDevice(setup.idiom, setup.screen, setup.scale);
    std::set<std::string> names;
    for (UIInterfaceOrientationMask const mask : { UIInterfaceOrientationMaskPortrait, UIInterfaceOrientationMaskLandscapeRight }) {
        for (UIInterfaceOrientation orientation = UIInterfaceOrientationUnknown; orientation <= UIInterfaceOrientationLandscapeLeft;
             ++orientation)
            names.insert(LaunchImageChoice::launchImageName(file, mask, orientation, flags));
    }
    std::vector<std::pair<std::string, CGSize>> images;
    CGSize const portrait = setup.screen;
    CGSize const landscape { setup.screen.height, setup.screen.width };
    for (std::string const& name : names)
        images.emplace_back(name, name.find("Landscape") != std::string::npos ? landscape : portrait);
    // The splash ad's placeholders.
    images.emplace_back("LaunchImage", CGSize { 320, 480 });
    images.emplace_back("LaunchImage-568h", CGSize { 320, 568 });
    return images;
}

// The device class `name`: the device of `device` (its scale `scale`) with its
// package and the installed scheme.
SimulatedShell::DeviceClass makeDevice(std::string name, ShellSetup device, CGFloat scale,
    LaunchImageFile launchImageFile = LaunchImageFile::named, Images images = Images::launchImagesAndPlaceholders)
{
    device.scale = scale;
    std::optional<std::string> file;
    if (launchImageFile == LaunchImageFile::named) {
        file = kLaunchImageFile;
        device.info.emplace_back("UILaunchImageFile", kLaunchImageFile);
    }
    if (images == Images::launchImagesAndPlaceholders)
        device.images = packageImages(device, file);
    device.schemes.emplace_back(SimulatedShell::kInstalledScheme);
    return { std::move(name), std::move(device) };
}

// `setup` with another idiom answer, or another system version.
ShellSetup withIdiom(ShellSetup setup, std::optional<UIUserInterfaceIdiom> idiom)
{
    setup.idiom = idiom;
    return setup;
}

ShellSetup withSystemVersion(ShellSetup setup, std::string version)
{
    setup.systemVersion = std::move(version);
    return setup;
}

} // namespace

std::vector<SimulatedShell::DeviceClass> SimulatedShell::deviceClasses()
{
    return {
        makeDevice("phone 320x480", ShellSetup::phone(320, 480), 1),
        phone(),
        makeDevice("phone 375x667", ShellSetup::phone(375, 667), 2),
        makeDevice("phone 414x736", ShellSetup::phone(414, 736), 3),
        tablet(),
        makeDevice("other idiom 768x1024", withIdiom(ShellSetup::tablet(), 2), 1),
        makeDevice("no idiom answer 320x480", withIdiom(ShellSetup::phone(320, 480), std::nullopt), 1),
        makeDevice("phone 320x480, system 6.1", withSystemVersion(ShellSetup::phone(320, 480), "6.1"), 2),
        makeDevice("tablet 768x1024, system 6.1, default launch images", withSystemVersion(ShellSetup::tablet(), "6.1"), 1,
            LaunchImageFile::none),
        makeDevice("phone 375x667 without launch images", ShellSetup::phone(375, 667), 2, LaunchImageFile::named, Images::none),
    };
}

SimulatedShell::DeviceClass SimulatedShell::phone()
{
    return makeDevice("phone 320x568", ShellSetup::phone(320, 568), 2);
}

SimulatedShell::DeviceClass SimulatedShell::tablet()
{
    return makeDevice("tablet 768x1024", ShellSetup::tablet(), 2);
}

PWKConfig SimulatedShell::configWithLaunchImage(bool lazy)
{
    PWKConfig config;
    config.setPlugin(ShellSetup::launchImagePluginEntry(!lazy));
    return config;
}

ShellSetup SimulatedShell::Setup::shellSetup() const
{
    ShellSetup shell = device.setup;
    shell.videoZones.emplace_back("video", videoZone);
    shell.videoReady = videoReady;
    shell.randomSeed = randomSeed;
    shell.config = config;
    return shell;
}

SimulatedShell::SimulatedShell(Setup setup)
    : setup_(std::move(setup))
    , shell_(setup_.shellSetup())
{
}
