#include "sim/Runner.h"

#include "sim/OutsideEvents.h"

#include "app/AppClasses.h"
#include "app/main.h"
#include "Plugins/PWKSplashScreen.h"
#include "platform/Foundation/NSBundle.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIImageView.h"
#include "platform/UIKit/UIScreen.h"
#include "shell/MainCommandQueue.h"
#include "shell/MainViewController.h"
#include "shell/ShellFlags.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace {

namespace d = sim::directive;

template <typename... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

char const* boolText(bool value) { return value ? "true" : "false"; }

// The launch image as the `state` line shows it: none while no image view is
// up (or no launch-image plug-in exists), hidden once it is transparent.
char const* launchImageState(std::shared_ptr<MainViewController> const& controller)
{
    if (!controller)
        return "none";
    for (auto const& plugin : controller->plugins()) {
        auto const splash = std::dynamic_pointer_cast<PWKSplashScreen>(plugin);
        if (splash && splash->imageView())
            return splash->imageView()->alpha() == 0 ? "hidden" : "shown";
    }
    return "none";
}

} // namespace

Runner::Runner(sim::Scenario const& scenario, PWKConfig config, Transcript& transcript)
    : scenario_(scenario)
    , config_(std::move(config))
    , transcript_(transcript)
{
}

Runner::~Runner()
{
    if (observing_)
        process_.observers().remove(&transcript_);
}

Runner::Outcome Runner::run()
{
    for (sim::Directive const& directive : scenario_.directives) {
        transcript_.setLine(directive.line);
        if (auto error = apply(directive))
            return { scenario_.fileName + ":" + std::to_string(directive.line) + ": " + *error, *error };
        process_.mainQueue().runUntilIdle();
    }
    return {};
}

void Runner::launch()
{
    process_.global<PWKConfig>() = config_;
    transcript_.setHooks({ [](UIView const& view) {
        auto const controller = sim::OutsideEvents::mainViewController();
        return controller && controller->isViewLoaded() && controller->view().get() == &view;
    } });
    process_.observers().add(&transcript_);
    observing_ = true;
    RegisterAppClasses();
    char program[] = "appshell";
    char* argv[] = { program, nullptr };
    app::main(1, argv);
}

std::optional<std::string> Runner::advance(std::chrono::nanoseconds duration)
{
    MainQueue& queue = process_.mainQueue();
    TimeDelta const limit = sim::kClockLimit;
    if (duration > limit - queue.now()) {
        return "advance would take the clock past its limit of " + Transcript::formatTime(limit) + " s (it stands at "
            + Transcript::formatTime(queue.now()) + " s)";
    }
    queue.advanceBy(duration);
    return std::nullopt;
}

std::optional<std::string> Runner::settle()
{
    MainQueue& queue = process_.mainQueue();
    TimeDelta const start = queue.now();
    TimeDelta const clockLimit = sim::kClockLimit;
    TimeDelta const settleLimit = start + kSettleMaxTime;
    for (std::size_t step = 0; step < kSettleMaxSteps; ++step) {
        auto const delay = queue.nextPendingDelay();
        if (!delay)
            return std::nullopt;
        // Due times are stored, so `due` itself cannot overflow.
        TimeDelta const due = queue.now() + *delay;
        if (due > clockLimit) {
            return "settle did not end: the next task is due at " + Transcript::formatTime(due)
                + " s, past the clock's limit of " + Transcript::formatTime(clockLimit) + " s";
        }
        if (due > settleLimit) {
            return "settle did not end: the next task is due at " + Transcript::formatTime(due)
                + " s, past settle's limit of " + std::to_string(kSettleMaxTime.count()) + " h from " + Transcript::formatTime(start)
                + " s; advance the clock to reach it";
        }
        queue.advanceBy(*delay);
    }
    auto const delay = queue.nextPendingDelay();
    if (!delay)
        return std::nullopt;
    return "settle did not end: after " + std::to_string(kSettleMaxSteps) + " steps tasks are still queued (the next due at "
        + Transcript::formatTime(queue.now() + *delay) + " s)";
}

