#pragma once

#include <string>

class NSBundle;

// The SDK ids and keys that the shell is built with: the splash-ad application
// and placement ids, the analytics application key, the rewarded-video game id
// and the four interstitial slot keys. Each may be replaced by a value of the
// same name in the application package's information property list, but only
// by one of the form of its built-in value:
//  - splash-ad application id: 10 decimal digits; placement id: 16;
//  - analytics application key: 24 hexadecimal digits;
//  - rewarded-video game id: one or more decimal digits;
//  - slot keys: 32 lower-case hexadecimal digits, the four pairwise distinct
//    (a tablet uses all four), so that a slot's key tells the slots apart.
// A value of another form, or a slot key equal to another slot key, leaves the
// built-in value and writes one line to the system log naming the key, never
// the value. Read once per process, at start (`current()`, first called from
// the application delegate's `init`); the application delegate and the main
// view controller read it. Main thread only.
struct ShellSettings {
    std::string splashAdApplicationId = "3916204758";
    std::string splashAdPlacementId = "7305918264013857";
    std::string analyticsAppKey = "4f1e9b02c7d3a68e1b5c0f97";
    std::string rewardedVideoGameId = "5820417";
    std::string phoneMainSlotKey = "3b9e0f7a61c4d28e5a0b7c3f9d164e2a";
    std::string phoneTestSlotKey = "c1e47a09b3f2d65e8a71c0b94e3d2f58";
    std::string padMainSlotKey = "9d2c61b07e4a3f85c2e90d1b6a7f4e03";
    std::string padTestSlotKey = "e07b3d94a2c58f16b0e4d7a93c1f62b8";

    // The settings from `bundle`'s information property list (keys
    // "SplashAdApplicationId", "SplashAdPlacementId", "AnalyticsAppKey",
    // "RewardedVideoGameId", "AdPhoneMainSlotKey", "AdPhoneTestSlotKey",
    // "AdPadMainSlotKey", "AdPadTestSlotKey"), each defaulting to the built-in
    // value as above.
    static ShellSettings fromBundle(NSBundle const& bundle);

    // The current process's settings, read from the main bundle on first use.
    static ShellSettings const& current();
};
