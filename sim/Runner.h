#pragma once

#include "platform/container/PWKConfig.h"
#include "platform/process/Process.h"
#include "sim/LaunchedShell.h"
#include "sim/Scenario.h"
#include "sim/ShellSetup.h"
#include "sim/Transcript.h"

#include <optional>
#include <string>

// Carries out a checked scenario on a fresh simulated process: gathers the
// setup directives into the shell's setup (device, application package, SDK
// stand-ins), applies it with the container configuration and launches the
// application at `launch` (LaunchedShell), and then drives it one run directive
// at a time. After every directive it runs each main-queue task that is due at
// the current time, and never one that is due later, and never takes the
// virtual clock past sim::kClockLimit (ClockDirectives). The transcript observes
// the process from `launch` on; each of its records carries the line of the
// directive being carried out. A file without `launch` only sets the process up.
// Once the transcript cannot be written, it stops after the directive in
// progress (the caller reads Transcript::writeFailure).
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

    Runner(sim::Scenario const& scenario, PWKConfig config, Transcript& transcript);
    Runner(Runner const&) = delete;
    Runner& operator=(Runner const&) = delete;

    // Runs every directive in file order. Call once.
    Outcome run();

    // The process the scenario runs in, for tests that look inside afterwards.
    Process& process() { return shell_.process(); }

private:
    // Answers an error message when the run cannot go on.
    std::optional<std::string> apply(sim::Directive const& directive);
    // Applies the setup gathered so far, once.
    void setUp();
    void launch();
    void writeState();

    sim::Scenario const& scenario_;
    Transcript& transcript_;
    ShellSetup setup_;
    bool setUp_ = false;
    LaunchedShell shell_;
};