void Runner::writeState()
{
    ShellFlags const& flags = process_.global<ShellFlags>();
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
    auto const controller = sim::OutsideEvents::mainViewController();
    auto const queue = controller ? std::dynamic_pointer_cast<MainCommandQueue>(controller->commandQueue()) : nullptr;
    std::optional<bool> const controllerPortrait = controller ? std::optional(controller->isPortrait()) : std::nullopt;
    std::optional<bool> const queuePortrait = queue ? std::optional(queue->isPortrait()) : std::nullopt;
    auto const copyText = [](std::optional<bool> copy) { return copy ? boolText(*copy) : "-"; };
    auto const copyField = [](std::optional<bool> copy) { return copy ? nlohmann::ordered_json(*copy) : nlohmann::ordered_json(nullptr); };
    add("portrait", std::string(copyText(controllerPortrait)) + "/" + copyText(queuePortrait),
        { { "controller", copyField(controllerPortrait) }, { "queue", copyField(queuePortrait) } });

    std::optional<std::string> const appkey = controller ? controller->appkey() : std::nullopt;
    add("appkey", appkey.value_or("-"), appkey ? nlohmann::ordered_json(*appkey) : nlohmann::ordered_json(nullptr));
    char const* const launchImage = launchImageState(controller);
    add("launchImage", launchImage, launchImage);
    transcript_.writeState(text, fields);
}

std::optional<std::string> Runner::apply(sim::Directive const& directive)
{
    // What the page, the system, the user and the SDKs do: shared with the
    // randomized event-order test.
    if (auto const delivery = sim::OutsideEvents::deliver(directive.body); delivery.handled) {
        if (delivery.note)
            transcript_.write("sim", *delivery.note);
        return std::nullopt;
    }
    return std::visit(
        Overloaded {
            // ---- setup
            [](d::Device const& device) -> std::optional<std::string> {
                UIScreen::mainScreen()->setBounds(CGRectMake(0, 0, device.width, device.height));
                UIScreen::mainScreen()->setScale(device.scale);
                UIDevice::currentDevice()->setUserInterfaceIdiom(device.idiom);
                UIDevice::currentDevice()->setSystemVersion(device.version);
                return std::nullopt;
            },
            [](d::Config const&) -> std::optional<std::string> { return std::nullopt; },      // in the configuration
            [](d::ConfigFile const&) -> std::optional<std::string> { return std::nullopt; },  // in the configuration
            [](d::LaunchImagePlugin const&) -> std::optional<std::string> { return std::nullopt; },
            [](d::Image const& image) -> std::optional<std::string> {
                NSBundle::mainBundle()->addImage(image.name, CGSizeMake(image.width, image.height));
                return std::nullopt;
            },
            [](d::Info const& info) -> std::optional<std::string> {
                NSBundle::mainBundle()->setObjectForInfoDictionaryKey(info.key, info.value);
                return std::nullopt;
            },
            [](d::Scheme const& scheme) -> std::optional<std::string> {
                UIApplication::sharedApplication()->installURLScheme(scheme.name);
                return std::nullopt;
            },
            [](d::VideoZone const& zone) -> std::optional<std::string> {
                RewardedVideo::sharedInstance()->setZoneAvailable(zone.zone, zone.on);
                return std::nullopt;
            },
            [](d::VideoReady const& ready) -> std::optional<std::string> {
                RewardedVideo::sharedInstance()->setCanShow(ready.ready);
                return std::nullopt;
            },
            [this](d::RandomSeed const& seed) -> std::optional<std::string> {
                process_.random().seed(seed.seed);
                return std::nullopt;
            },

            // ---- run
            [this](d::Launch const&) -> std::optional<std::string> {
                launch();
                return std::nullopt;
            },
            [this](d::Advance const& step) -> std::optional<std::string> { return advance(step.duration); },
            [this](d::Settle const&) -> std::optional<std::string> { return settle(); },
            [this](d::State const&) -> std::optional<std::string> {
                writeState();
                return std::nullopt;
            },
            [](auto const&) -> std::optional<std::string> { return std::nullopt; },  // delivered above
        },
        directive.body);
}
