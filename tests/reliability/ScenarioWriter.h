#pragma once

#include "sim/Scenario.h"
#include "tests/reliability/SimulatedShell.h"

#include <string>
#include <vector>

// Writes a SimulatedShell set-up and a list of run directives as a scenario file
// of the simulator's language, so a sequence that the randomized test reports
// replays with `appshell run FILE`. Values that a line cannot carry (a line
// break in a `page bridge` text, for instance) are not produced by the test's
// generator. Main thread; no state.
struct ScenarioWriter {
    // The setup lines, `launch`, and one line per step.
    static std::string write(SimulatedShell::Setup const& setup, std::vector<sim::DirectiveBody> const& steps);
    // One run directive as its line.
    static std::string line(sim::DirectiveBody const& step);
};
