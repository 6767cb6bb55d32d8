#pragma once

#include "platform/UIKit/UIDevice.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A parsed scenario: the directives of one scenario file, in file order, each
// with its line number. The parser (ScenarioParser) makes it; the runner
// (Runner) carries it out on a fresh simulated process. Plain values only;
// everything runs on the main thread.
namespace sim {

// The virtual clock's limit, about 31.7 years after `launch`: no directive may
// take the clock past it, which leaves the clock's nanosecond count far from
// overflowing even with tasks queued long after it.
inline constexpr std::chrono::seconds kClockLimit { 1'000'000'000 };

// A word of the scenario language and the value it names. Each set of words
// (an enum's, a switch's) is one table, which the directive parsers read words
// with and the directive writer writes them from.
template <typename Value>
struct Word {
    std::string_view word;
    Value value;
};

// The value that `word` names in `words`, or none.
template <typename Value, std::size_t N>
std::optional<Value> valueOf(std::array<Word<Value>, N> const& words, std::string_view word)
{
    for (Word<Value> const& entry : words) {
        if (entry.word == word)
            return entry.value;
    }
    return std::nullopt;
}

// The word for `value` in `words`, or none.
template <typename Value, std::size_t N>
std::optional<std::string_view> wordOf(std::array<Word<Value>, N> const& words, Value const& value)
{
    for (Word<Value> const& entry : words) {
        if (entry.value == value)
            return entry.word;
    }
    return std::nullopt;
}

// The word for `value`, which its table must have: a value of an enum without
// a word (a value cast from a number out of the enum's range) throws
// std::logic_error naming `what`, as no line can say it.
template <typename Value, std::size_t N>
std::string_view requiredWord(std::array<Word<Value>, N> const& words, Value const& value, char const* what)
{
    if (auto const word = wordOf(words, value))
        return *word;
    throw std::logic_error(std::string("no word of the scenario language for this ") + what);
}

// The words of `words` for a message: "a, b or c".
template <typename Value, std::size_t N>
std::string wordList(std::array<Word<Value>, N> const& words)
{
    std::string list;
    for (std::size_t i = 0; i < N; ++i)
        list.append(i == 0 ? "" : i + 1 == N ? " or " : ", ").append(words[i].word);
    return list;
}

inline constexpr std::array kOnOff { Word<bool> { "on", true }, Word<bool> { "off", false } };
inline constexpr std::array kYesNo { Word<bool> { "yes", true }, Word<bool> { "no", false } };

// A slot key as a scenario names it: this device's main or test key, or a literal key.
struct SlotKeyName {
    enum class Kind { main, test, literal };
    Kind kind = Kind::main;
    std::string literal;
};
// The words of this device's own keys; any other key is literal.
inline constexpr std::array kSlotKeyWords { Word<SlotKeyName::Kind> { "main", SlotKeyName::Kind::main },
    Word<SlotKeyName::Kind> { "test", SlotKeyName::Kind::test } };

namespace directive {

// Setup.
struct Device {
    // An idiom that is neither a phone's nor a tablet's, which the shell treats as a phone's.
    static constexpr UIUserInterfaceIdiom kOtherIdiom = UIUserInterfaceIdiomPad + 1;
    // none: the device does not answer the idiom query
    static constexpr std::array kIdioms { Word<std::optional<UIUserInterfaceIdiom>> { "phone", UIUserInterfaceIdiomPhone },
        Word<std::optional<UIUserInterfaceIdiom>> { "tablet", UIUserInterfaceIdiomPad },
        Word<std::optional<UIUserInterfaceIdiom>> { "other", kOtherIdiom },
        Word<std::optional<UIUserInterfaceIdiom>> { "none", std::nullopt } };

    std::optional<UIUserInterfaceIdiom> idiom = UIUserInterfaceIdiomPhone;
    double width = 320;
    double height = 568;
    double scale = 2;
    std::string version = "7.1";
};
struct Config {
    std::string name;
    std::string value;
};
struct ConfigFile {
    std::string path;  // as written, relative to the scenario's folder
};
struct Image {
    std::string name;
    double width = 0;
    double height = 0;
};
struct Info {
    std::string key;
    std::string value;
};
struct Scheme {
    std::string name;  // lower case
};
struct VideoZone {
    std::string zone;
    bool on = true;
};
struct VideoReady {
    bool ready = true;
};
struct RandomSeed {
    std::uint32_t seed = 1;
};
struct LaunchImagePlugin {
    enum class Mode { onload, lazy, off };
    static constexpr std::array kModes { Word<Mode> { "onload", Mode::onload }, Word<Mode> { "lazy", Mode::lazy },
        Word<Mode> { "off", Mode::off } };
    Mode mode = Mode::onload;
};

// Setup or run.
struct DeviceOrientation {
    long orientation = 1;
};
struct StatusBarOrientation {
    long orientation = 1;
};
struct StatusBarHeight {
    double height = 20;
};

// Run.
struct Launch { };
struct Advance {
    std::chrono::nanoseconds duration {};
};
struct Settle { };
struct PageLoaded { };
struct PageExec {
    std::optional<std::string> service;
    std::optional<std::string> action;
    // The JSON array as written (see PageArguments), put on the bridge as it stands.
    std::string arguments = "[]";
    std::optional<std::string> callbackId;

    // The bridge batch of this one command: [[CALLBACK, SERVICE, ACTION, ARGUMENTS]].
    std::string batchText() const;
};
struct PageBridge {
    std::string text;
};
struct AppOpenUrl {
    std::optional<std::string> url;
};
struct AppMemoryWarning { };
struct ViewResize {
    double width = 0;
    double height = 0;
};
struct ViewUnload { };
struct ViewLoad { };
struct SdkSplash {
    enum class Event { presented, failed, clicked, leaveApp, closed };
    static constexpr std::array kEvents { Word<Event> { "presented", Event::presented }, Word<Event> { "failed", Event::failed },
        Word<Event> { "clicked", Event::clicked }, Word<Event> { "leave-app", Event::leaveApp },
        Word<Event> { "closed", Event::closed } };
    Event event = Event::presented;
    std::string failure;  // the error's description, for `failed`
};
struct SdkBanner {
    enum class Event { received, failed, clicked, closed };
    static constexpr std::array kEvents { Word<Event> { "received", Event::received }, Word<Event> { "failed", Event::failed },
        Word<Event> { "clicked", Event::clicked }, Word<Event> { "closed", Event::closed } };
    Event event = Event::received;
};
struct SdkInterstitialStatus {
    std::optional<SlotKeyName> key;  // none: the notification carries no "appKey"
    std::optional<long> code;        // none: no "status"
};
struct SdkInterstitial {
    enum class Event { present, dismissed, expired };
    static constexpr std::array kEvents { Word<Event> { "present", Event::present },
        Word<Event> { "dismissed", Event::dismissed }, Word<Event> { "expired", Event::expired } };
    Event event = Event::present;
    SlotKeyName key;

    // The event's word in the language: "present", "dismissed" or "expired".
    static std::string eventName(Event event);
};
struct SdkVideoCompleted {
    std::optional<std::string> item;
    bool skipped = false;
};
struct TransitionInterrupt { };
struct State { };

} // namespace directive

using DirectiveBody = std::variant<
    directive::Device, directive::Config, directive::ConfigFile, directive::Image, directive::Info,
    directive::Scheme, directive::VideoZone, directive::VideoReady, directive::RandomSeed,
    directive::LaunchImagePlugin, directive::DeviceOrientation, directive::StatusBarOrientation,
    directive::StatusBarHeight, directive::Launch, directive::Advance, directive::Settle,
    directive::PageLoaded, directive::PageExec, directive::PageBridge, directive::AppOpenUrl,
    directive::AppMemoryWarning, directive::ViewResize, directive::ViewUnload, directive::ViewLoad, directive::SdkSplash,
    directive::SdkBanner, directive::SdkInterstitialStatus, directive::SdkInterstitial,
    directive::SdkVideoCompleted, directive::TransitionInterrupt, directive::State>;

struct Directive {
    int line = 0;
    DirectiveBody body;
};

struct Scenario {
    // The name used in messages (`-` for standard input).
    std::string fileName;
    // Setup directives, then `launch`, then run directives, in file order.
    std::vector<Directive> directives;
};

} // namespace sim
