#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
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

// A slot key as a scenario names it: this device's main or test key, or a literal key.
struct SlotKeyName {
    enum class Kind { main, test, literal };
    Kind kind = Kind::main;
    std::string literal;
};

namespace directive {

// Setup.
struct Device {
    std::optional<long> idiom;  // none: the device does not answer the idiom query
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
    Event event = Event::presented;
    std::string failure;  // the error's description, for `failed`
};
struct SdkBanner {
    enum class Event { received, failed, clicked, closed };
    Event event = Event::received;
};
struct SdkInterstitialStatus {
    std::optional<SlotKeyName> key;  // none: the notification carries no "appKey"
    std::optional<long> code;        // none: no "status"
};
struct SdkInterstitial {
    enum class Event { present, dismissed, expired };
    Event event = Event::present;
    SlotKeyName key;

    // The event's word in the language: "present", "dismissed" or "expired".
    static char const* eventName(Event event);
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
