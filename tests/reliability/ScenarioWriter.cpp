#include "tests/reliability/ScenarioWriter.h"

#include <chrono>
#include <cstdio>
#include <variant>

namespace {

namespace d = sim::directive;

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

std::string orDash(std::optional<std::string> const& text) { return text.value_or("-"); }

std::string slotKey(sim::SlotKeyName const& key)
{
    switch (key.kind) {
    case sim::SlotKeyName::Kind::main: return "main";
    case sim::SlotKeyName::Kind::test: return "test";
    case sim::SlotKeyName::Kind::literal: break;
    }
    return key.literal;
}

struct Line {
    std::string operator()(d::PageExec const& exec) const
    {
        return "page exec " + orDash(exec.service) + " " + orDash(exec.action) + " " + exec.arguments.dump() + " " + orDash(exec.callbackId);
    }
    std::string operator()(d::PageBridge const& bridge) const { return "page bridge " + bridge.text; }
    std::string operator()(d::PageLoaded const&) const { return "page loaded"; }
    std::string operator()(d::AppOpenUrl const& open) const { return "app open-url " + orDash(open.url); }
    std::string operator()(d::AppMemoryWarning const&) const { return "app memory-warning"; }
    std::string operator()(d::DeviceOrientation const& turn) const { return "device orientation " + std::to_string(turn.orientation); }
    std::string operator()(d::StatusBarOrientation const& bar) const { return "statusbar orientation " + std::to_string(bar.orientation); }
    std::string operator()(d::StatusBarHeight const& bar) const { return "statusbar height " + number(bar.height); }
    std::string operator()(d::ViewResize const& resize) const { return "view resize " + number(resize.width) + "x" + number(resize.height); }
    std::string operator()(d::ViewUnload const&) const { return "view unload"; }
    std::string operator()(d::ViewLoad const&) const { return "view load"; }
    std::string operator()(d::SdkSplash const& splash) const
    {
        switch (splash.event) {
        case d::SdkSplash::Event::presented: return "sdk splash presented";
        case d::SdkSplash::Event::failed: return "sdk splash failed " + splash.failure;
        case d::SdkSplash::Event::clicked: return "sdk splash clicked";
        case d::SdkSplash::Event::leaveApp: return "sdk splash leave-app";
        case d::SdkSplash::Event::closed: return "sdk splash closed";
        }
        return "sdk splash";
    }
    std::string operator()(d::SdkBanner const& banner) const
    {
        switch (banner.event) {
        case d::SdkBanner::Event::received: return "sdk banner received";
        case d::SdkBanner::Event::failed: return "sdk banner failed";
        case d::SdkBanner::Event::clicked: return "sdk banner clicked";
        case d::SdkBanner::Event::closed: return "sdk banner closed";
        }
        return "sdk banner";
    }
    std::string operator()(d::SdkInterstitialStatus const& status) const
    {
        return "sdk interstitial status " + (status.key ? slotKey(*status.key) : "-") + " "
            + (status.code ? std::to_string(*status.code) : "-");
    }
    std::string operator()(d::SdkInterstitial const& event) const
    {
        char const* name = event.event == d::SdkInterstitial::Event::present ? "present"
            : event.event == d::SdkInterstitial::Event::dismissed            ? "dismissed"
                                                                             : "expired";
        return std::string("sdk interstitial ") + name + " " + slotKey(event.key);
    }
    std::string operator()(d::SdkVideoCompleted const& video) const
    {
        std::string text = "sdk video completed";
        if (video.item || video.skipped)
            text.append(" ").append(orDash(video.item));
        if (video.skipped)
            text += " skipped";
        return text;
    }
    std::string operator()(d::TransitionInterrupt const&) const { return "transition interrupt"; }
    std::string operator()(d::Advance const& advance) const
    {
        auto const ns = advance.duration.count();
        if (ns % 1'000'000 == 0)
            return "advance " + std::to_string(ns / 1'000'000) + "ms";
        return "advance " + number(static_cast<double>(ns) / 1e9) + "s";
    }
    std::string operator()(d::Settle const&) const { return "settle"; }
    std::string operator()(d::State const&) const { return "state"; }
    std::string operator()(d::Launch const&) const { return "launch"; }

    template <typename Setup>
    std::string operator()(Setup const&) const
    {
        return "# (a setup directive)";
    }
};

std::string idiom(std::optional<UIUserInterfaceIdiom> idiom)
{
    if (!idiom)
        return "none";
    switch (*idiom) {
    case UIUserInterfaceIdiomPhone: return "phone";
    case UIUserInterfaceIdiomPad: return "tablet";
    default: return "other";
    }
}

} // namespace

std::string ScenarioWriter::line(sim::DirectiveBody const& step)
{
    return std::visit(Line {}, step);
}

std::string ScenarioWriter::write(SimulatedShell::Setup const& setup, std::vector<sim::DirectiveBody> const& steps)
{
    SimulatedShell::DeviceClass const& device = setup.device;
    std::string text = "# " + device.name + "\n";
    text += "device " + idiom(device.idiom) + " " + number(device.screen.width) + "x" + number(device.screen.height) + " scale="
        + number(device.scale) + " version=" + device.systemVersion + "\n";
    for (auto const& [name, size] : SimulatedShell::packageImages(device))
        text += "image " + name + " " + number(size.width) + "x" + number(size.height) + "\n";
    if (device.launchImageFile)
        text += "info UILaunchImageFile LaunchImage\n";
    text += std::string("scheme ") + SimulatedShell::kInstalledScheme + "\n";
    if (!setup.videoZone)
        text += "video zone video off\n";
    if (!setup.videoReady)
        text += "video ready no\n";
    if (setup.randomSeed)
        text += "random " + std::to_string(*setup.randomSeed) + "\n";
    for (auto const& [name, value] : setup.config.preferences)
        text += "config " + name + " " + value + "\n";
    PWKPluginEntry const* plugin = setup.config.pluginForService("SplashScreen");
    text += std::string("launch-image-plugin ") + (!plugin ? "off" : plugin->onload ? "onload" : "lazy") + "\n";
    text += "launch\n";
    for (sim::DirectiveBody const& step : steps)
        text += line(step) + "\n";
    return text;
}
