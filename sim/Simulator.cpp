#include "sim/Simulator.h"

#include "sim/Demo.h"
#include "sim/Runner.h"
#include "sim/ScenarioParser.h"

#include <filesystem>
#include <fstream>
#include <sstream>

int Simulator::run(Input const& input, Transcript::Format format, std::ostream& out, std::ostream& err)
{
    auto parsed = ScenarioParser::parse(input.text, input.fileName);
    if (!parsed.ok()) {
        for (std::string const& error : parsed.errors)
            err << error << '\n';
        return kExitBadInput;
    }
    auto config = ScenarioConfig::build(parsed.scenario, input.readFile);
    if (!config.ok()) {
        for (std::string const& error : config.errors)
            err << error << '\n';
        return kExitBadInput;
    }
    Transcript transcript(out, format);
    Runner runner(parsed.scenario, std::move(config.config), transcript);
    auto const outcome = runner.run();
    if (!outcome.ok()) {
        err << *outcome.error << '\n';
        return kExitRunFailed;
    }
    return kExitOk;
}

ScenarioConfig::FileReader Simulator::filesBeside(std::string const& scenarioPath)
{
    std::filesystem::path const folder
        = scenarioPath == "-" ? std::filesystem::path {} : std::filesystem::path(scenarioPath).parent_path();
    return [folder](std::string const& path) -> std::optional<ScenarioConfig::SourceFile> {
        std::filesystem::path const full = std::filesystem::path(path).is_absolute() ? std::filesystem::path(path) : folder / path;
        std::error_code error;
        if (!std::filesystem::is_regular_file(full, error))
            return std::nullopt;
        std::ifstream file(full, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        if (!file && !file.eof())
            return std::nullopt;
        return ScenarioConfig::SourceFile { full.generic_string(), text.str() };
    };
}

ScenarioConfig::FileReader Simulator::demoFiles()
{
    return [](std::string const& path) -> std::optional<ScenarioConfig::SourceFile> {
        auto const text = sim::demo::file(path);
        if (!text)
            return std::nullopt;
        return ScenarioConfig::SourceFile { path, std::string(*text) };
    };
}
