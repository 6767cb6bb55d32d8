/*
 * Tests how ShellSettings::fromBundle reads its values from the main bundle's information property
 * list. A value is taken only when it has the form of its built-in value, and the four slot keys
 * must end up pairwise distinct. Each case builds a Reading, which makes a fresh Process, records
 * what it logs, fills the main bundle from a key list and reads the settings before its
 * constructor returns. Results are checked against a default-constructed ShellSettings, which
 * holds the built-in values, and against log lines built by kept.
 */
#include "platform/Foundation/NSBundle.h"
#include "platform/process/Process.h"
#include "shell/ShellSettings.h"
#include "tests/platform/RecordingObserver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Info = std::vector<std::pair<std::string, std::string>>;

// Built-in values of the four slot keys, in the order phone main, phone test, pad main, pad test;
// tests expect them as defaults and also feed them in as values that clash with another slot.
std::string const kPhoneMain = "3b9e0f7a61c4d28e5a0b7c3f9d164e2a";
std::string const kPhoneTest = "c1e47a09b3f2d65e8a71c0b94e3d2f58";
std::string const kPadMain = "9d2c61b07e4a3f85c2e90d1b6a7f4e03";
std::string const kPadTest = "e07b3d94a2c58f16b0e4d7a93c1f62b8";
// A well-formed 32-digit lower-case key that differs from all four built-in slot keys, so on its
// own it is taken.
std::string const kOtherKey = "0123456789abcdef0123456789abcdef";

// The exact log line written when `key` is rejected, with `why` as the reason phrase; it names
// only the key, which lets the tests check that the rejected value never appears.
std::string kept(char const* key, char const* why)
{
    return std::string("log settings: ") + key + " in the information property list " + why + "; the built-in value is used";
}

// A fresh process whose main bundle holds `info`; the settings read from it and
// what that wrote to the log.
struct Reading {
    // Members are built before this body runs, so `process` exists when the recorder is added; the
    // recorder is added before the bundle is filled and read, so every line fromBundle logs lands
    // in `events`.
    explicit Reading(Info const& info)
    {
        process.observers().add(&events);
        for (auto const& [key, value] : info)
            NSBundle::mainBundle()->setObjectForInfoDictionaryKey(key, value);
        // Read once, after every key of `info` has been set, so slot-key clashes are judged on the
        // full list.
        settings = ShellSettings::fromBundle(*NSBundle::mainBundle());
    }
    // Removing the recorder in the body runs before any member is destroyed, so the process never
    // holds a pointer to a destroyed recorder.
    ~Reading() { process.observers().remove(&events); }

    // Declared first, so it is built first and destroyed last, after `events` and `settings`.
    Process process;
    RecordingObserver events;
    ShellSettings settings;
};

TEST(ShellSettings, BuiltInSlotKeysAreDistinct)
{
    ShellSettings const builtIn;
    std::vector<std::string> const keys { builtIn.phoneMainSlotKey, builtIn.phoneTestSlotKey, builtIn.padMainSlotKey, builtIn.padTestSlotKey };
    EXPECT_EQ(keys, (std::vector<std::string> { kPhoneMain, kPhoneTest, kPadMain, kPadTest }));
    // With no keys, nothing is rejected, so nothing is logged and the built-in analytics key
    // stays.
    Reading const none({});
    EXPECT_TRUE(none.events.lines.empty());
    EXPECT_EQ(none.settings.analyticsAppKey, "4f838ec9fa1312f64dfb4196");
}

