#pragma once

#include "sim/Scenario.h"
#include "tests/support/SimulatedShell.h"

#include <cstdint>
#include <vector>

// A random sequence of outside events for the shell, drawn from one seed so that
// it can be made again: the setup (device class, launch-image settings, the
// rewarded-video answers, the process's `random` seed) and the run steps. The
// steps mix page commands of every action, valid and malformed (wrong service
// or action letter case, missing or wrong arguments, odd callback ids), broken
// bridge batches, every SDK callback in any order and repetition, page loads,
// resizes, device and status-bar turns, memory warnings, opened URLs, view
// unloads and loads, interrupted transitions and clock advances. Plain values; the
// randomized test makes them.
struct RandomSequence {
    std::uint64_t seed = 0;
    SimulatedShell::Setup setup;
    std::vector<sim::DirectiveBody> steps;

    // Which kinds of event the steps may hold besides the usual ones.
    struct Options {
        // The platform unloads the root view controller's view, and loads it again.
        bool viewReload = true;
    };

    // The device class is chosen by `seed` modulo the number of classes, so
    // consecutive seeds cover every class.
    static RandomSequence make(std::uint64_t seed, std::size_t stepCount, Options options);
    static RandomSequence make(std::uint64_t seed, std::size_t stepCount) { return make(seed, stepCount, Options {}); }
};
