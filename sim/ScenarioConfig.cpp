/*
 * Builds a PWKConfig in two passes over the scenario's directives. The first pass parses each
 * `config-file` through the given reader, and each successful parse replaces the config. It stops
 * at the first failure with only that failure's errors. The second pass layers `config`
 * preferences and settles the launch-image plug-in entry. launchImagePluginMode maps an entry back
 * to the mode that gives it.
 */
#include "sim/ScenarioConfig.h"

#include "platform/container/PWKConfigParser.h"
#include "sim/EscapedText.h"

#include <variant>

ScenarioConfig::Result ScenarioConfig::build(sim::Scenario const& scenario, FileReader const& readFile)
{
    namespace d = sim::directive;
    Result result;
    for (sim::Directive const& directive : scenario.directives) {
        auto const* file = std::get_if<d::ConfigFile>(&directive.body);
        if (!file)
            continue;
        // Without a reader, the directive fails like an unreadable file, so the error still names
        // its line and path.
        auto const read = readFile ? readFile(file->path) : ReadFailure { file->path, "no files can be read beside it" };
        if (auto const* failure = std::get_if<ReadFailure>(&read)) {
            result.errors.push_back(scenario.fileName + ":" + std::to_string(directive.line) + ": config-file: cannot read "
                + sim::quoted(failure->pathTried) + ": " + failure->reason);
            return result;
        }
        // The read holds one of two alternatives and ReadFailure was ruled out, so `source` is
        // never null here.
        auto const* source = std::get_if<SourceFile>(&read);
        auto parsed = PWKConfigParser::parse(source->text, source->name);
        if (!parsed.ok()) {
            result.errors = std::move(parsed.errors);
            return result;
        }
        result.config = std::move(parsed.config);
    }

    // Each later `launch-image-plugin` line overwrites the mode, so the last one wins.
    std::optional<d::LaunchImagePlugin::Mode> pluginMode;
    for (sim::Directive const& directive : scenario.directives) {
        if (auto const* config = std::get_if<d::Config>(&directive.body))
            result.config.setPreference(config->name, config->value);
        else if (auto const* plugin = std::get_if<d::LaunchImagePlugin>(&directive.body))
            pluginMode = plugin->mode;
    }

    // With no mode line, an entry from the file is kept untouched.
    if (!pluginMode && result.config.pluginForService(kLaunchImageService))
        return result;
    auto const mode = pluginMode.value_or(d::LaunchImagePlugin::Mode::onload);
    if (mode == d::LaunchImagePlugin::Mode::off) {
        // Removes every entry for the service, not just the first.
        std::erase_if(result.config.plugins, [](PWKPluginEntry const& entry) { return entry.service == kLaunchImageService; });
        return result;
    }
    result.config.setPlugin(ShellSetup::launchImagePluginEntry(mode == d::LaunchImagePlugin::Mode::onload));
    return result;
}

sim::directive::LaunchImagePlugin::Mode ScenarioConfig::launchImagePluginMode(PWKConfig const& config)
{
    using Mode = sim::directive::LaunchImagePlugin::Mode;
    PWKPluginEntry const* entry = config.pluginForService(kLaunchImageService);
    // This is the inverse of build's mapping: no entry gives off, and the entry's onload flag
    // picks onload or lazy.
    return !entry ? Mode::off : entry->onload ? Mode::onload : Mode::lazy;
}
