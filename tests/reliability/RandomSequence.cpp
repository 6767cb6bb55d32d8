/*
 * Builds a replayable random sequence from one seed: one `std::mt19937_64` engine, wrapped in
 * `Draw`, feeds every choice in a fixed order. The order is the configuration preferences, the
 * process seed, the two rewarded-video answers, then each step in turn. `step` rolls 0–99 and maps
 * bands of the roll to directive kinds; `pageExec`, `arguments`, `callbackId`, `pageBridge` and
 * `slot` pick valid or malformed values for those directives. Because every draw comes from the
 * same engine in sequence, adding, removing or reordering a draw anywhere changes every later
 * value for the same seed, so a printed seed would then replay a different sequence.
 */
#include "tests/reliability/RandomSequence.h"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <random>
#include <string>
#include <string_view>

namespace {

namespace d = sim::directive;
using nlohmann::json;

class Draw {
public:
    // The engine's output is fixed by the standard, but the results of `uniform_int_distribution`
    // and `bernoulli_distribution` are left to the standard library, so a seed replays the same
    // sequence only under the same library.
    explicit Draw(std::uint64_t seed)
        : engine_(seed)
    {
    }

    // An integer in [0, n).
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(engine_); }
    // True with probability `p`; each call consumes engine output even when its result is unused,
    // which keeps later draws in step.
    bool chance(double p) { return std::bernoulli_distribution(p)(engine_); }
    template <typename T, std::size_t N>
    T const& pick(std::array<T, N> const& items)
    {
        // `N` is the array's compile-time size, so each element is equally likely.
        return items[below(N)];
    }

private:
    std::mt19937_64 engine_;
};

// Action names sent to `ownVirtualPlugin` in the common case of `pageExec`; each has a 1-in-18
// chance there.
constexpr std::array<std::string_view, 18> kActions {
    "showAd", "openUrl", "showWebPlayer", "showAdTest", "event", "beginView", "endView", "toPortrait", "toLandscape",
    "check", "ready", "bannerCheck", "showUad", "showBanner", "showBannerTest", "hideBanner", "checkApp", "isPad",
};

// The first argument an action reads, or a wrong one.
json arguments(Draw& draw, std::string_view action)
{
    // One call in five returns a malformed argument array whatever the action: empty, a
    // wrong-typed first element, a nested array or object, an extra element, or an empty string.
    if (draw.chance(0.2)) {
        std::array<json, 7> const wrong { json::array(), json::array({ 1 }), json::array({ nullptr }), json::array({ json::array({ "x" }) }),
            json::array({ json::object({ { "a", 1 } }) }), json::array({ true, "extra" }), json::array({ "" }) };
        return draw.pick(wrong);
    }
    // Only these actions get a URL as their first argument; the list mixes absolute,
    // custom-scheme, `tel:`, unparseable and IPv6-host texts.
    if (action == "openUrl" || action == "checkApp") {
        std::array<char const*, 6> const urls { "https://example.com/welcome?from=page", "myapp://open/item", "tel:+15550100",
            "not a url", "http://[::1]:8080/", "otherapp://x" };
        return json::array({ draw.pick(urls) });
    }
    if (action == "event" || action == "beginView" || action == "endView") {
        // `"level #2"` carries a `#`, which the scenario writer must escape for the printed
        // scenario to read back.
        std::array<char const*, 5> const names { "start", "level_end", "home", "\xE5\x95\x86\xE5\xBA\x97", "level #2" };
        return json::array({ draw.pick(names) });
    }
    // Every other action, including the letter-case variants and an absent action (read as ""),
    // gets an empty array.
    return json::array();
}

std::optional<std::string> callbackId(Draw& draw)
{
    std::array<char const*, 6> const ids { "cb1", "cb2", "a.b:c-d_e", "bad$id", "x", "cb7" };
    // 35% of commands carry no callback id; the rest pick from ids that include punctuation.
    if (draw.chance(0.35))
        return std::nullopt;
    return draw.pick(ids);
}

