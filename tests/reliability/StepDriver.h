#pragma once

#include "sim/Scenario.h"

class SimulatedShell;

// Carries out one run directive of the scenario language (`page exec`, `sdk
// banner received`, `advance 1s`...) on a SimulatedShell, exactly as the
// simulator does, and then runs what is due at the current time. The randomized
// test drives the shell with it, so a failing sequence it prints replays in
// `appshell run`. Setup directives and `launch` do nothing here. Main thread.
struct StepDriver {
    // Steps that `settle` runs at most, as the simulator bounds it.
    static constexpr std::size_t kSettleMaxSteps = 100'000;

    static void apply(SimulatedShell& shell, sim::DirectiveBody const& step);
};