// One value at a time: taken when it has the built-in value's form, otherwise
// the built-in value stays and one log line names the key, never the value.
TEST(ShellSettings, ValueIsTakenOnlyInTheFormOfTheBuiltInValue)
{
    // One key given alone: `field` points at the ShellSettings string that key sets, `taken` says
    // whether the value replaces the built-in one, and `why` is the expected reason phrase, empty
    // when taken.
    struct Case {
        char const* name;
        char const* key;
        std::string value;
        // A pointer to data member, so one loop can check any string field through
        // `reading.settings.*c.field`.
        std::string ShellSettings::*field;
        bool taken;
        char const* why;
    } const cases[] = {
        { "application id", "SplashAdApplicationId", "1111111111", &ShellSettings::splashAdApplicationId, true, "" },
        { "application id of 9 digits", "SplashAdApplicationId", "111111111", &ShellSettings::splashAdApplicationId, false,
            "is not 10 decimal digits" },
        { "application id of 11 digits", "SplashAdApplicationId", "11111111111", &ShellSettings::splashAdApplicationId, false,
            "is not 10 decimal digits" },
        { "application id with letters", "SplashAdApplicationId", "11111abcde", &ShellSettings::splashAdApplicationId, false,
            "is not 10 decimal digits" },
        { "application id with a blank", "SplashAdApplicationId", " 111111111", &ShellSettings::splashAdApplicationId, false,
            "is not 10 decimal digits" },
        { "empty application id", "SplashAdApplicationId", "", &ShellSettings::splashAdApplicationId, false, "is not 10 decimal digits" },
        { "placement id", "SplashAdPlacementId", "1234567890123456", &ShellSettings::splashAdPlacementId, true, "" },
        { "placement id of 15 digits", "SplashAdPlacementId", "123456789012345", &ShellSettings::splashAdPlacementId, false,
            "is not 16 decimal digits" },
        { "analytics key", "AnalyticsAppKey", "00000000000000000000000a", &ShellSettings::analyticsAppKey, true, "" },
        { "analytics key in upper case", "AnalyticsAppKey", "ABCDEF0123456789ABCDEF01", &ShellSettings::analyticsAppKey, true, "" },
        { "analytics key with a g", "AnalyticsAppKey", "00000000000000000000000g", &ShellSettings::analyticsAppKey, false,
            "is not 24 hexadecimal digits" },
        { "analytics key of 23 digits", "AnalyticsAppKey", "0000000000000000000000a", &ShellSettings::analyticsAppKey, false,
            "is not 24 hexadecimal digits" },
        { "empty analytics key", "AnalyticsAppKey", "", &ShellSettings::analyticsAppKey, false, "is not 24 hexadecimal digits" },
        { "game id", "RewardedVideoGameId", "1", &ShellSettings::rewardedVideoGameId, true, "" },
        { "long game id", "RewardedVideoGameId", "123456789012", &ShellSettings::rewardedVideoGameId, true, "" },
        { "game id with a letter", "RewardedVideoGameId", "58204x7", &ShellSettings::rewardedVideoGameId, false, "is not decimal digits" },
        { "negative game id", "RewardedVideoGameId", "-5", &ShellSettings::rewardedVideoGameId, false, "is not decimal digits" },
        { "empty game id", "RewardedVideoGameId", "", &ShellSettings::rewardedVideoGameId, false, "is not decimal digits" },
        { "phone main key", "AdPhoneMainSlotKey", kOtherKey, &ShellSettings::phoneMainSlotKey, true, "" },
        { "phone test key", "AdPhoneTestSlotKey", kOtherKey, &ShellSettings::phoneTestSlotKey, true, "" },
        { "pad main key", "AdPadMainSlotKey", kOtherKey, &ShellSettings::padMainSlotKey, true, "" },
        { "pad test key", "AdPadTestSlotKey", kOtherKey, &ShellSettings::padTestSlotKey, true, "" },
        { "slot key in upper case", "AdPhoneMainSlotKey", "0123456789ABCDEF0123456789ABCDEF", &ShellSettings::phoneMainSlotKey, false,
            "is not 32 lower-case hexadecimal digits" },
        { "slot key of 31 digits", "AdPadMainSlotKey", kOtherKey.substr(1), &ShellSettings::padMainSlotKey, false,
            "is not 32 lower-case hexadecimal digits" },
        { "test key equal to the main key", "AdPhoneTestSlotKey", kPhoneMain, &ShellSettings::phoneTestSlotKey, false,
            "equals another slot key" },
        { "pad test key equal to the phone main key", "AdPadTestSlotKey", kPhoneMain, &ShellSettings::padTestSlotKey, false,
            "equals another slot key" },
        { "phone main key equal to the pad main key", "AdPhoneMainSlotKey", kPadMain, &ShellSettings::phoneMainSlotKey, false,
            "equals another slot key" },
        { "a key equal to its own built-in value", "AdPadMainSlotKey", kPadMain, &ShellSettings::padMainSlotKey, true, "" },
    };
    // Each case gets a fresh Reading with one key, so a slot key can only clash with the built-in
    // values of the other three. Example: "test key equal to the main key" gives the phone test
    // slot kPhoneMain, which equals the built-in phone main key, so it is rejected with "equals
    // another slot key". By contrast, kPadMain given to the pad main slot clashes with nothing
    // else and is taken without a log line.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Reading const reading({ { c.key, c.value } });
        ShellSettings const builtIn;
        // A rejected value must leave the field exactly at its built-in value.
        EXPECT_EQ(reading.settings.*c.field, c.taken ? c.value : builtIn.*c.field);
        if (c.taken) {
            EXPECT_TRUE(reading.events.lines.empty());
            continue;
        }
        // ASSERT rather than EXPECT, so `lines[0]` below is only read when there is exactly one
        // line.
        ASSERT_EQ(reading.events.lines, (std::vector<std::string> { kept(c.key, c.why) }));
        // An empty value is skipped because `find("")` returns 0 and would always fail.
        if (!c.value.empty()) {
            EXPECT_EQ(reading.events.lines[0].find(c.value), std::string::npos) << "the value is not logged";
        }
    }
}

