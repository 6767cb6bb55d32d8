#pragma once

#include "sim/Scenario.h"

#include <optional>
#include <string>

class LaunchedShell;

// Carries out one run directive of the scenario language (`page exec`, `sdk
// banner received`, `advance 1s`...) on a launched shell, exactly as the
// simulator does (OutsideEvents, ClockDirectives), and then runs what is due at
// the current time. The randomized test drives the shell with it, so a failing
// sequence it prints replays in `appshell run`. `state` shows nothing here;
// setup directives and `launch` belong before the run and change nothing.
// Main thread.
struct StepDriver {
    // Answers why the run cannot go on, as the simulator would stop there
    // (a `settle` that does not end, an `advance` past the clock's limit).
    static std::optional<std::string> apply(LaunchedShell& shell, sim::DirectiveBody const& step);
};
