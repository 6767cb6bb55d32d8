/*
 * Pushes a ShellSetup onto the current process's shared objects. It sets the main screen's bounds,
 * with the origin fixed at 0,0, and its scale, then the device's idiom and system version. Package
 * images, info keys, URL schemes and rewarded-video zones follow in list order. The can-show
 * answer and the random seed are set only when present, and the container configuration is
 * assigned to the process global last.
 */
#include "sim/ShellSetup.h"

#include "platform/Foundation/NSBundle.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/process/Process.h"

void ShellSetup::apply() const
{
    auto const mainScreen = UIScreen::mainScreen();
    mainScreen->setBounds(CGRectMake(0, 0, screen.width, screen.height));
    mainScreen->setScale(scale);
    auto const device = UIDevice::currentDevice();
    device->setUserInterfaceIdiom(idiom);
    device->setSystemVersion(systemVersion);
    for (auto const& [name, size] : images)
        NSBundle::mainBundle()->addImage(name, size);
    for (auto const& [key, value] : info)
        NSBundle::mainBundle()->setObjectForInfoDictionaryKey(key, value);
    for (std::string const& scheme : schemes)
        UIApplication::sharedApplication()->installURLScheme(scheme);
    for (auto const& [zone, available] : videoZones)
        RewardedVideo::sharedInstance()->setZoneAvailable(zone, available);
    // Left unset, neither the rewarded-video component's can-show answer nor the process's random
    // generator is touched.
    if (videoReady)
        RewardedVideo::sharedInstance()->setCanShow(*videoReady);
    if (randomSeed)
        Process::current().random().seed(*randomSeed);
    Process::current().global<PWKConfig>() = config;
}
