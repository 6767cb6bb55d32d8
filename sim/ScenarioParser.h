#pragma once

#include "sim/Scenario.h"

#include <string>
#include <string_view>
#include <vector>

// Reads a whole scenario file into its directives before anything runs. Every
// line is checked against its row of DirectiveTable: known directive, no
// space-like character in its name or its tokens, well-formed values, setup
// directives before `launch` and run directives after it, the directives that
// stand once (`launch`, `config-file`) at most once, and the `advance` lines
// adding up to no more than the clock's limit. Across lines, the status bar is
// no taller than the screen is wide (the setup's last `device` and `statusbar
// height`, then each `statusbar height` after `launch`). Every problem of the
// file is found as "FILE:LINE: message", in line order, quoting input as
// sim::quoted does; the first kMaxListedErrors are kept and the rest only
// counted. A leading UTF-8 byte-order mark is skipped. Called by the
// simulator's front end and by tests, on the main thread.
class ScenarioParser {
public:
    static constexpr std::size_t kMaxListedErrors = 100;

    struct Result {
        sim::Scenario scenario;
        std::vector<std::string> errors;  // at most kMaxListedErrors
        std::size_t unlistedErrors = 0;   // found beyond those
        bool ok() const { return errors.empty(); }
    };

    // `fileName` names the file in messages ("-" for standard input).
    static Result parse(std::string_view text, std::string fileName);
};
