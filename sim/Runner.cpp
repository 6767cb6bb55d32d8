/*
 * Carries out a scenario's directives in file order, visiting each directive's body with one
 * overloaded visitor. Setup directives only fill setup_, which is applied once: at `launch`, or at
 * the end of run when the file has no `launch`. Run directives launch the shell, move the virtual
 * clock through ClockDirectives or write a `state` line. Outside events go to OutsideEvents, whose
 * note becomes a `sim` transcript line. After each directive the main queue runs until idle, and a
 * failed transcript write ends the loop after that directive.
 */
#include "sim/Runner.h"

#include "sim/ClockDirectives.h"
#include "sim/OutsideEvents.h"

#include "Plugins/PWKSplashScreen.h"
#include "platform/UIKit/UIImageView.h"
#include "shell/MainCommandQueue.h"
#include "shell/MainViewController.h"
#include "shell/ShellFlags.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <variant>

namespace {

namespace d = sim::directive;
using Result = std::optional<std::string>;

// Joins the lambdas into one visitor for std::visit; the deduction guide below lets it be built
// from a braced list of lambdas.
template <typename... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

char const* boolText(bool value) { return value ? "true" : "false"; }

// The launch image as the `state` line shows it: none while the plug-in has no
// image view in a view (or no launch-image plug-in exists), hidden while it is
// transparent (as it is while a fade's transition runs).
char const* launchImageState()
{
    // A missing plug-in, image view or superview each shows as none.
    auto const plugin = LaunchedShell::launchImagePlugin();
    if (!plugin || !plugin->imageView() || !plugin->imageView()->superview())
        return "none";
    // Only an alpha of exactly 0 counts as hidden; any alpha above zero shows as shown.
    return plugin->imageView()->alpha() == 0 ? "hidden" : "shown";
}

} // namespace

// The configuration goes into the setup here but takes effect only when setUp runs.
Runner::Runner(sim::Scenario const& scenario, PWKConfig config, Transcript& transcript)
    : scenario_(scenario)
    , transcript_(transcript)
{
    setup_.config = std::move(config);
}

Runner::Outcome Runner::run()
{
    for (sim::Directive const& directive : scenario_.directives) {
        // Set before apply, so every record the directive causes carries its line.
        transcript_.setLine(directive.line);
        if (auto error = apply(directive))
            return { scenario_.fileName + ":" + std::to_string(directive.line) + ": " + *error, *error };
        // Runs after setup directives as well, so tasks a directive queues run before the next
        // directive.
        process().mainQueue().runUntilIdle();
        // A write failure stops the loop, but setUp below still runs.
        if (transcript_.writeFailure())
            break;
    }
    // For a file without `launch` this applies the setup; after a `launch` it does nothing, as
    // setUp_ is already set.
    setUp();
    return {};
}

void Runner::setUp()
{
    // std::exchange sets the flag and returns its old value, so only the first call applies the
    // setup.
    if (std::exchange(setUp_, true))
        return;
    setup_.apply();
}

void Runner::launch()
{
    setUp();
    // isViewLoaded is checked before view(), which would otherwise load the view; the check runs
    // on each call, since the view can unload and load again.
    transcript_.setHooks({ [](UIView const& view) {
        auto const controller = LaunchedShell::controller();
        return controller && controller->isViewLoaded() && controller->view().get() == &view;
    } });
    // Attached before launching, so the transcript records what launching does.
    shell_.attach(transcript_);
    shell_.launch();
}