// Several slot keys from the list: each one in a clash keeps its built-in
// value, with one line each; what is left is pairwise distinct.
TEST(ShellSettings, SlotKeysStayPairwiseDistinct)
{
    // A second well-formed key, distinct from kOtherKey and from every built-in key.
    std::string const otherKey2 = "fedcba9876543210fedcba9876543210";
    // Clashes are judged on the final set. Swapped main and test keys end distinct, so both are
    // taken. A clashing key falls back to its built-in value, and that value can cause a further
    // clash. In the last case, phone main and phone test both get kOtherKey, so both revert. Pad
    // main was given kPhoneTest, which now equals the restored phone test key, so it reverts too,
    // giving three lines. In the malformed case, the format rejection is logged before the clash
    // it causes.
    struct Case {
        char const* name;
        Info info;
        std::vector<std::string> keys;  // phone main, phone test, pad main, pad test
        std::vector<std::string> log;
    } const cases[] = {
        { "main and test given the same new key", { { "AdPhoneMainSlotKey", kOtherKey }, { "AdPhoneTestSlotKey", kOtherKey } },
            { kPhoneMain, kPhoneTest, kPadMain, kPadTest },
            { kept("AdPhoneMainSlotKey", "equals another slot key"), kept("AdPhoneTestSlotKey", "equals another slot key") } },
        { "phone and pad share a key", { { "AdPhoneMainSlotKey", kOtherKey }, { "AdPadMainSlotKey", kOtherKey } },
            { kPhoneMain, kPhoneTest, kPadMain, kPadTest },
            { kept("AdPhoneMainSlotKey", "equals another slot key"), kept("AdPadMainSlotKey", "equals another slot key") } },
        { "main and test swapped", { { "AdPhoneMainSlotKey", kPhoneTest }, { "AdPhoneTestSlotKey", kPhoneMain } },
            { kPhoneTest, kPhoneMain, kPadMain, kPadTest }, {} },
        { "all four new and distinct",
            { { "AdPhoneMainSlotKey", kOtherKey }, { "AdPhoneTestSlotKey", otherKey2 }, { "AdPadMainSlotKey", kPhoneMain },
                { "AdPadTestSlotKey", kPhoneTest } },
            { kOtherKey, otherKey2, kPhoneMain, kPhoneTest }, {} },
        { "a malformed test key leaves its built-in value, which a new main key equals",
            { { "AdPhoneMainSlotKey", kPhoneTest }, { "AdPhoneTestSlotKey", "not a key" } },
            { kPhoneMain, kPhoneTest, kPadMain, kPadTest },
            { kept("AdPhoneTestSlotKey", "is not 32 lower-case hexadecimal digits"),
                kept("AdPhoneMainSlotKey", "equals another slot key") } },
        { "a key given back its built-in value makes the next clash",
            { { "AdPhoneMainSlotKey", kOtherKey }, { "AdPhoneTestSlotKey", kOtherKey }, { "AdPadMainSlotKey", kPhoneTest } },
            { kPhoneMain, kPhoneTest, kPadMain, kPadTest },
            { kept("AdPhoneMainSlotKey", "equals another slot key"), kept("AdPhoneTestSlotKey", "equals another slot key"),
                kept("AdPadMainSlotKey", "equals another slot key") } },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Reading const reading(c.info);
        ShellSettings const& s = reading.settings;
        // Gathered in the order the `keys` field lists them.
        EXPECT_EQ((std::vector<std::string> { s.phoneMainSlotKey, s.phoneTestSlotKey, s.padMainSlotKey, s.padTestSlotKey }), c.keys);
        // The whole log is compared, order included.
        EXPECT_EQ(reading.events.lines, c.log);
    }
}

} // namespace
