/*
 * Builds the shell's settings from the main bundle's information property list, once per process.
 * Each table entry ties a list key to a settings field and to the form its value must have.
 * `fromBundle` first takes every value of the right form, then puts back the built-in value of any
 * slot key from the list that equals another slot key. It repeats this until no slot key from the
 * list clashes. `current()` keeps the result in a process-wide slot, so the bundle is read on the
 * first call only.
 */
#include "shell/ShellSettings.h"

#include "platform/Foundation/NSBundle.h"
#include "platform/Foundation/NSLog.h"
#include "platform/process/Process.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace {

// The optional starts empty in each process, which lets `current()` tell a first call from a later
// one.
struct LoadedSettings {
    std::optional<ShellSettings> settings;
};

// The form that a value must have to replace the built-in one.
enum class Form { tenDigits, sixteenDigits, hexKey, digits, slotKey };

struct Entry {
    char const* key;
    // A pointer to member lets one loop read and write every field by the same table row.
    std::string ShellSettings::*field;
    Form form;
};

constexpr std::array kEntries {
    Entry { "SplashAdApplicationId", &ShellSettings::splashAdApplicationId, Form::tenDigits },
    Entry { "SplashAdPlacementId", &ShellSettings::splashAdPlacementId, Form::sixteenDigits },
    Entry { "AnalyticsAppKey", &ShellSettings::analyticsAppKey, Form::hexKey },
    Entry { "RewardedVideoGameId", &ShellSettings::rewardedVideoGameId, Form::digits },
    Entry { "AdPhoneMainSlotKey", &ShellSettings::phoneMainSlotKey, Form::slotKey },
    Entry { "AdPhoneTestSlotKey", &ShellSettings::phoneTestSlotKey, Form::slotKey },
    Entry { "AdPadMainSlotKey", &ShellSettings::padMainSlotKey, Form::slotKey },
    Entry { "AdPadTestSlotKey", &ShellSettings::padTestSlotKey, Form::slotKey },
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLowerHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); }
bool isHex(char c) { return isLowerHex(c) || (c >= 'A' && c <= 'F'); }

// `text` is `length` characters long (any length but 0 when `length` is 0), each of them `is`.
bool consistsOf(std::string_view text, std::size_t length, bool (*is)(char))
{
    // A length of 0 means any length of at least one, so "5820417" has the digits form and "" does
    // not.
    bool const lengthFits = length == 0 ? !text.empty() : text.size() == length;
    return lengthFits && std::all_of(text.begin(), text.end(), is);
}

bool hasForm(std::string_view text, Form form)
{
    switch (form) {
    case Form::tenDigits:
        return consistsOf(text, 10, isDigit);
    case Form::sixteenDigits:
        return consistsOf(text, 16, isDigit);
    case Form::hexKey:
        return consistsOf(text, 24, isHex);
    case Form::digits:
        return consistsOf(text, 0, isDigit);
    case Form::slotKey:
        // Unlike `isHex`, upper case is refused here, so "3B9E…" is not a slot key even with 32
        // characters.
        return consistsOf(text, 32, isLowerHex);
    }
    // Reached only for a value outside the enum, which then matches no form.
    return false;
}

char const* describe(Form form)
{
    switch (form) {
    case Form::tenDigits:
        return "10 decimal digits";
    case Form::sixteenDigits:
        return "16 decimal digits";
    case Form::hexKey:
        return "24 hexadecimal digits";
    case Form::digits:
        return "decimal digits";
    case Form::slotKey:
        return "32 lower-case hexadecimal digits";
    }
    return "";
}

void logBuiltInKept(Entry const& entry, std::string_view why)
{
    // The line names the list key and the reason only; the value itself is never written.
    NSLog(std::string("settings: ") + entry.key + " in the information property list " + std::string(why)
        + "; the built-in value is used");
}

// The slot key of entry `i` equals another slot key.
bool clashes(ShellSettings const& settings, std::size_t i)
{
    for (std::size_t j = 0; j < kEntries.size(); ++j) {
        // The other fields are compared as they now stand, whether built in or taken from the
        // list.
        if (j != i && kEntries[j].form == Form::slotKey && settings.*kEntries[j].field == settings.*kEntries[i].field)
            return true;
    }
    return false;
}

} // namespace

ShellSettings ShellSettings::fromBundle(NSBundle const& bundle)
{
    ShellSettings const builtIn;
    ShellSettings settings;
    // Marks the entries taken from the list, so that only those are ever reverted.
    std::array<bool, kEntries.size()> fromList {};
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        Entry const& entry = kEntries[i];
        // A key absent from the list keeps its built-in value and logs nothing.
        std::optional<std::string> const value = bundle.objectForInfoDictionaryKey(entry.key);
        if (!value)
            continue;
        if (!hasForm(*value, entry.form)) {
            logBuiltInKept(entry, std::string("is not ") + describe(entry.form));
            continue;
        }
        settings.*entry.field = *value;
        fromList[i] = true;
    }

    // The built-in slot keys are distinct, so every clash involves a key from
    // the list. Each round gives every such key in a clash its built-in value
    // back, which may make a clash with another key from the list.
    for (bool reverted = true; reverted;) {
        // All clashes are found before any is reverted, so both keys of a clashing pair revert in
        // the same round. Example: phone main and pad main both X, pad test equal to the built-in
        // pad main key. Round 1 reverts the first two. Round 2 then finds pad test equal to pad
        // main again and reverts it. Round 3 finds nothing.
        std::array<bool, kEntries.size()> clashing {};
        for (std::size_t i = 0; i < kEntries.size(); ++i)
            clashing[i] = fromList[i] && kEntries[i].form == Form::slotKey && clashes(settings, i);
        reverted = false;
        for (std::size_t i = 0; i < kEntries.size(); ++i) {
            if (!clashing[i])
                continue;
            // `builtIn` is default-constructed, so it holds the values from the struct's own
            // initializers.
            settings.*kEntries[i].field = builtIn.*kEntries[i].field;
            fromList[i] = false;
            // Each round reverts at least one of the four slot keys, so the loop stops after at
            // most five rounds.
            reverted = true;
            logBuiltInKept(kEntries[i], "equals another slot key");
        }
    }
    return settings;
}

ShellSettings const& ShellSettings::current()
{
    auto& loaded = Process::current().global<LoadedSettings>();
    if (!loaded.settings)
        loaded.settings = fromBundle(*NSBundle::mainBundle());
    return *loaded.settings;
}
