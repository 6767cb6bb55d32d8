#pragma once

#include "platform/container/PWKConfig.h"
#include "platform/process/Process.h"
#include "sim/Scenario.h"
#include "sim/Transcript.h"

#include <optional>
#include <string>

// Carries out a checked scenario on a fresh simulated process: applies the setup
// directives to the device, the application package and the SDK stand-ins,
// installs the container configuration, launches the application at `launch`
// and then drives it one run directive at a time. After every directive it runs
// each main-queue task that is due at the current virtual time, and never one
// that is due later, and never takes the virtual clock past sim::kClockLimit.
// The transcript observes the process from `launch` on; each of its records
// carries the line of the directive being carried out.
// Made by Simulator (and tests); runs on the main thread.
class Runner {
public:
    struct Outcome {
        // "FILE:LINE: message" when the run stopped early (e.g. a `settle` that did not end).
        std::optional<std::string> error;
        // The same message without "FILE:LINE: ".
        std::string reason;
        bool ok() const { return !error; }
    };

    // `settle` gives up after this many steps or this much virtual time, and
    // never takes the clock past sim::kClockLimit.
    static constexpr std::size_t kSettleMaxSteps = 100'000;
    static constexpr std::chrono::hours kSettleMaxTime { 24 };

    Runner(sim::Scenario const& scenario, PWKConfig config, Transcript& transcript);
    ~Runner();
    Runner(Runner const&) = delete;
    Runner& operator=(Runner const&) = delete;

    // Runs every directive in file order. Call once.
    Outcome run();

    // The process the scenario runs in, for tests that look inside afterwards.
    Process& process() { return process_; }

private:
    // Each answers an error message when the run cannot go on.
    std::optional<std::string> apply(sim::Directive const& directive);
    void launch();
    std::optional<std::string> advance(std::chrono::nanoseconds duration);
    std::optional<std::string> settle();
    void writeState();

    sim::Scenario const& scenario_;
    PWKConfig config_;
    Transcript& transcript_;
    Process process_;
    bool observing_ = false;
};
