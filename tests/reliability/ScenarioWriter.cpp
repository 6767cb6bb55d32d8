/*
 * Turns a shell set-up and a list of run steps into scenario text. setupDirectives maps each part
 * of a ShellSetup to directive bodies in a fixed order. write puts a comment line naming the
 * device class first, then renders those directives one per line through DirectiveWriter, then
 * `launch`, then each step. write takes its ShellSetup from the Setup's shellSetup(), so the
 * written lines follow that conversion and not the Setup itself.
 */
#include "tests/reliability/ScenarioWriter.h"

#include "sim/DirectiveWriter.h"
#include "sim/ScenarioConfig.h"

namespace d = sim::directive;

std::vector<sim::DirectiveBody> ScenarioWriter::setupDirectives(ShellSetup const& setup)
{
    std::vector<sim::DirectiveBody> directives;
    // The idiom is widened to long for the Device directive; a missing idiom stays missing rather
    // than becoming a value, so a replay keeps a device that does not answer the idiom query.
    std::optional<long> const idiom = setup.idiom ? std::optional<long>(*setup.idiom) : std::nullopt;
    directives.emplace_back(d::Device { idiom, setup.screen.width, setup.screen.height, setup.scale, setup.systemVersion });
    for (auto const& [name, size] : setup.images)
        directives.emplace_back(d::Image { name, size.width, size.height });
    for (auto const& [key, value] : setup.info)
        directives.emplace_back(d::Info { key, value });
    for (std::string const& scheme : setup.schemes)
        directives.emplace_back(d::Scheme { scheme });
    for (auto const& [zone, on] : setup.videoZones)
        directives.emplace_back(d::VideoZone { zone, on });
    if (setup.videoReady)
        directives.emplace_back(d::VideoReady { *setup.videoReady });
    if (setup.randomSeed)
        directives.emplace_back(d::RandomSeed { *setup.randomSeed });
    for (auto const& [name, value] : setup.config.preferences)
        directives.emplace_back(d::Config { name, value });
    // Emitted last and unconditionally, after the preferences, with a mode derived from the whole
    // configuration, so even a configuration without preferences yields this line.
    directives.emplace_back(d::LaunchImagePlugin { ScenarioConfig::launchImagePluginMode(setup.config) });
    return directives;
}

std::string ScenarioWriter::write(SimulatedShell::Setup const& setup, std::vector<sim::DirectiveBody> const& steps)
{
    // The leading `#` line only names the device class; every later line is one rendered directive
    // ending in a newline.
    std::string text = "# " + setup.device.name + "\n";
    for (sim::DirectiveBody const& directive : setupDirectives(setup.shellSetup()))
        text += sim::DirectiveWriter::line(directive) + "\n";
    text += "launch\n";
    for (sim::DirectiveBody const& step : steps)
        text += sim::DirectiveWriter::line(step) + "\n";
    return text;
}