d::PageExec pageExec(Draw& draw)
{
    d::PageExec exec;
    exec.service = "ownVirtualPlugin";
    exec.action = std::string(draw.pick(kActions));
    // Cases 0–3 each take one roll in ten; the other six keep `ownVirtualPlugin` with an action
    // from `kActions`.
    switch (draw.below(10)) {
    case 0:  // the launch-image service
        exec.service = "SplashScreen";
        exec.action = draw.chance(0.5) ? "show" : "hide";
        break;
    case 1:  // the service in other letter case, or another service
        exec.service = draw.chance(0.5) ? "OwnVirtualPlugin" : "noSuchService";
        break;
    // Absent 30% of the time; otherwise half `"ISPAD"` and half `"showad"`, so 35% each.
    case 2:  // the action in other letter case, unknown, or absent
        if (draw.chance(0.3))
            exec.action = std::nullopt;
        else if (draw.chance(0.5))
            exec.action = "ISPAD";
        else
            exec.action = "showad";
        break;
    case 3:
        exec.service = std::nullopt;
        break;
    default:
        break;
    }
    // Arguments are drawn for the final action, after the switch. Passing
    // `error_handler_t::replace` makes `dump` substitute U+FFFD for invalid UTF-8 instead of
    // throwing. `ensure_ascii` false writes non-ASCII characters unescaped.
    exec.arguments = arguments(draw, exec.action.value_or("")).dump(-1, ' ', false, json::error_handler_t::replace);
    exec.callbackId = callbackId(draw);
    return exec;
}

d::PageBridge pageBridge(Draw& draw)
{
    // Fixed bridge texts, mostly malformed. They include non-JSON, trailing text, an unclosed
    // array, an object, a non-string action, a missing or object argument list, a non-array entry,
    // empty service and action, stray high bytes, deep nesting, and one well-formed three-command
    // batch.
    std::array<char const*, 13> const batches {
        "not json",
        "[[null,\"ownVirtualPlugin\",\"event\",[\"tag #1\"]]] #",
        "[",
        "{\"a\":1}",
        "[[\"cb\",\"ownVirtualPlugin\",1,[]]]",
        "[[\"cb\",\"ownVirtualPlugin\",\"isPad\"]]",
        "[[\"cb\",\"ownVirtualPlugin\",\"isPad\",{}],[null,\"ownVirtualPlugin\",\"ready\",[]]]",
        "[[null,\"ownVirtualPlugin\",\"toLandscape\",[]],7,[null,\"ownVirtualPlugin\",\"check\",[]]]",
        "[[\"\",\"ownVirtualPlugin\",\"isPad\",[]],[\"cb\",\"\",\"\",[]]]",
        "[[\"cb\",\"own\xFFVirtualPlugin\",\"isPad\",[]],[null,\"ownVirtualPlugin\",\"showBanner\",[]]]",
        "\xFE[]",
        "[[null,\"ownVirtualPlugin\",\"event\",[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
        "[[null,\"ownVirtualPlugin\",\"hideBanner\",[]],[null,\"SplashScreen\",\"hide\",[]],[null,\"ownVirtualPlugin\",\"bannerCheck\",[]]]",
    };
    return { draw.pick(batches) };
}

sim::SlotKeyName slot(Draw& draw)
{
    // Cases 0 and 1 each give a literal key (1/6 each), cases 2–3 the main key (2/6) and 4–5 the
    // test key (2/6).
    switch (draw.below(6)) {
    case 0: return { sim::SlotKeyName::Kind::literal, "3b9e0f7a61c4d28e5a0b7c3f9d164e2a" };  // the phone main key
    case 1: return { sim::SlotKeyName::Kind::literal, "ffffffffffffffffffffffffffffffff" };
    case 2:
    case 3: return { sim::SlotKeyName::Kind::main, {} };
    default: return { sim::SlotKeyName::Kind::test, {} };
    }
}

