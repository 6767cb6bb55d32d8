#pragma once

#include "sim/Scenario.h"
#include "tests/support/SimulatedShell.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Runs a sequence of steps on a freshly launched SimulatedShell (StepDriver) and
// checks the shell's invariants (ShellInvariants) after the launch and after
// every step; a step at which the simulator would stop the run (a `settle` that
// does not end) is the last one. Shrinks a failing sequence to a shortest one
// that still fails. Used by the randomized test. Main thread.
struct SequenceCheck {
    struct Failure {
        // How many steps had run when an invariant broke (0: right after the launch).
        std::size_t stepsRun = 0;
        std::vector<std::string> broken;
    };

    // How often the checked states had the shell somewhere worth being: counts
    // of steps after which each held.
    struct Reach {
        std::size_t steps = 0;
        std::size_t bannerShown = 0;
        std::size_t bannerRequested = 0;
        std::size_t landscape = 0;
        std::size_t launchImageUp = 0;
        std::size_t slotReady = 0;
        std::size_t jsReady = 0;
        std::size_t splashClosePending = 0;
        std::size_t viewUnloaded = 0;
        // The view loaded again with the launch image left on the unloaded one.
        std::size_t launchImageLeftBehind = 0;

        std::string summary() const;
    };

    // The first break, or none when every invariant held after every step.
    // Adds the states reached to `reach` when given.
    static std::optional<Failure> run(SimulatedShell::Setup const& setup, std::vector<sim::DirectiveBody> const& steps,
        Reach* reach = nullptr);

    // The shortest subsequence of `steps` (by deleting steps) that still breaks an
    // invariant. REQUIRES: `run(setup, steps)` fails.
    static std::vector<sim::DirectiveBody> shrink(SimulatedShell::Setup const& setup, std::vector<sim::DirectiveBody> steps);
};
