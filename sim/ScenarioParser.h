#pragma once

#include "sim/Scenario.h"

#include <string>
#include <string_view>
#include <vector>

// Reads a whole scenario file into its directives before anything runs. Every
// line is checked: known directive, well-formed values, setup directives before
// `launch` and run directives after it, `launch` at most once, and only the
// directives that the simulator can carry out today (see DirectiveTable). Every
// problem of the file is collected as "FILE:LINE: message". Called by the
// simulator's front end and by tests, on the main thread.
class ScenarioParser {
public:
    struct Result {
        sim::Scenario scenario;
        std::vector<std::string> errors;
        bool ok() const { return errors.empty(); }
    };

    // `fileName` names the file in messages ("-" for standard input).
    static Result parse(std::string_view text, std::string fileName);
};
