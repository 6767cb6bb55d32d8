/*
 * Builds the shell's ids and keys from the main bundle's info dictionary and caches them per
 * simulated process, so the bundle is read at most once in each process.
 */
#include "app/ShellSettings.h"

#include "platform/Foundation/NSBundle.h"
#include "platform/process/Process.h"

#include <optional>

namespace {
// Wrapping the optional lets the process global start out empty, which marks the settings as not
// yet read.
struct LoadedSettings {
    std::optional<ShellSettings> settings;
};

void readInto(NSBundle const& bundle, char const* key, std::string& value)
{
    // A missing key leaves the field as it was.
    if (auto text = bundle.objectForInfoDictionaryKey(key))
        value = *text;
}
}

ShellSettings ShellSettings::fromBundle(NSBundle const& bundle)
{
    ShellSettings settings;
    readInto(bundle, "SplashAdApplicationId", settings.splashAdApplicationId);
    readInto(bundle, "SplashAdPlacementId", settings.splashAdPlacementId);
    readInto(bundle, "AnalyticsAppKey", settings.analyticsAppKey);
    readInto(bundle, "RewardedVideoGameId", settings.rewardedVideoGameId);
    readInto(bundle, "AdPhoneMainSlotKey", settings.phoneMainSlotKey);
    readInto(bundle, "AdPhoneTestSlotKey", settings.phoneTestSlotKey);
    readInto(bundle, "AdPadMainSlotKey", settings.padMainSlotKey);
    readInto(bundle, "AdPadTestSlotKey", settings.padTestSlotKey);
    return settings;
}

ShellSettings const& ShellSettings::current()
{
    // Each Process has its own global, so a fresh simulated process reads its own bundle again.
    auto& loaded = Process::current().global<LoadedSettings>();
    if (!loaded.settings)
        loaded.settings = fromBundle(*NSBundle::mainBundle());
    return *loaded.settings;
}