sim::DirectiveBody step(Draw& draw, RandomSequence::Options const& options)
{
    // Bands out of 100. Exec 34, bridge 4, splash 8, banner 9, interstitial status 8, interstitial
    // 6, video 2, page loaded 5, resize 3, device orientation 5, status bar 2, memory warning 2,
    // open URL 2, advance 5, settle 1, interrupt 1, view unload 1, view load 2.
    std::size_t const roll = draw.below(100);
    if (roll < 34)
        return pageExec(draw);
    if (roll < 38)
        return pageBridge(draw);
    if (roll < 46) {
        // The cast takes one of the values 0–4 of `Event`; the casts of the other events below do
        // the same with their own bounds.
        d::SdkSplash splash { static_cast<d::SdkSplash::Event>(draw.below(5)), {} };
        if (splash.event == d::SdkSplash::Event::failed)
            splash.failure = draw.chance(0.5) ? "timeout" : "";
        return splash;
    }
    if (roll < 55)
        return d::SdkBanner { static_cast<d::SdkBanner::Event>(draw.below(4)) };
    if (roll < 63) {
        d::SdkInterstitialStatus status;
        if (!draw.chance(0.1))
            status.key = slot(draw);
        // 1 fills three of the nine slots, so a third of the codes drawn are 1.
        std::array<long, 9> const codes { 1, 1, 1, 0, 2, 3, 4, 5, -1 };
        if (!draw.chance(0.1))
            status.code = draw.pick(codes);
        return status;
    }
    if (roll < 69)
        return d::SdkInterstitial { static_cast<d::SdkInterstitial::Event>(draw.below(3)), slot(draw) };
    if (roll < 71) {
        d::SdkVideoCompleted video;
        if (draw.chance(0.5))
            video.item = "coins";
        video.skipped = draw.chance(0.5);
        return video;
    }
    if (roll < 76)
        return d::PageLoaded {};
    if (roll < 79) {
        std::array<std::array<double, 2>, 6> const sizes { { { 320, 568 }, { 568, 320 }, { 768, 1024 }, { 1024, 768 }, { 375, 647 }, { 1, 1 } } };
        auto const& size = draw.pick(sizes);
        return d::ViewResize { size[0], size[1] };
    }
    // `below(8) - 1` gives −1 to 6.
    if (roll < 84)
        return d::DeviceOrientation { static_cast<long>(draw.below(8)) - 1 };
    if (roll < 86) {
        if (draw.chance(0.5))
            return d::StatusBarOrientation { static_cast<long>(draw.below(6)) };
        return d::StatusBarHeight { draw.chance(0.5) ? 20.0 : 40.0 };
    }
    if (roll < 88)
        return d::AppMemoryWarning {};
    if (roll < 90) {
        std::array<std::optional<std::string>, 3> const urls { std::string("https://example.com/welcome"), std::string("myapp://x"), std::nullopt };
        return d::AppOpenUrl { draw.pick(urls) };
    }
    if (roll < 95) {
        std::array<std::chrono::nanoseconds, 7> const durations { std::chrono::milliseconds(0), std::chrono::milliseconds(100),
            std::chrono::milliseconds(500), std::chrono::seconds(1), std::chrono::seconds(2), std::chrono::seconds(3), std::chrono::seconds(10) };
        return d::Advance { draw.pick(durations) };
    }
    if (roll < 96)
        return d::Settle {};
    // Without `viewReload`, rolls 97–99 become interrupts too. The draw count per step stays the
    // same, so turning the option off changes only those steps of a seed, not the others.
    if (roll < 97 || !options.viewReload)
        return d::TransitionInterrupt {};
    if (roll < 98)
        return d::ViewUnload {};
    return d::ViewLoad {};
}

PWKConfig config(Draw& draw)
{
    // The boolean passed is true one time in four.
    PWKConfig config = SimulatedShell::configWithLaunchImage(draw.chance(0.25));
    if (draw.chance(0.1))
        config.plugins.clear();
    if (draw.chance(0.3))
        config.setPreference("FadeSplashScreen", draw.chance(0.5) ? "false" : "true");
    if (draw.chance(0.3)) {
        // Values include text that is not a number and a number followed by other text.
        std::array<char const*, 6> const durations { "0", "0.5", "29", "30", "abc", "2 #s" };
        config.setPreference("FadeSplashScreenDuration", draw.pick(durations));
    }
    if (draw.chance(0.3)) {
        std::array<char const*, 4> const delays { "0", "2500", "-1", "100000" };
        config.setPreference("SplashScreenDelay", draw.pick(delays));
    }
    if (draw.chance(0.2))
        config.setPreference("AutoHideSplashScreen", draw.chance(0.5) ? "false" : "yes");
    if (draw.chance(0.2))
        config.setPreference("ShowSplashScreenSpinner", "no");
    if (draw.chance(0.2))
        config.setPreference("TopActivityIndicator", draw.chance(0.5) ? "whiteLarge" : "white");
    return config;
}

} // namespace

RandomSequence RandomSequence::make(std::uint64_t seed, std::size_t stepCount, Options options)
{
    Draw draw(seed);
    std::vector<SimulatedShell::DeviceClass> const classes = SimulatedShell::deviceClasses();
    RandomSequence sequence;
    sequence.seed = seed;
    // Taken from the seed itself, not drawn. With 4 classes, seeds 5, 9 and 13 all give class 1,
    // which is how the parameterized test keeps each instance on its class.
    sequence.setup.device = classes[seed % classes.size()];
    sequence.setup.config = config(draw);
    // 0 to 2³¹ − 1, which fits in `uint32_t`.
    sequence.setup.randomSeed = static_cast<std::uint32_t>(draw.below(1u << 31));
    // Each answer is true 80% of the time.
    sequence.setup.videoZone = !draw.chance(0.2);
    sequence.setup.videoReady = !draw.chance(0.2);
    sequence.steps.reserve(stepCount);
    // Steps are drawn after the whole setup, so the setup draws shift every step's values.
    for (std::size_t i = 0; i < stepCount; ++i)
        sequence.steps.push_back(step(draw, options));
    return sequence;
}