void Runner::writeState()
{
    ShellFlags const& flags = process().global<ShellFlags>();
    // Builds two forms in the same order: text such as "jsReady=true splashClosePending=false ..."
    // and fields such as {"jsReady":true,"splashClosePending":false,...}.
    std::string text;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    auto const add = [&](std::string_view key, std::string_view value, nlohmann::ordered_json field) {
        if (!text.empty())
            text += ' ';
        text += key;
        text += '=';
        text += value;
        fields[std::string(key)] = std::move(field);
    };
    auto const addFlag = [&](std::string_view key, bool value) { add(key, boolText(value), value); };
    addFlag("jsReady", flags.jsReady);
    addFlag("splashClosePending", flags.splashClosePending);
    addFlag("bannerShown", flags.bannerShown);
    addFlag("bannerRequested", flags.bannerRequested);
    addFlag("mainSlotReady", flags.mainSlotReady);
    addFlag("testSlotReady", flags.testSlotReady);

    // Each copy of portrait mode, or none (`-`, null) without its object.
    auto const controller = LaunchedShell::controller();
    auto const queue = LaunchedShell::queue();
    // With a controller in portrait and no queue, this gives "portrait=true/-" and
    // {"controller":true,"queue":null}.
    std::optional<bool> const controllerPortrait = controller ? std::optional(controller->isPortrait()) : std::nullopt;
    std::optional<bool> const queuePortrait = queue ? std::optional(queue->isPortrait()) : std::nullopt;
    auto const copyText = [](std::optional<bool> copy) { return copy ? boolText(*copy) : "-"; };
    auto const copyField = [](std::optional<bool> copy) { return copy ? nlohmann::ordered_json(*copy) : nlohmann::ordered_json(nullptr); };
    add("portrait", std::string(copyText(controllerPortrait)) + "/" + copyText(queuePortrait),
        { { "controller", copyField(controllerPortrait) }, { "queue", copyField(queuePortrait) } });

    std::optional<std::string> const appkey = controller ? controller->appkey() : std::nullopt;
    // A missing controller or appkey shows `-` in the text and null in the fields.
    add("appkey", appkey.value_or("-"), appkey ? nlohmann::ordered_json(*appkey) : nlohmann::ordered_json(nullptr));
    char const* const launchImage = launchImageState();
    add("launchImage", launchImage, launchImage);
    transcript_.writeState(text, fields);
}

std::optional<std::string> Runner::apply(sim::Directive const& directive)
{
    // A directive type with no matching lambda makes this visit fail to compile.
    return std::visit(
        Overloaded {
            // ---- setup: gathered, applied at `launch`
            [this](d::Device const& device) -> Result {
                // Each device line replaces every device value, so the last one wins.
                setup_.idiom = device.idiom;
                setup_.screen = CGSizeMake(device.width, device.height);
                setup_.scale = device.scale;
                setup_.systemVersion = device.version;
                return std::nullopt;
            },
            [this](d::Image const& image) -> Result {
                setup_.withImage(image.name, CGSizeMake(image.width, image.height));
                return std::nullopt;
            },
            [this](d::Info const& info) -> Result {
                // Info entries, schemes and video zones gather in file order, and duplicates are
                // kept.
                setup_.info.emplace_back(info.key, info.value);
                return std::nullopt;
            },
            [this](d::Scheme const& scheme) -> Result {
                setup_.schemes.push_back(scheme.name);
                return std::nullopt;
            },
            [this](d::VideoZone const& zone) -> Result {
                setup_.videoZones.emplace_back(zone.zone, zone.on);
                return std::nullopt;
            },
            [this](d::VideoReady const& ready) -> Result {
                setup_.videoReady = ready.ready;
                return std::nullopt;
            },
            [this](d::RandomSeed const& seed) -> Result {
                setup_.randomSeed = seed.seed;
                return std::nullopt;
            },
            // In the configuration that the runner is given.
            [](d::Config const&) -> Result { return std::nullopt; },
            [](d::ConfigFile const&) -> Result { return std::nullopt; },
            [](d::LaunchImagePlugin const&) -> Result { return std::nullopt; },

            // ---- run
            [this](d::Launch const&) -> Result {
                launch();
                return std::nullopt;
            },
            [this](d::Advance const& step) -> Result { return sim::ClockDirectives::advance(process().mainQueue(), step.duration); },
            [this](d::Settle const&) -> Result { return sim::ClockDirectives::settle(process().mainQueue()); },
            [this](d::State const&) -> Result {
                writeState();
                return std::nullopt;
            },
            // What the page, the system, the user and the SDKs do (also the
            // device and status-bar lines of the setup): shared with the
            // randomized event-order test.
            [this](sim::OutsideEvent auto const& event) -> Result {
                if (auto const note = sim::OutsideEvents::deliver(event))
                    transcript_.write("sim", *note);
                return std::nullopt;
            },
        },
        directive.body);
}
