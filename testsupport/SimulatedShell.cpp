/*
 * Builds simulated devices and turns each into the ShellSetup a test shell starts from.
 * deviceClasses lists varied screen shapes and idioms, plus an older system version, a device
 * without the launch-image info entry and one without images. packageImages derives a device's
 * bundled launch images from LaunchImageChoice's names. Setup::shellSetup copies the device, those
 * images and the setup's own fields into a ShellSetup, which the constructor then uses to build
 * shell_.
 */
#include "testsupport/SimulatedShell.h"

#include "Plugins/LaunchImageChoice.h"

#include <set>

namespace {

constexpr char const kLaunchImageFile[] = "LaunchImage";

// Fields not set here keep the defaults DeviceClass gives them.
SimulatedShell::DeviceClass makeDevice(std::string name, std::optional<UIUserInterfaceIdiom> idiom, CGSize screen, CGFloat scale)
{
    SimulatedShell::DeviceClass d;
    d.name = std::move(name);
    d.idiom = idiom;
    d.screen = screen;
    d.scale = scale;
    return d;
}

} // namespace

std::vector<SimulatedShell::DeviceClass> SimulatedShell::deviceClasses()
{
    std::vector<DeviceClass> classes {
        makeDevice("phone 320x480", UIUserInterfaceIdiomPhone, { 320, 480 }, 1),
        makeDevice("phone 320x568", UIUserInterfaceIdiomPhone, { 320, 568 }, 2),
        makeDevice("phone 375x667", UIUserInterfaceIdiomPhone, { 375, 667 }, 2),
        makeDevice("phone 414x736", UIUserInterfaceIdiomPhone, { 414, 736 }, 3),
        makeDevice("tablet 768x1024", UIUserInterfaceIdiomPad, { 768, 1024 }, 2),
        makeDevice("other idiom 768x1024", 2, { 768, 1024 }, 1),
        makeDevice("no idiom answer 320x480", std::nullopt, { 320, 480 }, 1),
    };
    // These variants are appended after the list so each can change one field that makeDevice does
    // not take.
    DeviceClass oldPhone = makeDevice("phone 320x480, system 6.1", UIUserInterfaceIdiomPhone, { 320, 480 }, 2);
    oldPhone.systemVersion = "6.1";
    classes.push_back(oldPhone);
    DeviceClass oldTablet = makeDevice("tablet 768x1024, system 6.1, default launch images", UIUserInterfaceIdiomPad, { 768, 1024 }, 1);
    oldTablet.systemVersion = "6.1";
    oldTablet.launchImageFile = false;
    classes.push_back(oldTablet);
    DeviceClass bare = makeDevice("phone 375x667 without launch images", UIUserInterfaceIdiomPhone, { 375, 667 }, 2);
    bare.images = false;
    classes.push_back(bare);
    return classes;
}

SimulatedShell::DeviceClass SimulatedShell::phone()
{
    return makeDevice("phone 320x568", UIUserInterfaceIdiomPhone, { 320, 568 }, 2);
}

SimulatedShell::DeviceClass SimulatedShell::tablet()
{
    return makeDevice("tablet 768x1024", UIUserInterfaceIdiomPad, { 768, 1024 }, 2);
}

std::vector<std::pair<std::string, CGSize>> SimulatedShell::packageImages(DeviceClass const& device)
{
    if (!device.images)
        return {};
    // The names are collected in a set, so a name produced by several mask and orientation pairs
    // is listed once, and in sorted order.
    CurrentDevice const flags = LaunchImageChoice::classifyDevice(device.idiom, device.screen, device.scale);
    // With no launch-image file, names are derived from a null file, matching the absent
    // UILaunchImageFile entry in shellSetup.
    std::optional<std::string> const file = device.launchImageFile ? std::optional<std::string>(kLaunchImageFile) : std::nullopt;
    std::set<std::string> names;
    for (unsigned long mask : { 2ul, 8ul }) {
        for (long orientation = 0; orientation <= 4; ++orientation)
            names.insert(LaunchImageChoice::launchImageName(file, mask, orientation, flags));
    }
    std::vector<std::pair<std::string, CGSize>> images;
    CGSize const portrait = device.screen;
    // Width and height are swapped, so a 320x568 screen gives 568x320, used for any name
    // containing "Landscape".
    CGSize const landscape { device.screen.height, device.screen.width };
    for (std::string const& name : names)
        images.emplace_back(name, name.find("Landscape") != std::string::npos ? landscape : portrait);
    // The splash ad's placeholders.
    images.emplace_back("LaunchImage", CGSize { 320, 480 });
    // These are appended after the derived names without checking for duplicates.
    images.emplace_back("LaunchImage-568h", CGSize { 320, 568 });
    return images;
}

PWKConfig SimulatedShell::configWithLaunchImage(bool lazy)
{
    PWKConfig config;
    // The plugin entry takes the negation of lazy.
    config.setPlugin(ShellSetup::launchImagePluginEntry(!lazy));
    return config;
}

ShellSetup SimulatedShell::Setup::shellSetup() const
{
    ShellSetup shell;
    shell.idiom = device.idiom;
    shell.screen = device.screen;
    shell.scale = device.scale;
    shell.systemVersion = device.systemVersion;
    shell.images = packageImages(device);
    // Uses the same file name given to launchImageName, so the info entry and the image names
    // agree.
    if (device.launchImageFile)
        shell.info.emplace_back("UILaunchImageFile", kLaunchImageFile);
    shell.schemes.emplace_back(kInstalledScheme);
    shell.videoZones.emplace_back("video", videoZone);
    shell.videoReady = videoReady;
    shell.randomSeed = randomSeed;
    shell.config = config;
    return shell;
}

// shell_ is built from the already moved setup_, which needs setup_ declared before shell_.
SimulatedShell::SimulatedShell(Setup setup)
    : setup_(std::move(setup))
    , shell_(setup_.shellSetup())
{
}
