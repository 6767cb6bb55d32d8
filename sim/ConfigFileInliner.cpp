/*
 * Rewrites a scenario so that its `config-file` line becomes the `config` and
 * `launch-image-plugin` lines that build the same configuration. The scenario is parsed and its
 * configuration built first; malformed input is refused. Text without a `config-file` line comes
 * back unchanged. The rewritten text is then parsed and built again and compared with the first
 * configuration. Any difference refuses the rewrite instead of returning text that means something
 * else.
 */
#include "sim/ConfigFileInliner.h"

#include "sim/DirectiveWriter.h"
#include "sim/ScenarioParser.h"

#include <variant>

namespace {

namespace d = sim::directive;

bool sameConfig(PWKConfig const& a, PWKConfig const& b)
{
    // The start page and plug-ins are compared as well as preferences, though only preferences and
    // the launch-image entry are written out. A difference in the other two makes the rewrite
    // fail.
    return a.startPage == b.startPage && a.preferences == b.preferences && a.plugins == b.plugins;
}

// The lines that make `config`'s preferences and, unless the scenario has its
// own `launch-image-plugin` line, its launch-image plug-in entry. `config` is the
// whole configuration the scenario builds: the scenario's own `config` lines
// set the same values again, wherever they stand.
std::string configurationLines(PWKConfig const& config, bool pluginLineGiven)
{
    std::string lines;
    for (auto const& [name, value] : config.preferences)
        lines += sim::DirectiveWriter::line(d::Config { name, value }) + "\n";
    if (pluginLineGiven)
        return lines;
    return lines + sim::DirectiveWriter::line(d::LaunchImagePlugin { ScenarioConfig::launchImagePluginMode(config) }) + "\n";
}

} // namespace

ConfigFileInliner::Result ConfigFileInliner::inlined(std::string_view text, std::string const& fileName,
    ScenarioConfig::FileReader const& readFile)
{
    auto const parsed = ScenarioParser::parse(text, fileName);
    auto const original = ScenarioConfig::build(parsed.scenario, readFile);
    if (!parsed.ok() || !original.ok())
        return { std::nullopt, "the scenario or its configuration file is malformed" };

    std::optional<int> configFileLine;
    std::string path;
    bool pluginLineGiven = false;
    for (sim::Directive const& directive : parsed.scenario.directives) {
        // If the scenario has several `config-file` lines, the last one is the line replaced.
        if (auto const* file = std::get_if<d::ConfigFile>(&directive.body)) {
            configFileLine = directive.line;
            path = file->path;
        }
        pluginLineGiven = pluginLineGiven || std::holds_alternative<d::LaunchImagePlugin>(directive.body);
    }
    if (!configFileLine)
        return { std::string(text), {} };

    std::string result;
    int lineNumber = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        ++lineNumber;
        auto const end = rest.find('\n');
        // Each piece keeps its newline so that untouched lines are copied byte for byte; a last
        // line without a newline is taken whole.
        std::string_view const line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
        rest.remove_prefix(line.size());
        if (lineNumber != *configFileLine) {
            result += line;
            continue;
        }
        result += "# config-file " + path + ", written out as the lines that make the same configuration:\n";
        result += configurationLines(original.config, pluginLineGiven);
    }

    auto const again = ScenarioParser::parse(result, fileName);
    auto const rebuilt = ScenarioConfig::build(again.scenario, readFile);
    // A second parse and build checks that the written lines produce the configuration the file
    // did, using the same file reader.
    if (!again.ok() || !rebuilt.ok() || !sameConfig(rebuilt.config, original.config))
        return { std::nullopt, "the configuration file " + path + " cannot be written as scenario lines" };
    return { std::move(result), {} };
}
