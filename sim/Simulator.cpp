/*
 * Drives one scenario from text to exit status. Parsing and the configuration build both run
 * before any check, so the errors of both are gathered; any error is reported and kExitBadInput is
 * returned with nothing run. Otherwise a Runner plays the scenario into a Transcript. The exit
 * status combines the run's outcome with whether the transcript could be written.
 */
#include "sim/Simulator.h"

#include "sim/EscapedText.h"
#include "sim/FileText.h"
#include "sim/OutputFailure.h"
#include "sim/Runner.h"
#include "sim/ScenarioParser.h"

#include <filesystem>

namespace {

// Writes the scenario's errors, then the configuration file's, up to the limit.
void writeErrors(std::ostream& err, ScenarioParser::Result const& parsed, ScenarioConfig::Result const& config)
{
    // unlisted starts from the parser's own overflow count, so errors the parser already dropped
    // still appear in the closing line. Once kMaxListedErrors lines are out, each further error
    // only counts. If the limit were 20, 18 scenario errors and 5 configuration errors would give
    // 20 lines, then "... and 3 more".
    std::size_t listed = 0;
    std::size_t unlisted = parsed.unlistedErrors;
    for (auto const* errors : { &parsed.errors, &config.errors }) {
        for (std::string const& error : *errors) {
            if (listed == ScenarioParser::kMaxListedErrors) {
                ++unlisted;
                continue;
            }
            err << sim::escapedMessage(error) << '\n';
            ++listed;
        }
    }
    if (unlisted > 0)
        err << "... and " << unlisted << " more\n";
}

} // namespace

int Simulator::run(Input const& input, Transcript::Format format, std::ostream& out, std::ostream& err)
{
    auto parsed = ScenarioParser::parse(input.text, input.fileName);
    // Built even when parsing failed, so the configuration file's errors are listed together with
    // the scenario's.
    auto config = ScenarioConfig::build(parsed.scenario, input.readFile);
    if (!parsed.ok() || !config.ok()) {
        writeErrors(err, parsed, config);
        return kExitBadInput;
    }
    Transcript transcript(out, format);
    Runner runner(parsed.scenario, std::move(config.config), transcript);
    auto const outcome = runner.run();
    if (!outcome.ok()) {
        // A failed run ends the JSON transcript with a stop record before the message goes to err.
        transcript.writeStop(outcome.reason, kExitRunFailed);
        err << sim::escapedMessage(*outcome.error) << '\n';
    }
    transcript.flush();
    // A write failure outranks the run's outcome: even after a successful run the status becomes
    // kExitRunFailed and err gets the output-failure message.
    if (auto const failure = transcript.writeFailure()) {
        err << sim::outputFailureMessage(*failure);
        return kExitRunFailed;
    }
    return outcome.ok() ? kExitOk : kExitRunFailed;
}

ScenarioConfig::FileReader Simulator::filesBeside(std::string const& scenarioPath)
{
    // For "-" the folder is an empty path, so relative names resolve against the current folder.
    // Absolute names are used as given, and reported paths use the generic, forward-slash form.
    std::filesystem::path const folder
        = scenarioPath == "-" ? std::filesystem::path {} : std::filesystem::path(scenarioPath).parent_path();
    return [folder](std::string const& path) -> std::variant<ScenarioConfig::SourceFile, ScenarioConfig::ReadFailure> {
        std::filesystem::path const full = std::filesystem::path(path).is_absolute() ? std::filesystem::path(path) : folder / path;
        auto read = sim::readFileText(full);
        if (!read.text)
            return ScenarioConfig::ReadFailure { full.generic_string(), read.failure };
        return ScenarioConfig::SourceFile { full.generic_string(), std::move(*read.text) };
    };
}

