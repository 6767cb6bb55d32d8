#pragma once

#include "sim/Simulator.h"

#include <sstream>
#include <string>

// What a run of a scenario shows, for the simulator's tests: the transcript,
// then, when the run ends with a non-zero status or writes to stderr, a line
// "== exit N" and what it wrote to stderr.
inline std::string runScenario(std::string const& text, std::string const& fileName, ScenarioConfig::FileReader readFile,
    Transcript::Format format = Transcript::Format::text)
{
    std::ostringstream out;
    std::ostringstream err;
    int const status = Simulator::run({ text, fileName, std::move(readFile) }, format, out, err);
    std::string shown = out.str();
    if (status != Simulator::kExitOk || !err.str().empty())
        shown += "== exit " + std::to_string(status) + "\n" + err.str();
    return shown;
}
