#pragma once

#include "sim/ScenarioConfig.h"
#include "sim/Transcript.h"

#include <ostream>
#include <string>

// Runs one scenario from its text to its transcript, for the `appshell` program
// and the golden tests: checks the whole file and the configuration file it
// names (every error to `err` as "FILE:LINE: message", at most
// ScenarioParser::kMaxListedErrors of them and then "... and N more"; nothing
// runs), builds the container configuration, then runs it on a fresh simulated
// process with the transcript on `out`, appshell's standard output. When `out`
// cannot be written (a write or the final flush fails), the run stops after
// the directive in progress, `err` gets the one message of
// sim::outputFailureMessage and the status is kExitRunFailed. Everything
// written to `err` has its non-printable characters escaped (see EscapedText).
// Main thread.
class Simulator {
public:
    // Exit statuses.
    static constexpr int kExitOk = 0;
    static constexpr int kExitRunFailed = 1;  // e.g. `settle` did not end, or the output cannot be written
    static constexpr int kExitBadInput = 2;   // the scenario or a file it names is malformed

    struct Input {
        std::string text;
        std::string fileName;                // in messages; "-" for standard input
        ScenarioConfig::FileReader readFile; // files the scenario names
    };

    static int run(Input const& input, Transcript::Format format, std::ostream& out, std::ostream& err);

    // Files beside the scenario at `scenarioPath` on disk (the current folder for "-").
    static ScenarioConfig::FileReader filesBeside(std::string const& scenarioPath);
};
