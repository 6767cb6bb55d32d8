#pragma once

#include "sim/Scenario.h"
#include "sim/ShellSetup.h"
#include "tests/support/SimulatedShell.h"

#include <string>
#include <vector>

// Writes a SimulatedShell set-up and a list of run directives as a scenario file
// of the simulator's language (DirectiveWriter), so a sequence that the
// randomized test reports replays with `appshell run FILE`. Values that a line
// cannot carry (a line break in a `page bridge` text, blanks at either end of a
// value) are not produced by the test's generator; a configuration's plug-ins
// other than the launch-image one and its start page are not written. Main
// thread; no state.
struct ScenarioWriter {
    // A comment naming the device class, the setup lines, `launch`, and one line per step.
    static std::string write(SimulatedShell::Setup const& setup, std::vector<sim::DirectiveBody> const& steps);
    // The setup directives that set a process up as `setup` does, in the
    // order ShellSetup applies them.
    static std::vector<sim::DirectiveBody> setupDirectives(ShellSetup const& setup);
};
